/*
 * Drives the mixer in one of two ways: an open SDL device pulls sound through Callback, or, with
 * no device, Pump mixes into a scratch buffer and throws the result away so that sounds still
 * advance in time. The functions in Audio wrap one shared mixer and device, and Update is meant to
 * be called as frames pass.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

AudioDevice::~AudioDevice() { Close(); }

void AudioDevice::Open(AudioMixer& mixer, bool silent) {
    Close();
    // Set before the device opens because Callback uses it. It also stays set when opening fails,
    // so Pump then takes over as in silent mode.
    mixer_ = &mixer;
    if (silent) return;
    if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device_ == 0) {
        Log::Warning(std::string("No sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens devices paused; callbacks begin here.
    SDL_PauseAudioDevice(device_, 0);
}

void AudioDevice::Close() {
    if (device_ != 0) {
        // Must come before mixer_ is cleared, or a running callback could use a null mixer.
        SDL_CloseAudioDevice(device_);  // waits for a running callback
        device_ = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    mixer_ = nullptr;
    pending_ = 0;
}

void AudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    // A stereo float frame takes 8 bytes, so 8192 bytes ask for 1024 frames.
    device->mixer_->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioDevice::Pump(float seconds) {
    if (!mixer_ || device_ != 0 || !(seconds > 0)) return;
    // The fraction of a frame left over is carried to the next call, so rounding does not make
    // silent playback drift.
    pending_ += static_cast<double>(seconds) * mixer_->sampleRate();
    constexpr int kChunk = 1024;
    scratch_.resize(2 * kChunk);
    while (pending_ >= 1) {
        // At 48000 Hz, 0.05 s is 2400 frames, mixed as 1024, 1024 and 352.
        const int frames = static_cast<int>(std::min<double>(pending_, kChunk));
        mixer_->Mix(scratch_.data(), frames);
        pending_ -= frames;
    }
}

namespace Audio {
namespace {
int64_t g_lastPumpFrame = -1;
}  // namespace

AudioMixer& Mixer() {
    static AudioMixer mixer(48000);
    return mixer;
}
AudioDevice& Device() {
    Mixer();  // made first so that it outlives the device at exit
    static AudioDevice device;
    return device;
}
void Open(bool silent) {
    AudioDevice& device = Device();
    // Opening again in the same mode keeps what plays.
    if (device.IsOpen() && device.IsSilent() == silent) return;
    device.Open(Mixer(), silent);
    // Forgets the last frame pumped, so an Update later in this same frame still counts.
    g_lastPumpFrame = -1;
}
void Close() {
    Device().Close();
    g_lastPumpFrame = -1;
    Mixer().StopAll();
}
void Update(float realDt) {
    // Once per frame, however many callers ask.
    const int64_t frame = Time::frameCount();
    if (frame == g_lastPumpFrame) return;
    g_lastPumpFrame = frame;
    Device().Pump(realDt);
}
}  // namespace Audio

}  // namespace engine
