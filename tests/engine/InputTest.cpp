// Pointer input: per-frame press/hold/release, the left button as the first finger, touches,
// SDL events and the event list the UI consumes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

// Input and Screen are static, so state would leak from test to test without the resets. The fixed
// 1280x720 size matters to the SDL test, whose expected positions depend on it.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(1280, 720);
    }
    void TearDown() override { Input::Reset(); }
    struct Frame {
        bool down, held, up;
        int touches;
    };
    // Takes button 0 and the touch count together, since the left button also appears as a touch
    // and the two must agree in each frame.
    static Frame Now() {
        return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                Input::touchCount()};
    }
    static void ExpectFrame(Frame want) {
        Frame got = Now();
        EXPECT_EQ(got.down, want.down);
        EXPECT_EQ(got.held, want.held);
        EXPECT_EQ(got.up, want.up);
        EXPECT_EQ(got.touches, want.touches);
    }
};

// Injected events wait in a queue and NewFrame applies them, so what is polled stays the same for
// a whole frame. The down and up flags last one frame each, while held lasts from the press until
// the release.
TEST_F(InputTest, PressHoldReleaseOverFrames) {
    Input::InjectDown({100, 200});
    ExpectFrame({false, false, false, 0});  // nothing changes until the next frame
    Input::NewFrame();
    ExpectFrame({true, true, false, 1});
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 200, 0}));
    EXPECT_TRUE(Input::anyPointerDown());
    Input::NewFrame();
    ExpectFrame({false, true, false, 1});
    EXPECT_FALSE(Input::anyPointerDown());
    Input::InjectUp({110, 190});
    Input::NewFrame();
    ExpectFrame({false, false, true, 1});  // the ended touch is still visible this frame
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::NewFrame();
    ExpectFrame({false, false, false, 0});
}

// Two clicks queued at once are played out over four frames, one button change in each, so code
// that polls once a frame sees every press and release. The fifth frame is idle.
TEST_F(InputTest, PressAndReleaseInOneFrameAreSplit) {
    Input::InjectDown({5, 5});
    Input::InjectUp({5, 5});
    Input::InjectDown({6, 6});
    Input::InjectUp({6, 6});
    const Frame want[] = {{true, true, false, 1},
                          {false, false, true, 1},
                          {true, true, false, 1},
                          {false, false, true, 1},
                          {false, false, false, 0}};
    for (const Frame& f : want) {
        Input::NewFrame();
        ExpectFrame(f);
    }
}

TEST_F(InputTest, HeldLeftButtonIsTheFirstFinger) {
    Input::InjectDown({10, 10});
    Input::NewFrame();
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    Input::InjectMove({30, 15});
    Input::NewFrame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, (Vector2{30, 15}));
    // The delta is taken from the position in the previous frame: 30 - 10 and 15 - 10.
    EXPECT_EQ(t.deltaPosition, (Vector2{20, 5}));
    // A frame without events turns the held finger to Stationary.
    Input::NewFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // Right button: a button, not a finger.
    Input::InjectDown({30, 15}, 1);
    Input::NewFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::touchCount(), 1);
    // Moving without the button changes the pointer position only.
    Input::InjectUp({30, 15});
    // The first frame shows the ended touch and the second removes it, so the move that follows is
    // made with no finger down.
    Input::NewFrame();
    Input::NewFrame();
    Input::InjectMove({50, 60});
    Input::NewFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), (Vector3{50, 60, 0}));
    // A move with neither a button nor a finger down is left out of the event list.
    EXPECT_TRUE(Input::pointerEvents().empty());
}

// Device ids such as 77 and 12 are mapped to small ids in order of arrival. Button 0 and the mouse
// position follow the primary finger, the one that holds id 0.
TEST_F(InputTest, FingersGetIdsAndTheFirstPressesButtonZero) {
    Input::InjectTouch(77, TouchPhase::Began, {100, 100});
    Input::InjectTouch(12, TouchPhase::Began, {300, 100});
    Input::NewFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 100, 0}));
    // The first finger lifts: button 0 releases; the second keeps its id.
    Input::InjectTouch(77, TouchPhase::Ended, {100, 100});
    Input::NewFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::NewFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A new finger takes the free id 0 and becomes the primary again.
    Input::InjectTouch(5, TouchPhase::Began, {200, 50});
    Input::NewFrame();
    // The new finger is second in the list but has id 0, so an index into the touches must not be
    // used as a finger id.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Began is also the phase of a default touch, so a caller has to check touchCount() before
    // trusting what GetTouch returns.
    EXPECT_EQ(Input::GetTouch(9).phase, TouchPhase::Began);  // out of range: a default touch
}

// The extremes, -1 and 0 are all valid device ids, so none of them can serve as a marker for the
// mouse or for an empty slot.
TEST_F(InputTest, AnyFingerIdWorksAlongsideTheMouse) {
    const int64_t ids[] = {INT64_MIN, INT64_MAX, -1, 0};
    for (int64_t id : ids) Input::InjectTouch(id, TouchPhase::Began, {10, 10});
    Input::InjectDown({20, 20}, 1);  // another button: no touch
    Input::NewFrame();
    EXPECT_EQ(Input::touchCount(), 4);
    for (int64_t id : ids) Input::InjectTouch(id, TouchPhase::Ended, {10, 10});
    Input::NewFrame();
    // A second frame is needed, as ended touches stay visible for one. Button 1 was never released
    // and must outlast the fingers.
    Input::NewFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
}

// SDL counts mouse rows from the top, so row 20 becomes 720 - 20 = 700. Finger positions are
// fractions of the view: 0.5 * 1280 = 640 and (1 - 0.25) * 720 = 540.
TEST_F(InputTest, SdlEventsUseScreenCoordinatesFromTheBottom) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 20;  // 20 rows from the top of a 720-row view
    Input::HandleEvent(e);
    SDL_Event copy = e;
    copy.button.which = SDL_TOUCH_MOUSEID;  // a mouse copy of a touch: ignored
    // A different button from the real press, so that the copy would show up as button 1 if it
    // were handled.
    copy.button.button = SDL_BUTTON_RIGHT;
    Input::HandleEvent(copy);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    Input::HandleEvent(finger);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    Input::HandleEvent(key);
    Input::NewFrame();
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 700, 0}));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{640, 540}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

// Both events belong to one frame and keep their order, since only a further button change has to
// wait for the next frame.
TEST_F(InputTest, EventListKeepsOrderAndUsedMarks) {
    Input::InjectDown({1, 1});
    Input::InjectMove({2, 2});
    Input::NewFrame();
    auto events = Input::pointerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, PointerEventType::Down);
    EXPECT_EQ(events[0].position, (Vector2{1, 1}));
    EXPECT_EQ(events[1].type, PointerEventType::Move);
    EXPECT_EQ(events[1].pointerId, 0);
    // The mark is visible through a second call, so the returned list refers to Input's own events
    // and not to a copy.
    events[0].used = true;
    EXPECT_TRUE(Input::pointerEvents()[0].used);
    Input::InjectUp({3, 3});
    Input::NewFrame();
    // The list is fetched again after NewFrame, because it describes one frame only and used marks
    // do not carry over to new events.
    events = Input::pointerEvents();
    ASSERT_EQ(events.size(), 2u);  // the last move, then the release
    EXPECT_EQ(events[1].type, PointerEventType::Up);
    EXPECT_FALSE(events[1].used);
    Input::NewFrame();
    EXPECT_TRUE(Input::pointerEvents().empty());
}

}  // namespace

namespace {

// A key pressed and released at once is split over two frames like a mouse button. Typed text is
// not held back: the pieces of one frame are joined in order, with the two-byte UTF-8 character
// kept whole, and the next frame starts empty.
TEST_F(InputTest, KeysAndTypedText) {
    Input::InjectKey(KeyCode::Backspace, true);
    Input::InjectText("h\xC3\xA9");
    Input::InjectText("!");
    Input::InjectKey(KeyCode::Backspace, false);  // released in the same frame: seen next frame
    Input::NewFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
    EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_EQ(Input::inputString(), "h\xC3\xA9!");
    Input::NewFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Backspace));
    EXPECT_FALSE(Input::GetKey(KeyCode::Backspace));
    EXPECT_EQ(Input::inputString(), "");

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    Input::HandleEvent(e);
    e.key.repeat = 1;  // auto-repeat is not a new press
    // The repeat uses another key, so a press wrongly taken from it could not hide behind Return.
    e.key.keysym.sym = SDLK_ESCAPE;
    Input::HandleEvent(e);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "abc");
    Input::HandleEvent(text);
    Input::NewFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "abc");
    // None reads as not held even in a frame where a real key is down.
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

}  // namespace
