#pragma once
// Software mixer: any number of voices, each a clip played with its own volume, pitch (playback rate,
// changeable while playing), loop flag and volume fade, summed into interleaved stereo float.
// Commands come from the main thread; Mix runs on the audio device's thread (or on the main thread
// when the device is silent). One mutex guards the voices; Mix holds it for one buffer, which is short.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint32_t;  // 0 is never a voice

struct VoiceSettings {
    float volume = 1;  // linear gain, 0..
    float pitch = 1;   // playback rate, 0 holds the sound still
    bool loop = false;
};

class AudioMixer {
public:
    explicit AudioMixer(int sampleRate = 48000);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int sampleRate() const { return rate_; }

    // Starts `clip` from its beginning; 0 when there is nothing to play.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings = {});
    // Ends the voice for the caller at once; its sound ramps down over a few milliseconds.
    void Stop(VoiceId voice);
    void StopAll();
    // Reached over a few milliseconds, so that changes do not click; ends a fade.
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    void SetLoop(VoiceId voice, bool loop);
    void SetPaused(VoiceId voice, bool paused);
    // Ramps the volume linearly to `volume` over `seconds` of played audio; `stopAtEnd` ends the voice there.
    void Fade(VoiceId voice, float volume, float seconds, bool stopAtEnd = false);
    bool IsPlaying(VoiceId voice) const;  // started and not ended (paused counts as playing)
    float Volume(VoiceId voice) const;    // the current, possibly fading, volume; 0 when ended
    float Time(VoiceId voice) const;      // seconds into the clip
    size_t VoiceCount() const;  // playing voices (not those ramping down after Stop)

    void SetMasterVolume(float volume);
    float MasterVolume() const;

    // Writes `frames` stereo frames (2 * frames floats) of the mix, clipped to -1..1, and moves
    // every voice on.
    void Mix(float* out, int frames);

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in clip frames
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        float fadeTarget = 0;
        float fadeStep = 0;  // volume change per output frame; 0: no fade
        bool stopAtFadeEnd = false;
        bool stopping = false;  // stopped by the caller, ramping down
    };
    float DeclickFrames() const { return static_cast<float>(rate_) * 0.005f; }
    void StartRamp(Voice& v, float volume, float frames, bool stopAtEnd);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    // Adds one voice into out; false once it has ended.
    bool MixVoice(Voice& v, float* out, int frames);

    const int rate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId next_ = 1;
    float master_ = 1;
};

}  // namespace engine
