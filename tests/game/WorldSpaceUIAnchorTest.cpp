/*
 * Checks the world position that WorldSpaceUIAnchor gives a background, using a real camera, a
 * parent object and stepped frames. The anchor turns the camera view's bottom edge into the
 * parent's space, then adds half the scaled height and subtracts the offset. The test moves the
 * camera and turns the screen to see the position recomputed, then clears the background to see
 * the warning.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestHarness.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/WorldSpaceUIAnchor.h"

using namespace engine;

namespace {

TEST(WorldSpaceUIAnchorTest, BackgroundSitsOnTheViewsBottomEdgeLoweredByTheOffset) {
    TestHarness harness;
    Screen::SetSize(1280, 720);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->SetOrthographicSize(5);
    cam->transform()->SetPosition({0, 2, -10});

    GameObject* parent = GameObject::Create("World UI");
    parent->transform()->SetPosition({0, 1, 0});
    GameObject* bg = GameObject::Create("Background", parent->transform());
    bg->AddComponent<RectTransform>()->SetSizeDelta({20, 4});
    bg->transform()->SetLocalScale({1, 0.5f, 1});

    auto* anchor = GameObject::Create("Anchor")->AddComponent<WorldSpaceUIAnchor>();
    anchor->background = bg;
    anchor->offset = 1;
    harness.StepFrames(1);
    // View bottom at world y = 2 - 5 = -3, i.e. -4 in the parent; + 4 * 0.5 * 0.5 - 1.
    EXPECT_NEAR(bg->transform()->localPosition().y, -4.0f, 1e-4f);

    // The bottom edge is now 0 - 5 = -5, or -6 under the parent at y = 1; half the height adds 1
    // and the offset takes it away.
    cam->transform()->SetPosition({0, 0, -10});
    Screen::SetSize(720, 1280);  // turned: re-anchored on the next update
    harness.StepFrames(1);
    EXPECT_NEAR(bg->transform()->localPosition().y, -6.0f, 1e-4f);

    LogCapture log;
    anchor->background = nullptr;
    anchor->UpdatePosition();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ZOK: Missing required components"));
    Screen::SetSize(1280, 720);
}

}  // namespace
