#pragma once
// The sound output: feeds one AudioMixer to the SDL audio device from SDL's audio thread, or, when
// silent (headless runs, tests, no device), lets the frame loop move the mixer on by the frame time
// so that sounds still start, play and end on time.

#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // `silent` never touches the sound system. A device that fails to open falls back to silent
    // with a warning. The mixer must outlive the device.
    void Open(AudioMixer& mixer, bool silent);
    void Close();
    bool IsOpen() const { return mixer_ != nullptr; }
    bool IsSilent() const { return device_ == 0; }
    // Silent device only: mixes `seconds` of sound and drops it.
    void Pump(float seconds);

private:
    static void Callback(void* self, unsigned char* stream, int bytes);
    AudioMixer* mixer_ = nullptr;
    unsigned device_ = 0;
    double pending_ = 0;  // frames owed by Pump
    std::vector<float> scratch_;
};

// The game's one mixer and device. The engine opens, pumps and closes them itself (InstallAudio).
namespace Audio {
AudioMixer& Mixer();
AudioDevice& Device();
// Opens the device for Mixer(); `silent` for headless runs. Again in the same mode: no change.
void Open(bool silent);
void Close();
// Drives a silent device by the real frame time; only the first call of a frame counts.
void Update(float realDt);
}  // namespace Audio

}  // namespace engine
