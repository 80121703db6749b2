/*
 * Turns the frame's pointer events into handler calls on game objects. ProcessFrame runs presses,
 * moves and releases in arrival order, then hover, then the wheel, so hover sees the UI as the
 * handlers left it. State between frames lives in S(): one PointerState per pressed pointer, plus
 * the hovered and selected objects. OnDown fills a pointer's entry, OnMove may turn it into a
 * drag, and OnUp removes it. Objects are held through Ref and looked up again before use, since a
 * handler may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <map>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// One pointer's gesture, from press to release. onUi records where the press began and decides
// whether later moves and the release are marked used, wherever the pointer goes.
struct PointerState {
    bool down = false;
    bool onUi = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> press;  // took the press: gets the release
    Ref<GameObject> drag;   // the drag handler found at the press
    Vector2 pressPosition;
    Vector2 last;
};

struct State {
    std::map<int, PointerState> pointers;
    Ref<GameObject> hovered;
    Ref<GameObject> selected;
};

State& S() {
    static State s;
    return s;
}

Vector3 WorldPoint(Vector2 screen) {
    if (Camera* cam = Camera::main()) {
        Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        return w;
    }
    // Without a main camera, screen coordinates stand in for world ones; WorldHit returns null
    // before getting here in that case.
    return {screen.x, screen.y, 0};
}

GameObject* WorldHit(Vector2 screen) {
    if (!Camera::main()) return nullptr;
    const Vector3 w = WorldPoint(screen);
    Collider2D* c = Physics2D::TopmostAt({w.x, w.y}, [](const Collider2D& col) { return !col.GetComponent<Camera>(); });
    return c ? c->gameObject() : nullptr;
}

// What is under the pointer: UI first, then the world.
GameObject* HitAt(Vector2 screen, bool& onUi) {
    if (Graphic* g = UiSystem::Raycast(screen)) {
        onUi = true;
        return g->gameObject();
    }
    onUi = false;
    return WorldHit(screen);
}

PointerEventData MakeData(int id, Vector2 pos, const PointerState& st) {
    PointerEventData d;
    d.pointerId = id;
    d.position = pos;
    // Measured from the previous event, so st.last must be updated after this call: from (100, 50)
    // to (104, 50) gives (4, 0).
    d.delta = pos - st.last;
    d.pressPosition = st.pressPosition;
    d.worldPosition = WorldPoint(pos);
    d.pointerPress = st.press.Get();
    d.dragging = st.dragging;
    d.eligibleForClick = st.eligibleForClick;
    return d;
}

std::vector<GameObject*> Chain(GameObject* go) {
    std::vector<GameObject*> out;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) out.push_back(t->gameObject());
    return out;
}

// Compares the parent chains of the old and new UI object and notifies just the difference. With a
// label in a button in a panel, moving from the label to the bare panel sends exits to label and
// button; the panel, in both chains, hears nothing. Over the world or empty space the new chain is
// empty, so the whole old chain exits.
void UpdateHover() {
    State& s = S();
    const Vector3 m = Input::mousePosition();
    Graphic* g = UiSystem::Raycast({m.x, m.y});
    GameObject* now = g ? g->gameObject() : nullptr;
    GameObject* before = s.hovered.Get();
    if (now == before) return;
    const std::vector<GameObject*> oldChain = Chain(before), newChain = Chain(now);
    PointerEventData d;
    d.pointerId = -1;
    d.position = {m.x, m.y};
    d.pointerCurrent = now;
    auto contains = [](const std::vector<GameObject*>& v, GameObject* go) {
        return std::find(v.begin(), v.end(), go) != v.end();
    };
    for (GameObject* go : oldChain)
        if (!contains(newChain, go)) EventSystem::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    for (GameObject* go : newChain)
        if (!contains(oldChain, go)) EventSystem::Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    s.hovered = now;
}

void OnDown(PointerEvent& e) {
    PointerState& st = S().pointers[e.pointerId];
    // A repeated press without a release in between is ignored, keeping the gesture under way.
    if (st.down) return;
    st = PointerState{};
    st.down = true;
    st.pressPosition = st.last = e.position;
    GameObject* raw = HitAt(e.position, st.onUi);
    // Marked even when no handler is found, so a plain graphic still shields the world behind it.
    if (st.onUi) e.used = true;
    // Pressing anything else ends the selection (a focused text field loses focus).
    GameObject* select = EventSystem::GetEventHandler<ISelectHandler>(raw);
    // Done before the press is delivered, so a selection made by an OnPointerDown handler stands.
    if (select != S().selected.Get()) EventSystem::SetSelectedGameObject(select);
    PointerEventData d = MakeData(e.pointerId, e.position, st);
    d.pointerCurrent = raw;
    GameObject* press = EventSystem::GetEventHandler<IPointerDownHandler>(raw);
    if (press) {
        // MakeData ran before st.press was set, so the handler's data gets the object here.
        d.pointerPress = press;
        EventSystem::Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    } else {
        // A click-only object takes the press without a down call, so the release can find it.
        press = EventSystem::GetEventHandler<IPointerClickHandler>(raw);
    }
    st.press = press;
    st.drag = EventSystem::GetEventHandler<IDragHandler>(raw);
    st.eligibleForClick = true;
}

void OnMove(PointerEvent& e) {
    auto it = S().pointers.find(e.pointerId);
    // Moves of a pointer that isn't pressed matter to hover alone.
    if (it == S().pointers.end() || !it->second.down) return;
    PointerState& st = it->second;
    if (st.onUi) e.used = true;
    PointerEventData d = MakeData(e.pointerId, e.position, st);
    GameObject* drag = st.drag.Get();
    // Distance is taken from the press point, not the last move, so slow drags add up: an offset
    // of (6, 8) is exactly 10 and starts one.
    if (!st.dragging && drag && (e.position - st.pressPosition).Magnitude() >= EventSystem::kDragThreshold) {
        if (GameObject* press = st.press.Get(); press && press != drag) {
            // The drag takes the pointer over: the pressed object is released without a click.
            EventSystem::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            // Cleared so that OnUp doesn't release this object a second time. When one object
            // holds both press and drag, it skips this block and keeps its click eligibility.
            st.press = nullptr;
            st.eligibleForClick = false;
        }
        st.dragging = true;
        d.dragging = true;
        d.pointerPress = st.press.Get();
        EventSystem::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
    // Looked up again because OnBeginDrag may have destroyed the object. The move that starts a
    // drag also delivers its first OnDrag.
    if (st.dragging && (drag = st.drag.Get()))
        EventSystem::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
    st.last = e.position;
}

void OnUp(PointerEvent& e) {
    auto it = S().pointers.find(e.pointerId);
    if (it == S().pointers.end() || !it->second.down) return;
    // Copied, then erased before any handler runs: the gesture is over for the map, while the
    // calls below still work from its values.
    PointerState st = it->second;
    S().pointers.erase(it);
    if (st.onUi) e.used = true;
    bool onUi = false;
    GameObject* now = HitAt(e.position, onUi);
    PointerEventData d = MakeData(e.pointerId, e.position, st);
    d.pointerCurrent = now;
    if (GameObject* press = st.press.Get()) {
        EventSystem::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // The click handler found from the release point must be the pressed object itself.
        // Releasing on a child of a button still counts, since the search climbs to the button.
        if (st.eligibleForClick && EventSystem::GetEventHandler<IPointerClickHandler>(now) == press)
            EventSystem::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (st.dragging)
        if (GameObject* drag = st.drag.Get())
            EventSystem::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

void OnScroll(Vector2 delta) {
    const Vector3 m = Input::mousePosition();
    Graphic* g = UiSystem::Raycast({m.x, m.y});
    GameObject* target = EventSystem::GetEventHandler<IScrollHandler>(g ? g->gameObject() : nullptr);
    if (!target) return;
    PointerEventData d;
    d.pointerId = -1;
    d.position = {m.x, m.y};
    d.scrollDelta = delta;
    // g can't be null here: a null start object yields no target, which returned above.
    d.pointerCurrent = g->gameObject();
    EventSystem::Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(d); });
}

}  // namespace

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    if (pointerId < 0) {
        const Vector3 m = Input::mousePosition();
        return UiSystem::Raycast({m.x, m.y}) != nullptr;
    }
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        // A finger no longer in the touch list falls through to false.
        if (t.fingerId == pointerId) return UiSystem::Raycast(t.position) != nullptr;
    }
    return false;
}

// Entries come from graphics and colliders without removing duplicates, so an object with both
// under the point is listed twice.
std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<GameObject*> out;
    for (Graphic* g : UiSystem::RaycastAll(screen)) out.push_back(g->gameObject());
    if (Camera::main()) {
        const Vector3 w = WorldPoint(screen);
        for (Collider2D* c : Physics2D::OverlapPointAll({w.x, w.y}))
            if (!c->GetComponent<Camera>()) out.push_back(c->gameObject());
    }
    return out;
}

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.Get(); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = S().selected.Get();
    if (old == go) return;
    // Stored before the callbacks, so they see the new selection. If OnDeselect selects something
    // else, the check below keeps go from being told it is selected.
    S().selected = go;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go && S().selected.Get() == go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::ProcessFrame() {
    // Taken by reference so that the used marks reach the events other input readers see.
    for (PointerEvent& e : Input::pointerEvents()) {
        switch (e.type) {
            case PointerEventType::Down: OnDown(e); break;
            case PointerEventType::Move: OnMove(e); break;
            case PointerEventType::Up: OnUp(e); break;
        }
    }
    UpdateHover();
    const Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) OnScroll(wheel);
}

// Drops the state silently: no release, exit, end-drag or deselect calls are sent.
void EventSystem::Reset() { S() = State{}; }

}  // namespace engine
