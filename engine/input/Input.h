#pragma once
// Pointer input for one frame: the mouse and touches. The left mouse button is the first
// finger: while it is held it also reads as a touch with fingerId 0, and the first real
// finger presses mouse button 0. Positions are screen pixels from the bottom-left corner.
//
// Events (from SDL or injected by tests) queue up and take effect at the next NewFrame(), so
// state never changes during a frame. A press and its release queued for the same frame are
// split: the release waits for the next frame, so every press is seen as down, then up.
//
// The UI reads pointerEvents() (this frame's presses, drags and releases in order) and marks
// the ones it takes as used; world hit-testing skips used events.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

// The keys the game and the UI's text fields react to; typed characters arrive as text.
enum class KeyCode { None, Backspace, Tab, Return, Escape, Space, Delete, LeftArrow, RightArrow, UpArrow,
                     DownArrow, Home, End };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerEventType { Down, Move, Up };

struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    int pointerId = 0;  // 0 = left mouse button / first finger
    Vector2 position;   // screen pixels
    bool used = false;  // set by whoever consumed it (the UI before the world)
};

class Input {
public:
    // Mouse buttons: 0 left, 1 right, 2 middle.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    // The primary pointer (left button / first finger) in world space, through the main camera
    // (z at the camera's plane); the screen position when there is no camera.
    static Vector3 pointerWorldPosition();

    static int touchCount();
    // Touches in the order they began; an out-of-range index gives a default touch.
    static Touch GetTouch(int index);
    static bool anyPointerDown();  // some button or finger went down this frame

    static std::span<PointerEvent> pointerEvents();

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame (UTF-8), for focused text fields.
    static const std::string& inputString();
    // Mouse wheel steps this frame (y > 0: away from the user, which scrolls content up).
    static Vector2 mouseScrollDelta();

    // --- feeding input (the frame loop and tests) ---
    // Applies queued events; call once at the start of every frame.
    static void NewFrame();
    // Queues an SDL event; ignores kinds that are not input.
    static void HandleEvent(const SDL_Event& event);
    // Injected pointer actions in screen pixels (button 0 / finger 0 unless told otherwise).
    static void InjectDown(Vector2 screen, int button = 0);
    static void InjectMove(Vector2 screen);
    static void InjectUp(Vector2 screen, int button = 0);
    static void InjectTouch(int64_t finger, TouchPhase phase, Vector2 screen);
    static void InjectKey(KeyCode key, bool down);
    static void InjectText(std::string_view utf8);
    static void InjectScroll(Vector2 steps);
    // Forgets all state and queued events (between tests).
    static void Reset();
};

}  // namespace engine
