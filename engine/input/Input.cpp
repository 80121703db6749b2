/*
 * Turns SDL events and injected ones into per-frame input state. HandleEvent and the Inject
 * methods only append to a queue; NewFrame clears what lasted one frame and applies queued events
 * through Apply, so the getters give steady answers between two NewFrame calls. Mouse and fingers
 * share one touch list: the held left button appears as a touch, and the finger with id 0 also
 * drives the mouse position and button 0.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <set>
#include <utility>

#include "engine/core/EngineStatic.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

enum class RawKind { ButtonDown, ButtonUp, MouseMove, FingerDown, FingerMove, FingerUp, FingerCancel, KeyDown, KeyUp, Text, Scroll };

// Which fields count depends on the kind. For Scroll, position carries the wheel steps instead of
// a place on screen.
struct Raw {
    RawKind kind;
    int button = 0;  // mouse button, or the KeyCode for keys
    int64_t finger = 0;
    Vector2 position;
    std::string text = {};
};

// Key states are indexed directly by KeyCode, so this is the array size up to End; codes outside
// it are ignored.
constexpr int kKeys = int(KeyCode::End) + 1;

// Left, right and middle, numbered 0, 1 and 2 by HandleEvent.
constexpr int kButtons = 3;
// Who owns a touch: a finger (by SDL's id) or the held left button.
struct Source {
    bool mouse = false;
    int64_t finger = 0;
    bool operator==(const Source&) const = default;
};
// The mouse flag keeps this source distinct from a finger whose SDL id happens to be 0.
constexpr Source kMouse{true, 0};

// held lasts from press to release; down and up mark the change and are cleared by the next
// NewFrame.
struct ButtonState {
    bool held = false, down = false, up = false;
};

struct TouchState {
    Source source;
    Touch touch;
};

struct State {
    // Events wait here until NewFrame applies them, possibly over several frames.
    std::deque<Raw> queue;
    ButtonState buttons[kButtons];
    Vector2 mouse;
    std::vector<TouchState> touches;
    std::vector<PointerEvent> events;
    ButtonState keys[kKeys];
    std::string text;
    Vector2 scroll;  // wheel steps this frame
};

// Ends with the engines, so no press of one reaches the next.
State& S() {
    static EngineStatic<State> s;
    return *s;
}

// Finds the live touch of a source. Ended and canceled touches stay listed until the next NewFrame
// but no longer match, so a source has at most one live touch.
TouchState* FindTouch(Source source) {
    for (auto& t : S().touches)
        if (t.source == source && t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

// Gives the lowest id not used by a live touch: with 0 and 2 down, the next finger gets 1. An id
// is free again as soon as its touch ends, even within the same frame.
int FreeFingerId() {
    std::set<int> taken;
    for (auto& t : S().touches)
        if (t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled) taken.insert(t.touch.fingerId);
    int id = 0;
    while (taken.count(id)) ++id;
    return id;
}

bool PrimaryHeld() { return S().buttons[0].held; }

void Press(int button) {
    auto& b = S().buttons[button];
    // A press of a button already held makes no second down edge.
    if (b.held) return;
    b.held = true;
    b.down = true;
}

void Release(int button) {
    auto& b = S().buttons[button];
    if (!b.held) return;
    b.held = false;
    b.up = true;
}

void BeginTouch(Source source, Vector2 pos) {
    // A repeated down for a source that is still touching is dropped, so one press can't create
    // two touches.
    if (FindTouch(source)) return;
    TouchState t{source, Touch{FreeFingerId(), pos, {}, TouchPhase::Began}};
    S().touches.push_back(t);
    S().events.push_back({PointerEventType::Down, t.touch.fingerId, pos});
    // Finger 0 acts as the left mouse button, so code that reads only the mouse also works by
    // touch. The mouse source is left out because Apply sets its position and button itself.
    if (t.touch.fingerId == 0 && !source.mouse) {
        S().mouse = pos;
        Press(0);
    }
}

void MoveTouch(Source source, Vector2 pos) {
    TouchState* t = FindTouch(source);
    if (!t) return;
    if (pos == t->touch.position) return;
    // Several moves in one frame add up: from x 10 to 13 to 17 gives a delta of 7, with one Move
    // event for each.
    t->touch.deltaPosition += pos - t->touch.position;
    t->touch.position = pos;
    // A new touch keeps Began for its whole first frame; otherwise a quick move would hide the
    // press from code that checks phases.
    if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
    S().events.push_back({PointerEventType::Move, t->touch.fingerId, pos});
    if (t->touch.fingerId == 0 && !source.mouse) S().mouse = pos;
}

void EndTouch(Source source, Vector2 pos, bool canceled) {
    TouchState* t = FindTouch(source);
    if (!t) return;
    // The last stretch is applied as a move first, so a lift at a new position sends Move and then
    // Up, and the delta includes it.
    MoveTouch(source, pos);
    t = FindTouch(source);
    t->touch.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    S().events.push_back({PointerEventType::Up, t->touch.fingerId, pos});
    if (t->touch.fingerId == 0 && !source.mouse) Release(0);
}

// What an event presses or releases (a button, finger or key); moves and text change none.
using ChangeKey = std::pair<int, int64_t>;
bool Changes(const Raw& r, ChangeKey& key) {
    switch (r.kind) {
        case RawKind::ButtonDown:
        // The first number separates the groups, so the left button {0, 0} and a finger with id 0
        // {1, 0} don't block each other in NewFrame.
        case RawKind::ButtonUp: key = {0, r.button}; return true;
        case RawKind::FingerDown:
        case RawKind::FingerUp:
        case RawKind::FingerCancel: key = {1, r.finger}; return true;
        case RawKind::KeyDown:
        case RawKind::KeyUp: key = {2, r.button}; return true;
        default: return false;
    }
}

// Applies one queued event to the state. Buttons and keys out of range are ignored here, which
// also covers injected ones.
void Apply(const Raw& r) {
    State& s = S();
    switch (r.kind) {
        case RawKind::ButtonDown:
            if (r.button < 0 || r.button >= kButtons) return;
            s.mouse = r.position;
            if (r.button == 0 && !PrimaryHeld()) {
                // The first finger may already be down on a touch screen; then it is the primary.
                bool fingerZero = std::any_of(s.touches.begin(), s.touches.end(), [](const TouchState& t) {
                    return t.touch.fingerId == 0 && t.touch.phase != TouchPhase::Ended &&
                           t.touch.phase != TouchPhase::Canceled;
                });
                Press(0);
                if (!fingerZero) BeginTouch(kMouse, r.position);
            } else if (r.button != 0) {
                Press(r.button);
            }
            return;
        case RawKind::ButtonUp:
            if (r.button < 0 || r.button >= kButtons) return;
            s.mouse = r.position;
            if (r.button == 0 && FindTouch(kMouse))
                EndTouch(kMouse, r.position, false);
            // EndTouch leaves the button alone for the mouse source, so the release happens here
            // for left, right and middle alike.
            Release(r.button);
            return;
        case RawKind::MouseMove:
            s.mouse = r.position;
            // Without a held left button there is no mouse touch to find, so hovering changes the
            // mouse position but sends no pointer event.
            MoveTouch(kMouse, r.position);
            return;
        case RawKind::FingerDown: BeginTouch({false, r.finger}, r.position); return;
        case RawKind::FingerMove: MoveTouch({false, r.finger}, r.position); return;
        case RawKind::FingerUp: EndTouch({false, r.finger}, r.position, false); return;
        case RawKind::FingerCancel: EndTouch({false, r.finger}, r.position, true); return;
        case RawKind::KeyDown:
        case RawKind::KeyUp: {
            if (r.button <= 0 || r.button >= kKeys) return;
            ButtonState& k = s.keys[r.button];
            const bool down = r.kind == RawKind::KeyDown;
            // The edges are set only on a real change: a second down for a held key, or an up for
            // a key that isn't held, has no effect.
            if (down && !k.held) k.down = true;
            if (!down && k.held) k.up = true;
            k.held = down;
            return;
        }
        case RawKind::Text: s.text += r.text; return;
        // Steps add up when several wheel events fall into one frame.
        case RawKind::Scroll: s.scroll += r.position; return;
    }
}

// SDL counts y down from the top of the window, screen positions here count up from the bottom: at
// height 720, y 700 becomes 20.
Vector2 FromWindow(float x, float y) { return {x, float(Screen::height()) - y}; }

// Maps only the editing and navigation keys listed here, with keypad Enter as Return. HandleEvent
// drops the rest; typed characters arrive as text events instead.
KeyCode FromSdl(SDL_Keycode k) {
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        default: return KeyCode::None;
    }
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kButtons && S().buttons[button].down;
}
bool Input::GetMouseButton(int button) { return button >= 0 && button < kButtons && S().buttons[button].held; }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button < kButtons && S().buttons[button].up; }
Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0}; }

int Input::touchCount() { return int(S().touches.size()); }

Touch Input::GetTouch(int index) {
    // An index out of range gives a default Touch, not an error.
    if (index < 0 || index >= touchCount()) return {};
    return S().touches[size_t(index)].touch;
}

bool Input::anyPointerDown() {
    for (auto& b : S().buttons)
        if (b.down) return true;
    // Touches are checked besides the buttons because a second finger begins a touch without
    // pressing a button.
    return std::any_of(S().touches.begin(), S().touches.end(),
                       [](const TouchState& t) { return t.touch.phase == TouchPhase::Began; });
}

// The span views the live event list, so it must not be kept past the next NewFrame, which clears
// and refills that list.
std::span<PointerEvent> Input::pointerEvents() { return S().events; }

bool Input::GetKeyDown(KeyCode key) { return int(key) > 0 && int(key) < kKeys && S().keys[int(key)].down; }
bool Input::GetKey(KeyCode key) { return int(key) > 0 && int(key) < kKeys && S().keys[int(key)].held; }
bool Input::GetKeyUp(KeyCode key) { return int(key) > 0 && int(key) < kKeys && S().keys[int(key)].up; }
const std::string& Input::inputString() { return S().text; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

// Starts an input frame. The order matters: marks of the last frame are cleared first, then queued
// events set new ones for the getters to read until the next call.
void Input::NewFrame() {
    State& s = S();
    for (auto& b : s.buttons) b.down = b.up = false;
    for (auto& k : s.keys) k.down = k.up = false;
    s.text.clear();
    s.scroll = {};
    // Finished touches were visible for one frame with their final phase and are dropped now.
    std::erase_if(s.touches, [](const TouchState& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        // Touches still down count as resting until a queued move turns them back to Moved.
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {};
    }
    s.events.clear();
    // Apply queued events until one would press or release a pointer a second time this frame.
    std::set<ChangeKey> changed;
    while (!s.queue.empty()) {
        // A copy, because pop_front destroys the queued element before Apply uses it.
        const Raw r = s.queue.front();
        ChangeKey key;
        if (Changes(r, key)) {
            // The event stays at the front for the next frame, and everything behind it waits too,
            // so the order holds. A queued down, up, down of one button takes three frames, and a
            // fast click is seen both as down and as up.
            if (changed.count(key)) break;
            changed.insert(key);
        }
        s.queue.pop_front();
        Apply(r);
    }
}

// Translates an SDL event into the queue without touching the current state; its effect shows
// after a later NewFrame. Event types not listed are ignored.
void Input::HandleEvent(const SDL_Event& e) {
    State& s = S();
    const float w = float(Screen::width()), h = float(Screen::height());
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;  // a copy of a touch we already see
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            if (button < 0) return;
            s.queue.push_back({e.type == SDL_MOUSEBUTTONDOWN ? RawKind::ButtonDown : RawKind::ButtonUp, button, 0,
                               FromWindow(float(e.button.x), float(e.button.y))});
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            s.queue.push_back({RawKind::MouseMove, 0, 0, FromWindow(float(e.motion.x), float(e.motion.y))});
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            RawKind kind = e.type == SDL_FINGERDOWN   ? RawKind::FingerDown
                           : e.type == SDL_FINGERUP   ? RawKind::FingerUp
                                                      : RawKind::FingerMove;
            // SDL gives finger positions as fractions of the window, with y downward. On a 1280 x
            // 720 screen, (0.5, 0.25) becomes (640, 540).
            s.queue.push_back({kind, 0, int64_t(e.tfinger.fingerId), {e.tfinger.x * w, h - e.tfinger.y * h}});
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is skipped, so holding a key queues a single down.
            if (e.key.repeat) return;
            KeyCode k = FromSdl(e.key.keysym.sym);
            if (k == KeyCode::None) return;
            s.queue.push_back({e.type == SDL_KEYDOWN ? RawKind::KeyDown : RawKind::KeyUp, int(k), 0, {}, {}});
            return;
        }
        case SDL_MOUSEWHEEL: {
            // SDL reports reversed signs when the system flips the wheel direction; multiplying by
            // -1 gives the same sign on both settings.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            s.queue.push_back({RawKind::Scroll, 0, 0, {float(e.wheel.x) * flip, float(e.wheel.y) * flip}});
            return;
        }
        case SDL_TEXTINPUT: s.queue.push_back({RawKind::Text, 0, 0, {}, e.text.text}); return;
        default: return;
    }
}

// Injected input joins the same queue as real events and follows the same rule of one change per
// button, finger or key in a frame.
void Input::InjectKey(KeyCode key, bool down) {
    S().queue.push_back({down ? RawKind::KeyDown : RawKind::KeyUp, int(key), 0, {}, {}});
}
void Input::InjectText(std::string_view utf8) { S().queue.push_back({RawKind::Text, 0, 0, {}, std::string(utf8)}); }

void Input::InjectScroll(Vector2 steps) { S().queue.push_back({RawKind::Scroll, 0, 0, steps}); }

// Positions are taken as screen coordinates with y upward; the window conversion in HandleEvent
// isn't applied.
void Input::InjectDown(Vector2 screen, int button) { S().queue.push_back({RawKind::ButtonDown, button, 0, screen}); }
void Input::InjectMove(Vector2 screen) { S().queue.push_back({RawKind::MouseMove, 0, 0, screen}); }
void Input::InjectUp(Vector2 screen, int button) { S().queue.push_back({RawKind::ButtonUp, button, 0, screen}); }

// Moved and Stationary both queue a finger move; at an unchanged position MoveTouch ignores it.
void Input::InjectTouch(int64_t finger, TouchPhase phase, Vector2 screen) {
    RawKind kind = phase == TouchPhase::Began      ? RawKind::FingerDown
                   : phase == TouchPhase::Ended    ? RawKind::FingerUp
                   : phase == TouchPhase::Canceled ? RawKind::FingerCancel
                                                   : RawKind::FingerMove;
    S().queue.push_back({kind, 0, finger, screen});
}

// Drops waiting events as well as held buttons, keys and touches, so no up edge follows for what
// was held.
void Input::Reset() { S() = State{}; }

Vector3 Input::pointerWorldPosition() {
    const Vector3 s = mousePosition();
    const Camera* cam = Camera::main();
    // Without a main camera the screen position is returned unchanged.
    return cam ? cam->ScreenToWorldPoint({s.x, s.y, 0}) : s;
}

}  // namespace engine
