// Helpers that read the scene: draw order among children, screen side of an object.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/Utils/Helpers/Utility.h"

namespace {

// Sorting orders of the first renderer on each direct child, in child order.
std::vector<int> ChildSortOrders(const engine::Transform& parent) {
    std::vector<int> orders;
    for (engine::Transform* child : parent.children()) {
        // Null children, children without a game object and children without a renderer add
        // nothing, so the list can be shorter than the child list, or empty. Both callers have to
        // deal with the empty case.
        if (!child || !child->gameObject()) continue;
        if (auto* renderer = child->gameObject()->GetComponent<engine::Renderer>()) orders.push_back(renderer->sortingOrder());
    }
    return orders;
}

}  // namespace

int Utility::GetMinSortOrder(const engine::Transform& parent) {
    std::vector<int> orders = ChildSortOrders(parent);
    // On an empty range min_element returns end(), which must not be dereferenced, so this case
    // leaves early. The 0 it returns can also be a real sorting order; only the warning tells the
    // two apart.
    if (orders.empty()) {
        engine::Log::Warning("No Renderer found among the children.");
        return 0;
    }
    return *std::min_element(orders.begin(), orders.end());
}

int Utility::GetMaxSortOrder(const engine::Transform& parent) {
    std::vector<int> orders = ChildSortOrders(parent);
    if (orders.empty()) {
        engine::Log::Warning("No Renderer found among the children.");
        return 0;
    }
    return *std::max_element(orders.begin(), orders.end());
}

bool Utility::IsInRightHalf(const engine::GameObject& gameObject) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !gameObject.transform()) return false;
    engine::Vector3 screen = camera->WorldToScreenPoint(gameObject.transform()->position());
    // The comparison is strict: on a screen 1920 wide, x = 960 is not in the right half and 961
    // is.
    return screen.x > static_cast<float>(engine::Screen::width()) / 2.0f;
}
