#pragma once
// AudioSource: a component that plays sounds for its object: one clip (Play restarts it; loop
// optional; played on enable when playOnAwake is set) and overlapping one-shots. Volume and pitch
// apply to everything it plays, also mid-play. Disabling or destroying it stops its sounds.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy (templates) takes the settings, not what is playing.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<const AudioClip>& clip() const { return player_.clip(); }
    void SetClip(std::shared_ptr<const AudioClip> clip) { player_.SetClip(std::move(clip)); }
    float volume() const { return player_.volume(); }
    void SetVolume(float volume) { player_.SetVolume(volume); }
    float pitch() const { return player_.pitch(); }
    void SetPitch(float pitch) { player_.SetPitch(pitch); }
    bool loop() const { return player_.loop(); }
    void SetLoop(bool loop) { player_.SetLoop(loop); }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Restarts the clip from its beginning. On a source that is enabled but not yet awake (a scene
    // being built) it plays when the source wakes; otherwise ignored while inactive or disabled.
    void Play();
    void Stop() { player_.Stop(); }
    void Pause() { player_.Pause(); }
    void UnPause() { player_.UnPause(); }
    // The clip (not a one-shot) is playing.
    bool isPlaying() const { return player_.isPlaying(); }
    float time() const { return player_.time(); }
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    // Ramps the clip's volume over `seconds` of sound; `stopAtEnd` stops it there (fading music out).
    void FadeTo(float volume, float seconds, bool stopAtEnd = false) { player_.FadeTo(volume, seconds, stopAtEnd); }

    void OnEnable() override;
    void OnDisable() override;

private:
    AudioPlayer player_;
    bool playOnAwake_ = true;
    bool playWhenEnabled_ = false;
};

}  // namespace engine
