// Helpers over the UI kit: placing a rectangle by one point, and the tank editor's controls
// under the pointer.

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/Utils/Helpers/Utility.h"

// Both anchors take the pivot's value, so they meet in one point of the parent, and the same point
// of the rectangle is placed relative to it. With pivot (1, 1) and position (-10, -10) the two
// upper right corners end up 10 units apart on each axis.
void Utility::SetRectTransform(engine::RectTransform& rectTransform, engine::Vector2 pivot, engine::Vector2 anchoredPosition) {
    rectTransform.SetAnchors(pivot, pivot);
    rectTransform.SetPivot(pivot);
    rectTransform.transform()->SetLocalPosition(engine::Vector3{});
    // Set last, so that zeroing the local position cannot overwrite it.
    rectTransform.SetAnchoredPosition(anchoredPosition);
}

bool Utility::IsPointerOverUIObject() {
    static constexpr std::array<std::string_view, 5> kControls{"ColorButton", "CrossIcon", "TickIcon", "SortOrderUpButton",
                                                               "SortOrderDownButton"};
    const engine::Vector3 mouse = engine::Input::mousePosition();
    for (engine::Graphic* graphic : engine::UiSystem::RaycastAll({mouse.x, mouse.y})) {
        const engine::GameObject* go = graphic ? graphic->gameObject() : nullptr;
        // Controls are matched by exact object name, so renaming one means changing the list too.
        if (go && std::find(kControls.begin(), kControls.end(), go->name()) != kControls.end()) return true;
    }
    return false;
}
