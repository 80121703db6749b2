/*
 * Loads a clip by name and plays it as a one-shot on the source that Awake finds or adds; the
 * static Play forwards to the live instance.
 */
#include "game/Sound/UISoundManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

engine::Ref<UISoundManager> UISoundManager::instance_;

void UISoundManager::Awake() {
    // A duplicate stops here, so it neither persists nor takes a source.
    if (!engine::ClaimSingleton(instance_, this)) return;
    engine::DontDestroyOnLoad(gameObject());
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) {
        auto* source = gameObject()->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        audioSource = source;
    }
}

void UISoundManager::PlaySound(const std::string& soundName, float volume, float pitch) {
    auto clip = engine::AudioClip::Load("Sound/SFX/" + soundName);
    if (!clip || !audioSource) return;
    audioSource->SetPitch(pitch);
    audioSource->PlayOneShot(clip, volume);
    // Recorded only after the clip and source checks, so the history holds plays, not requests.
    history_.push_back({soundName, volume, pitch});
    // The 65th entry pushes out the oldest, so CountPlayed sees at most the last 64 plays.
    if (history_.size() > kHistory) history_.pop_front();
}

void UISoundManager::Play(const std::string& soundName, float volume, float pitch) {
    if (UISoundManager* manager = instance_.Get()) manager->PlaySound(soundName, volume, pitch);
}

int UISoundManager::CountPlayed(const std::string& soundName) const {
    return static_cast<int>(std::count_if(history_.begin(), history_.end(),
                                          [&](const Played& p) { return p.name == soundName; }));
}
