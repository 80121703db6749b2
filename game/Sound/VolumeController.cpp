/*
 * Links a slider to one stored volume. Start finds the source through the live UISoundManager or
 * JukeBox and restores the saved value; after that SetVolume carries slider moves to the source
 * and the store.
 */
#include "game/Sound/VolumeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "game/Sound/JukeBox.h"
#include "game/Sound/SecondarySFX.h"
#include "game/Sound/UISoundManager.h"

using namespace engine;

std::string VolumeController::KeyFor(VolumeType type) {
    return type == VolumeType::SFX ? "SFXVolume" : "MusicVolume";
}

std::string VolumeController::VolumeKey() const { return KeyFor(volumeType); }

float VolumeController::StoredVolume(VolumeType type) {
    return PlayerPrefs::GetFloat(KeyFor(type), type == VolumeType::SFX ? 1.0f : 0.1f);
}

void VolumeController::Start() {
    GameObject* owner = nullptr;
    if (volumeType == VolumeType::SFX) {
        if (UISoundManager* m = UISoundManager::Instance()) owner = m->gameObject();
    } else {
        if (JukeBox* j = JukeBox::Instance()) owner = j->gameObject();
    }
    // When no owner is live, audioSource keeps whatever it was given before.
    if (owner) audioSource = owner->GetComponent<AudioSource>();

    const float stored = StoredVolume(volumeType);
    if (volumeSlider) volumeSlider->SetValueWithoutNotify(stored);
    if (audioSource) audioSource->SetVolume(stored);
    if (volumeSlider) {
        Ref<VolumeController> self(this);
        // Added last, after the slider already shows the stored value, so restoring never reaches
        // SetVolume.
        listener_ = volumeSlider->onValueChanged.AddListener([self](float v) {
            if (VolumeController* c = self.Get()) c->SetVolume(v);
        });
    }
}

void VolumeController::OnDestroy() {
    if (volumeSlider && listener_) volumeSlider->onValueChanged.RemoveListener(listener_);
    listener_ = 0;
}

void VolumeController::SetVolume(float volume) {
    if (audioSource) audioSource->SetVolume(volume);
    PlayerPrefs::SetFloat(VolumeKey(), volume);
    PlayerPrefs::Save();
    // SecondarySFX sources are separate from the shared interface source, so they have to be told
    // as well.
    if (volumeType == VolumeType::SFX) SecondarySFX::UpdateAllVolumes(volume);
}
