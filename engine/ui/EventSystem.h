#pragma once
// Pointer routing, once a frame before Update, for every pointer (mouse button 0 / finger):
// - press: the topmost UI raycast target under the pointer, else the topmost 2D collider
//   (colliders on camera objects, such as a swimming-area box, are never tapped). The press goes
//   to the first object from the hit one up that handles presses (else the first that handles
//   clicks); that object takes the pointer.
// - release: always to the object that took the press; a click when it is released over it too.
// - drag: once the pointer moves kDragThreshold pixels, the first drag handler up from the
//   pressed object begins dragging; when it is not the pressed object, that object gets its
//   release at once and no click (a scroll view takes over from a button in it).
// - UI first: pointer events that hit UI are marked used, so world taps never see them.
// - hover (mouse): enter and exit as the mouse moves over UI; wheel turns go to the first scroll
//   handler under the mouse.
// Handlers are components implementing the interfaces in PointerHandlers.h; only enabled
// components on active objects are called.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class EventSystem {
public:
    static constexpr float kDragThreshold = 10;  // screen pixels

    // True when the pointer is over a UI raycast target: pointerId -1 = the mouse, else a finger.
    static bool IsPointerOverGameObject(int pointerId = -1);
    // Every UI object and 2D collider object under a screen point, UI first, topmost first.
    static std::vector<GameObject*> RaycastAll(Vector2 screen);

    // The selected object (a focused text field); selecting another deselects the old one.
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* go);

    // Routes this frame's pointer events (the UI hook calls it).
    static void ProcessFrame();
    // Forgets presses, drags, hover and selection.
    static void Reset();

    // The first object from `go` up through its parents with a live handler of type I.
    template <class I>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (HasHandler<I>(t->gameObject())) return t->gameObject();
        return nullptr;
    }
    template <class I>
    static bool HasHandler(const GameObject* go) {
        for (const auto& c : go->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled() && !c->IsPendingDestroy()) return true;
        return false;
    }
    // Calls `f` on every live handler of type I on `go`; true when there was one.
    template <class I, class F>
    static bool Execute(GameObject* go, F&& f) {
        if (!go || go->IsPendingDestroy()) return false;
        std::vector<Ref<Component>> handlers;
        for (const auto& c : go->components())
            if (dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get());
        bool any = false;
        for (const Ref<Component>& r : handlers) {
            Component* c = r.Get();
            if (!c || !c->isActiveAndEnabled() || c->IsPendingDestroy()) continue;
            any = true;
            f(*dynamic_cast<I*>(c));
        }
        return any;
    }
};

}  // namespace engine
