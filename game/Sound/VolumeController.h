#pragma once
// VolumeController: a volume slider of the settings window tied to the music or the effects
// source and to the stored volume ("MusicVolume", "SFXVolume").
#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Ui.h"

class VolumeController : public engine::Component {
public:
    enum class VolumeType { Music = 0, SFX = 1 };

    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Slider> volumeSlider;
    VolumeType volumeType = VolumeType::Music;

    // "MusicVolume" or "SFXVolume".
    std::string VolumeKey() const;
    // What the store holds under VolumeKey, or the default (music 0.1, effects 1).
    static float StoredVolume(VolumeType type);
    static std::string KeyFor(VolumeType type);

    // Takes the source, shows the stored value on the slider and applies it, then listens to
    // the slider (so starting writes nothing).
    void Start() override;
    void OnDestroy() override;
    // The slider's change handler: source volume, stored at once, effects also to SecondarySFX.
    void SetVolume(float volume);

private:
    uint64_t listener_ = 0;
};
