#pragma once
// HideUIBehaviour: the tank screen's button that hides the interface so the player can look at
// the tank; any press while hidden brings it back 0.2 s later.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Ui.h"

class HideUIBehaviour : public engine::Component {
public:
    // The live one, else null.
    static HideUIBehaviour* Instance() { return instance_.Get(); }

    engine::Ref<engine::GameObject> mainUI;
    engine::Ref<engine::GameObject> playerBar;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GraphicRaycaster> buttonRaycaster;

    bool IsUIVisible() const { return visible_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void ToggleUI();

private:
    engine::Coroutine DelayedToggleUI();
    engine::CoroutineHandle toggleCoroutine_;
    bool visible_ = true;
    static engine::Ref<HideUIBehaviour> instance_;
};
