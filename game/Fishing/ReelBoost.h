#pragma once
// The Boost Grip's ability button: offered only with that grip (which also slows the bar to 150 and
// 100), a tap gives ten seconds at 300 and 200, then the button cools down for twenty seconds.
#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Component;
class GameObject;
class Image;
class Sprite;
}  // namespace engine
struct ReelSettings;

class ReelBoost {
public:
    // ---- the scene's pieces (bound by the builder) ----
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> cooldown;
    engine::Ref<engine::Image> cooldownFill;

    // Loads the button's two looks and takes its taps; the boost changes the settings' speeds.
    void Setup(engine::Component& host, ReelSettings& settings);
    // Shows the button (and sets the grip's speeds) when the Boost Grip is on, else hides it.
    void Offer();
    void Boost();
    // The round is over: a boost or cooldown under way ends, the button rests ready and hidden.
    void End();

    bool Running() const { return static_cast<bool>(routine_); }

private:
    engine::Coroutine Run();
    void Rest();

    engine::Component* host_ = nullptr;
    ReelSettings* settings_ = nullptr;
    std::shared_ptr<engine::Sprite> normalLook_, pressedLook_;
    engine::CoroutineHandle routine_;
};
