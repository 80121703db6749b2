/*
 * Builds clips from samples in memory or from a WAV file, and both ways end in interleaved stereo
 * floats at the source's own rate. 16-bit WAV data with one or two channels is converted directly;
 * other formats go through SDL's converter. Failures are logged and give null.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<float>& samples, int channels,
                                                  int sampleRate) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0) {
        Log::Error("Audio clip '" + name + "': unsupported layout");
        return nullptr;
    }
    std::vector<float> frames;
    if (channels == 1) {
        frames.reserve(samples.size() * 2);
        for (float s : samples) {
            frames.push_back(s);
            frames.push_back(s);
        }
    } else {
        // A last left sample without its right partner is dropped: 5 samples become 4, or 2
        // frames.
        frames.assign(samples.begin(), samples.end() - static_cast<std::ptrdiff_t>(samples.size() % 2));
    }
    // The constructor is private, so make_shared cannot be used here.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(frames), sampleRate));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& file, std::string name) {
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &length)) {
        Log::Error("Cannot read audio clip '" + file + "': " + SDL_GetError());
        return nullptr;
    }
    // The game's own clips (16-bit, mono or stereo) go straight to stereo floats as SDL would make
    // them (each sample over 32768, a mono one on both sides), without a zeroed work buffer four
    // times the file's size and two copies.
    if (wav.format == AUDIO_S16SYS && (wav.channels == 1 || wav.channels == 2)) {
        const size_t samples = length / sizeof(int16_t);
        // For stereo, 10 bytes hold 5 samples, which make 2 whole frames; the odd sample is
        // ignored.
        const size_t count = samples / wav.channels;  // whole frames only
        std::vector<float> frames(count * 2);
        const auto* in = reinterpret_cast<const int16_t*>(buffer);
        // Maps -32768 to exactly -1 and 32767 to just under 1.
        constexpr float kScale = 1.0f / 32768.0f;
        if (wav.channels == 1) {
            for (size_t i = 0; i < count; ++i) frames[2 * i] = frames[2 * i + 1] = float(in[i]) * kScale;
        } else {
            for (size_t i = 0; i < count * 2; ++i) frames[i] = float(in[i]) * kScale;
        }
        SDL_FreeWAV(buffer);
        return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(frames), wav.freq));
    }
    SDL_AudioCVT cvt;
    // Source and target rates are the same, so only the sample format and channel count change.
    // The result is 1 when a conversion is needed, 0 when the data already fits and negative on
    // error.
    const int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 2, wav.freq);
    if (built < 0) {
        Log::Error("Cannot convert audio clip '" + file + "': " + SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer must hold the data at its largest stage, len_mult times
    // the input.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult) + 16);
    std::memcpy(work.data(), buffer, length);
    // The data now lives in work, so the exits below have no SDL buffer left to free.
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (built == 1 && SDL_ConvertAudio(&cvt) < 0) {
        Log::Error("Cannot convert audio clip '" + file + "': " + SDL_GetError());
        return nullptr;
    }
    // Without a conversion SDL_ConvertAudio is not run, and the size is simply that of the input.
    const size_t bytes = built == 1 ? static_cast<size_t>(cvt.len_cvt) : length;
    // Rounds down to whole stereo frames: 44 bytes are 11 floats, of which 10 are kept.
    std::vector<float> frames(bytes / sizeof(float) / 2 * 2);
    std::memcpy(frames.data(), work.data(), frames.size() * sizeof(float));
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(frames), wav.freq));
}

}  // namespace engine
