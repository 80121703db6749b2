// Pointer routing: UI before the world, press owners, clicks, drags and blocking.
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Records every pointer event it gets, as "name:event".
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
public:
    // The log is borrowed, not owned. The tests keep it in a local variable, so no pointer event
    // may be delivered to this component once the test body has returned.
    explicit Probe(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { log_->push_back(name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { log_->push_back(name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { log_->push_back(name() + ":click"); }
    void OnBeginDrag(PointerEventData&) override { log_->push_back(name() + ":begindrag"); }
    void OnDrag(PointerEventData&) override { log_->push_back(name() + ":drag"); }
    void OnEndDrag(PointerEventData&) override { log_->push_back(name() + ":enddrag"); }

private:
    std::vector<std::string>* log_;
};

// Press and release only (what world objects such as fish implement).
class PressProbe : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // With no drag or click handler here, adding this probe beside a Button records its presses
    // without making the button a drag target, so a drag is left for a parent to take.
    explicit PressProbe(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { log_->push_back(name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { log_->push_back(name() + ":up"); }

private:
    std::vector<std::string>* log_;
};

using Log = std::vector<std::string>;

// Starts each test with a 40x20 button centred on the canvas. At 4 pixels a unit it covers screen
// x 560..720 and y 320..400, and the points used in the tests are chosen around that area.
class UiPointerTest : public UiFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, because it creates the engine and renderer that the
        // canvas and button are built in.
        UiFixture::SetUp();
        canvas = MakeCanvas();
        GameObject* go = MakeRect("Button", canvas, {0, 0}, {40, 20});
        go->AddComponent<Image>();
        button = go->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    GameObject* canvas = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(UiPointerTest, ClickIsPressAndReleaseOnTheButton) {
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    // 30 units right is screen x 760, past the button's right edge at 720.
    Tap(Screen({30, 0}));  // beside it
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, WindowOverAButtonTakesThePress) {
    Log log;
    // The window is a later sibling under the same canvas and its 100x60 rect covers the whole
    // button, so it is on top at the centre point.
    GameObject* window = MakeRect("Window", canvas, {0, 0}, {100, 60});
    window->AddComponent<Image>();
    window->AddComponent<Probe>(&log);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (Log{"Window:down", "Window:up", "Window:click"}));
}

TEST_F(UiPointerTest, ReleaseAfterDraggingOffGoesToThePressedObjectWithoutClick) {
    Log log;
    button->gameObject()->AddComponent<PressProbe>(&log);
    Input::InjectDown(Screen({0, 0}));
    Step();
    // 60 units right is screen x 880, well outside the button. The Step after each injection gives
    // press, move and release a frame of their own.
    Input::InjectMove(Screen({60, 0}));
    Step();
    Input::InjectUp(Screen({60, 0}));
    Step();
    // The up event follows the object that was pressed, not the one under the pointer, while the
    // click also needs the release to be over the button.
    EXPECT_EQ(log, (Log{"Button:down", "Button:up"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerTest, DragHandlerAboveTakesOverFromThePressedButton) {
    Log log;
    // A list that drags, holding the button (as a scroll view holds its rows).
    GameObject* list = MakeRect("List", canvas, {0, 0}, {100, 100});
    // The list has no Image of its own. It is reached as a parent of the pressed button, which has
    // no drag handler.
    list->AddComponent<Probe>(&log);
    button->transform()->SetParent(list->transform(), false);
    button->gameObject()->AddComponent<PressProbe>(&log);
    Input::InjectDown(Screen({0, 0}));
    Step();
    // 5 units is 20 pixels, enough to start a drag, yet still inside the button, whose half height
    // is 10 units. A missing click therefore comes from the drag and not from leaving the button.
    Input::InjectMove(Screen({0, 5}));
    Step();
    Input::InjectUp(Screen({0, 5}));
    Step();
    // The button hears its up before the list's begindrag: the press is taken from it when the
    // drag starts, and the real release brings it no second up.
    EXPECT_EQ(log, (Log{"Button:down", "Button:up", "List:begindrag", "List:drag", "List:enddrag"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerTest, InteractableAndCanvasGroupsGateClicksAndHits) {
    struct Case {
        const char* name;
        bool interactable;
        bool groupInteractable;
        bool groupBlocks;
        int clicks;
    };
    const Case cases[] = {
        {"plain", true, true, true, 1},
        {"button not interactable", false, true, true, 0},
        {"group not interactable", true, false, true, 0},
        {"group lets taps through", true, true, false, 0},
    };
    // The panel has no Image, so when its group stops blocking, nothing is left to hit at the
    // centre.
    GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {200, 150});
    auto* group = panel->AddComponent<CanvasGroup>();
    button->transform()->SetParent(panel->transform(), false);
    // The same button and group serve every case, so each round sets all three switches and the
    // count again and depends on nothing from the round before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        button->SetInteractable(c.interactable);
        group->interactable = c.groupInteractable;
        group->blocksRaycasts = c.groupBlocks;
        Tap(Screen({0, 0}));
        EXPECT_EQ(clicks, c.clicks);
        // A button that can't be clicked still counts as UI under the pointer. Of the three
        // switches, blocksRaycasts alone changes this answer.
        EXPECT_EQ(EventSystem::IsPointerOverGameObject(), c.groupBlocks);
    }
}

TEST_F(UiPointerTest, RemoveAllListenersKeepsTheScenesOwn) {
    int bound = 0;
    button->onClick.AddPersistentListener([&] { ++bound; });
    // This also drops the listener added in SetUp. Had it survived, the tap would leave clicks at
    // 11 instead of 10.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { clicks += 10; });
    Tap(Screen({0, 0}));
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(clicks, 10);
}

TEST_F(UiPointerTest, ColliderGetsPressAndReleaseUnlessUiCovers) {
    Log log;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    // The view is 2 * 5 = 10 units high, and 720 / 10 gives the 72 pixels.
    camGo->AddComponent<Camera>()->SetOrthographicSize(5);  // 72 px a unit at 720 high
    // The box spans the fish's position as well, yet the press has to reach the fish and the box
    // must not show up in the RaycastAll count below.
    camGo->AddComponent<BoxCollider2D>()->size = {100, 100};  // a swimming-area box: never tapped
    GameObject* fish = GameObject::Create("Fish");
    fish->transform()->SetPosition({-6, 0, 0});  // screen x 640 - 432 = 208: left of the button
    fish->AddComponent<BoxCollider2D>();
    fish->AddComponent<PressProbe>(&log);

    // Press on the fish, release far away: the release still goes to the fish.
    Input::InjectDown({208, 360});
    Step();
    // This point is far from the fish, so its up event can come only from its having been pressed.
    Input::InjectUp({1000, 100});
    Step();
    EXPECT_EQ(log, (Log{"Fish:down", "Fish:up"}));

    // A window over the fish blocks the world tap.
    log.clear();
    // 640 - 4 * 108 = 208 puts the window's centre on the fish. It is 160 pixels wide, x 128..288,
    // and so stays clear of the button.
    MakeRect("Window", canvas, {-108, 0}, {40, 40})->AddComponent<Image>();
    Tap({208, 360});
    EXPECT_TRUE(log.empty());
    // RaycastAll still lists the covered fish. The blocking comes from the window being the first
    // hit.
    EXPECT_EQ(EventSystem::RaycastAll({208, 360}).size(), 2u);  // the window, then the fish
}

// Enter and exit follow the mouse over UI, for the object under it and its parents.
class HoverProbe : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    explicit HoverProbe(Log* log) : log_(log) {}
    void OnPointerEnter(PointerEventData&) override { log_->push_back(name() + ":enter"); }
    void OnPointerExit(PointerEventData&) override { log_->push_back(name() + ":exit"); }

private:
    Log* log_;
};

TEST_F(UiPointerTest, HoverEntersAndExitsAlongTheParentChain) {
    Log log;
    // The panel spans canvas x 30..70 and the icon x 45..55, so 65 is over the panel alone and 50
    // is over both.
    GameObject* panel = MakeRect("Panel", canvas, {50, 0}, {40, 40});
    panel->AddComponent<Image>();
    panel->AddComponent<HoverProbe>(&log);
    GameObject* icon = MakeRect("Icon", panel, {0, 0}, {10, 10});
    icon->AddComponent<Image>();
    icon->AddComponent<HoverProbe>(&log);
    Input::InjectMove(Screen({65, 0}));  // the panel only
    Step();
    Input::InjectMove(Screen({50, 0}));  // the icon inside it: the panel stays entered
    Step();
    Input::InjectMove(Screen({0, 80}));  // nothing
    Step();
    // Moving onto the icon gives the panel neither an exit nor a second enter. On leaving both,
    // the child exits before its parent.
    EXPECT_EQ(log, (Log{"Panel:enter", "Icon:enter", "Icon:exit", "Panel:exit"}));
}

}  // namespace
