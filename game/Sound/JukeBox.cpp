/*
 * Plays background music from a single object kept across scene loads, and fades it out on
 * request. PlayMusic and the fade coroutine share faded_ and fade_, which let a new track cancel a
 * fade.
 */
#include "game/Sound/JukeBox.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/Sound/VolumeController.h"

engine::Ref<JukeBox> JukeBox::instance_;

void JukeBox::Awake() {
    if (!engine::ClaimSingleton(instance_, this)) return;
    engine::DontDestroyOnLoad(gameObject());
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) {
        auto* source = gameObject()->AddComponent<engine::AudioSource>();
        source->SetLoop(true);
        source->SetPlayOnAwake(false);
        audioSource = source;
    }
}

void JukeBox::PlayMusic(const std::string& clipName) {
    if (!audioSource) return;
    const auto& current = audioSource->clip();
    if (current && current->name() == clipName) return;
    auto clip = engine::AudioClip::Load("Sound/Music/" + clipName);
    // A clip that fails to load leaves the current track and any fade as they were.
    if (!clip) return;
    if (faded_) {
        // Stopped before the volume is restored, or the fade's next step would turn the new track
        // down again.
        StopCoroutine(fade_);
        faded_ = false;
        audioSource->SetVolume(VolumeController::StoredVolume(VolumeController::VolumeType::Music));
    }
    audioSource->SetClip(clip);
    audioSource->Play();
}

void JukeBox::FadeOutMusic(float duration) {
    faded_ = true;
    fade_ = StartCoroutine(FadeOut(duration));
}

engine::Coroutine JukeBox::FadeOut(float duration) {
    if (!audioSource) co_return;
    const float startVolume = audioSource->volume();
    float timer = 0;
    while (timer < duration) {
        timer += engine::Time::deltaTime();
        if (!audioSource) co_return;
        // From a start volume of 0.8 over 2 seconds, a timer of 0.5 gives 0.8 * 0.75 = 0.6. The
        // clamp stops a late frame from going below zero.
        audioSource->SetVolume(startVolume * (1.0f - std::clamp(timer / duration, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
    if (audioSource) audioSource->SetVolume(0);
}
