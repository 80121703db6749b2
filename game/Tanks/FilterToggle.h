#pragma once
// The filter button: switches the filter's bubbles on and off and keeps the choice in the
// preference "FilterToggle" (1 on, 0 off; off on a first run).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class ParticleSystem;
}  // namespace engine

class FilterToggle : public engine::Component {
public:
    static constexpr const char* FILTER_TOGGLE_KEY = "FilterToggle";

    void Awake() override;
    void InitializeState();
    void ToggleParticleSystem();
    bool IsEnabled() const { return _isEnabled; }

    engine::Ref<engine::ParticleSystem> particleEffect;

private:
    engine::Ref<engine::Button> _button;
    bool _isEnabled = false;
};
