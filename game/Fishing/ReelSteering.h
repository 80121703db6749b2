#pragma once
// The player's hold in the reel-in game: holding the left or right half of the screen (the first
// finger once it has moved or rested, else the left button) speeds the bar that way and leans the
// character toward it; the exact middle, x = 0 and a hold on the hooked fish steer nothing.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
struct ReelSettings;

class ReelSteering {
public:
    // ---- the scene's pieces (bound by the builder) ----
    engine::Ref<engine::Transform> character;  // the angler who leans; none in a scene without one

    // Remembers where the character rests.
    void Setup();
    // One frame: the hold changes `velocity` (track units a second).
    void Steer(float& velocity, float dt, const ReelSettings& settings, const engine::GameObject* hookedFish);
    void Lean(float dt, const ReelSettings& settings);

private:
    engine::Vector3 rest_, target_;
};
