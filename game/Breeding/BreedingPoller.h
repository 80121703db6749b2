#pragma once
// Keeps the tank in step with the current tank's breeding: its two parents keep close and show
// hearts while the breeding time runs, and the navigation bar's breed button shows while the tank
// has a breeding. Polls when it starts, once a second of game time, and when asked.

#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class BreedingPoller : public engine::Component {
public:
    static BreedingPoller* Instance() { return instance_.Get(); }
    void Awake() override { engine::ClaimSingleton(instance_, this); }
    void Start() override;

    void PollBreeding();
    void SetEffects(const std::string& fish1UID, const std::string& fish2UID, bool state);
    void ClearAllBreedingEffectsInCurrentTank();
    void ToggleNavBarBtn(bool state);

    // The navigation bar's breed button (may be absent).
    engine::Ref<engine::GameObject> navBarBtnBreed;

private:
    engine::Coroutine Tick();
    static engine::Ref<BreedingPoller> instance_;
};
