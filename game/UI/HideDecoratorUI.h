#pragma once
// HideDecoratorUI: decorator mode's hide button: each press switches the decorator interface
// off or back on, so the player can look at the tank.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Ui.h"

class HideDecoratorUI : public engine::Component {
public:
    engine::Ref<engine::GameObject> decoratorUI;
    engine::Ref<engine::Button> toggleBtn;

    // Takes the button on its own object and listens to it.
    void Start() override;
    void ToggleUI();
};
