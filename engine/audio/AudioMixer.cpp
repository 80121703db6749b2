/*
 * Holds the playing voices and sums them into stereo buffers. The per-voice setters find a voice
 * by id under the mutex and only change its fields; Mix takes the same mutex and lets MixVoice
 * resample each voice, advance its position and fade, and report when it has ended so that it is
 * erased. Ramps are counted in mixed output frames, so they stand still while a voice is paused or
 * Mix is not called.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
float ClampVolume(float v) { return std::isfinite(v) ? std::max(0.0f, v) : 0.0f; }
// Negative pitch becomes 0, which keeps the play position from running backwards past the first
// frame.
float ClampPitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.0f, 16.0f) : 1.0f; }
}  // namespace

AudioMixer::AudioMixer(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 48000) {}

// The caller must hold mutex_, and the pointer is good only while it does. Voices ramping down
// after a stop are passed over, so their ids already count as ended.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id && !v.stopping) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    for (const auto& v : voices_)
        if (v.id == id && !v.stopping) return &v;
    return nullptr;
}

void AudioMixer::StartRamp(Voice& v, float volume, float frames, bool stopAtEnd) {
    if (frames < 1) {
        if (!stopAtEnd) {
            v.volume = volume;
            v.fadeStep = 0;
            return;
        }
        // Stopping at once still ramps down, or it would click.
        volume = 0;
        frames = DeclickFrames();
        v.stopping = true;
    }
    // Starts from the current volume, so a ramp that replaces another causes no jump. At 48000 Hz
    // a declick ramp from 1 to 0 takes 240 frames, a step of -1/240.
    v.fadeTarget = volume;
    v.fadeStep = (volume - v.volume) / frames;
    v.stopAtFadeEnd = stopAtEnd;
    // MixVoice takes a zero step as no fade and would never look at the stop flag.
    if (v.fadeStep == 0 && stopAtEnd) v.fadeStep = -1e-9f;  // already there: end at once
}

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip || clip->samples() == 0) return 0;
    std::lock_guard lock(mutex_);
    Voice v;
    v.id = next_++;
    // Past the largest id the counter wraps to 0, which is reserved for no voice.
    if (next_ == 0) next_ = 1;
    v.clip = std::move(clip);
    v.volume = ClampVolume(settings.volume);
    v.pitch = ClampPitch(settings.pitch);
    v.loop = settings.loop;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) {
        // Gone for the caller at once; the sound itself ramps down over a few milliseconds.
        StartRamp(*v, 0, DeclickFrames(), true);
        v->stopping = true;
        // MixVoice skips a paused voice, so its ramp would never finish and it would stay in
        // voices_.
        v->paused = false;
    }
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    // No ramp here: the sound is cut off at the next Mix.
    voices_.clear();
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    // A short ramp rather than a jump, which would click; it also ends a fade.
    if (Voice* v = Find(voice)) StartRamp(*v, ClampVolume(volume), DeclickFrames(), false);
}

void AudioMixer::SetPitch(VoiceId voice, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->pitch = ClampPitch(pitch);
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->loop = loop;
}

void AudioMixer::SetPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->paused = paused;
}

void AudioMixer::Fade(VoiceId voice, float volume, float seconds, bool stopAtEnd) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(voice);
    if (!v) return;
    // Fades run in output frames: 2 seconds at 48000 Hz is 96000. Zero, negative or non-finite
    // seconds take the immediate branch of StartRamp.
    const float frames = std::isfinite(seconds) ? seconds * static_cast<float>(rate_) : 0;
    StartRamp(*v, ClampVolume(volume), frames, stopAtEnd);
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return Find(voice) != nullptr;
}

float AudioMixer::Volume(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

float AudioMixer::Time(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v ? static_cast<float>(v->position / v->clip->frequency()) : 0.0f;
}

size_t AudioMixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; }));
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = ClampVolume(volume);
}

float AudioMixer::MasterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

bool AudioMixer::MixVoice(Voice& v, float* out, int frames) {
    if (v.paused) return true;
    const float* d = v.clip->data().data();
    const size_t n = static_cast<size_t>(v.clip->samples());
    const double length = static_cast<double>(n);
    // Clip frames per output frame: a 44100 Hz clip at pitch 2 into 48000 Hz output moves on by
    // 1.8375.
    const double step = static_cast<double>(v.pitch) * v.clip->frequency() / rate_;
    for (int f = 0; f < frames; ++f) {
        if (v.position >= length) {
            if (!v.loop) return false;
            // fmod rather than one subtraction, since a single step can pass the end of a very
            // short clip more than once.
            v.position = std::fmod(v.position, length);
        }
        const size_t i = static_cast<size_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(i));
        size_t j = i + 1;
        // The last frame blends into the first when looping and holds its own value otherwise, so
        // the read stays inside the clip.
        if (j >= n) j = v.loop ? 0 : i;
        const float l = d[2 * i] + (d[2 * j] - d[2 * i]) * frac;
        const float r = d[2 * i + 1] + (d[2 * j + 1] - d[2 * i + 1]) * frac;
        const float gain = v.volume * master_;
        out[2 * f] += l * gain;
        out[2 * f + 1] += r * gain;
        v.position += step;
        if (v.fadeStep != 0) {
            v.volume += v.fadeStep;
            if ((v.fadeStep > 0 && v.volume >= v.fadeTarget) || (v.fadeStep < 0 && v.volume <= v.fadeTarget)) {
                v.volume = v.fadeTarget;
                v.fadeStep = 0;
                if (v.stopAtFadeEnd) return false;
            }
        }
    }
    return v.loop || v.position < length;
}

void AudioMixer::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    {
        std::lock_guard lock(mutex_);
        // The predicate does the mixing; erase_if calls it once per voice.
        std::erase_if(voices_, [&](Voice& v) { return !MixVoice(v, out, frames); });
    }
    for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
