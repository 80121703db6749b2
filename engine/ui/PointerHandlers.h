#pragma once
// Pointer events for game components. A component that implements one of these interfaces gets
// that event when the event system routes a pointer to its object: UI graphics first (the topmost
// raycast target), else the topmost 2D collider. An event goes to the first object, from the hit
// one up through its parents, that has a live (enabled, active) handler for it.
//
//   class FishInfo : public engine::Component, public engine::IPointerDownHandler, ... { ... };

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;           // 0 = left mouse button / first finger
    Vector2 position;            // screen pixels from the bottom-left
    Vector2 delta;               // since the previous event of this pointer
    Vector2 pressPosition;       // where the press began
    Vector3 worldPosition;       // `position` through the main camera (world hits)
    Vector2 scrollDelta;         // wheel steps (scroll events)
    GameObject* pointerPress = nullptr;   // the object that took the press (valid during the call)
    GameObject* pointerCurrent = nullptr; // the object hit now (valid during the call)
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false;           // a handler may mark it
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    // The pointer went down on this object (or a child without its own handler).
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    // The pointer that went down on this object was released, wherever it is now.
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    // Press and release both on this object, with no drag taken over by another object between.
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    // The mouse moved over this object (or one of its children).
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    // The mouse left this object and its children.
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    // A pressed pointer moved past the drag threshold.
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    // Each move while dragging; the object that has this handler is the drag target.
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    // The dragging pointer was released.
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    // The mouse wheel turned over this object.
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    // The object became the event system's selected object.
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    // The object stopped being the selected object.
    virtual void OnDeselect() = 0;
};
// A rect transform's size changed (after layout, or when the screen size changed).
class IRectDimensionsHandler {
public:
    virtual ~IRectDimensionsHandler() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
};

}  // namespace engine
