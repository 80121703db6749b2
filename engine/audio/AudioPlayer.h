#pragma once
// A sound source: one clip played on a main voice (restarted by Play, optionally looping) plus
// overlapping one-shots. Its volume and pitch apply to every sound it is playing, one-shots
// included, also when changed mid-play. Main thread only; the mixer does the thread handoff.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioPlayer {
public:
    explicit AudioPlayer(AudioMixer* mixer = nullptr);  // null: Audio::Mixer()
    ~AudioPlayer();  // stops what it plays
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetVolume(float volume);
    float volume() const { return volume_; }
    void SetPitch(float pitch);
    float pitch() const { return pitch_; }
    void SetLoop(bool loop);
    bool loop() const { return loop_; }

    // Plays the clip from its start (restarting it if it was playing).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // The clip is playing (or paused mid-way); one-shots do not count.
    bool isPlaying() const;
    float time() const;  // seconds into the clip
    // Plays `clip` once on top of whatever plays, at volume() * volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    size_t OneShotsPlaying() const;
    // Ramps the clip's volume to `volume` over `seconds` (then volume() reads it); `stopAtEnd` stops it there.
    void FadeTo(float volume, float seconds, bool stopAtEnd = false);

private:
    struct Shot {
        VoiceId voice;
        float scale;
    };
    void Prune() const;
    AudioMixer& mixer_;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1, pitch_ = 1;
    bool loop_ = false;
    VoiceId main_ = 0;
    mutable std::vector<Shot> shots_;
};

}  // namespace engine
