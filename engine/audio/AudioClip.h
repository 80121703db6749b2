#pragma once
// A sound held in memory as interleaved stereo float frames at the rate it was recorded at.
// The mixer resamples while playing, so clips need not match the device rate. Immutable once made,
// which is what lets the audio thread read it without locks.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Reads a WAV file (any format SDL reads) and converts it to stereo float. Null, with an error
    // logged, when the file is missing or unreadable.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& file, std::string name);
    // From samples already in memory: `channels` 1 (copied to both sides) or 2 (interleaved).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, const std::vector<float>& samples, int channels,
                                                  int sampleRate);

    // By resource path ("Sound/SFX/money" reads <asset root>/Sound/SFX/money.wav), cached by path.
    // Null when there is no such clip (quietly: callers decide whether that is worth a line).
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    static bool Exists(std::string_view path);
    // Every clip directly in a folder, sorted by name.
    static std::vector<std::shared_ptr<AudioClip>> LoadAll(std::string_view folder);
    // Drops cached clips that nothing else holds.
    static void UnloadUnused();

    const std::string& name() const { return name_; }
    int frequency() const { return rate_; }
    int samples() const { return static_cast<int>(frames_.size() / 2); }  // frames per channel
    int channels() const { return 2; }
    float length() const { return rate_ > 0 ? static_cast<float>(samples()) / static_cast<float>(rate_) : 0; }
    const std::vector<float>& data() const { return frames_; }  // L, R, L, R, ...

private:
    AudioClip(std::string name, std::vector<float> frames, int rate)
        : name_(std::move(name)), frames_(std::move(frames)), rate_(rate) {}
    std::string name_;
    std::vector<float> frames_;
    int rate_ = 0;
};

}  // namespace engine
