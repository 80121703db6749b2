/*
 * Connects a button to a particle effect and a stored preference. Awake finds both parts and stops
 * the effect before InitializeState restores the saved choice; later taps go through
 * ToggleParticleSystem, which does nothing without an effect.
 */
#include "game/Tanks/FilterToggle.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Button.h"

void FilterToggle::Awake() {
    _button = GetComponent<engine::Button>();
    if (engine::Button* b = _button.Get()) {
        engine::Ref<FilterToggle> self(this);
        b->onClick.AddListener([self] {
            if (self) self->ToggleParticleSystem();
        });
    }
    if (!particleEffect) {
        particleEffect = GetComponentInChildren<engine::ParticleSystem>(true);
        if (particleEffect)
            engine::Log::Warning("ParticleSystem not assigned to " + name() + ". Found in children instead.");
    }
    if (engine::ParticleSystem* p = particleEffect.Get()) {
        // Turned off so that the stored choice alone decides whether the effect runs.
        p->playOnAwake = false;
        p->Stop();
    }
    InitializeState();
}

void FilterToggle::InitializeState() {
    engine::ParticleSystem* p = particleEffect.Get();
    if (!p) return;
    // Only the value 1 counts as on.
    _isEnabled = engine::PlayerPrefs::GetInt(FILTER_TOGGLE_KEY, 0) == 1;
    p->settings.prewarm = true;
    if (_isEnabled) p->Play();
    else p->Stop();
}

void FilterToggle::ToggleParticleSystem() {
    engine::ParticleSystem* p = particleEffect.Get();
    if (!p) return;
    _isEnabled = !_isEnabled;
    if (_isEnabled) {
        // A tap starts the effect without prewarm, while the restored state plays with it;
        // switching off sets the flag again.
        p->settings.prewarm = false;
        p->Play();
    } else {
        p->Stop();
        p->settings.prewarm = true;
    }
    engine::PlayerPrefs::SetInt(FILTER_TOGGLE_KEY, _isEnabled ? 1 : 0);
}
