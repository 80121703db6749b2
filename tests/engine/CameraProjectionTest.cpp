// Orthographic camera math: world, screen, viewport and device coordinates.
#include <gtest/gtest.h>

#include "engine/render/Projection.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

// Compares within a tolerance, as the conversions divide and multiply in float and need not return
// exact values.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST(CameraProjectionTest, WorldToScreenKnownPoints) {
    Projection p;  // at (0, 0, -10), size 5, 1280x720: 72 pixels per unit
    struct Case {
        Vector3 world, screen;
    };
    // Screen z is the distance in front of the camera, so world z = 1 seen from -10 gives 11. The
    // last point is one unit right of and below the centre, 640 + 72 and 360 - 72, with depth 0
    // because it lies in the camera's own plane.
    const Case cases[] = {
        {{0, 0, 0}, {640, 360, 10}},
        {{0, 5, 0}, {640, 720, 10}},                  // top edge: size is half the height
        {{-5 * 16.0f / 9.0f, -5, 1}, {0, 0, 11}},     // bottom-left corner, one unit farther
        {{1, -1, -10}, {712, 288, 0}},
    };
    EXPECT_FLOAT_EQ(p.pixelsPerUnit(), 72);
    // Each pair is checked in both directions, so a row must be exact as input and as result.
    for (const Case& c : cases) {
        ExpectNear(p.WorldToScreenPoint(c.world), c.screen);
        ExpectNear(p.ScreenToWorldPoint(c.screen), c.world);
    }
}

TEST(CameraProjectionTest, MovedAndZoomedCameraRoundTrips) {
    // A view 2 * 3.6875 = 7.375 units high over 590 pixels gives 80 pixels per unit, and 1000
    // pixels are then 12.5 units wide.
    Projection p;
    p.position = {3, -2, -10};
    p.size = 3.6875f;
    p.pixelWidth = 1000;
    p.pixelHeight = 590;
    for (Vector3 w : {Vector3{3, -2, 0}, Vector3{-4.5f, 7.25f, 0.5f}, Vector3{10, 0, 1}}) {
        ExpectNear(p.ScreenToWorldPoint(p.WorldToScreenPoint(w)), w);
        ExpectNear(p.ViewportToWorldPoint(p.WorldToViewportPoint(w)), w);
    }
    Rect v = p.worldView();
    EXPECT_NEAR(v.height, 7.375f, 1e-4f);
    EXPECT_NEAR(v.width, 7.375f * 1000 / 590, 1e-3f);
    EXPECT_NEAR(v.center().x, 3, 1e-4f);
}

TEST(CameraProjectionTest, ViewportPoints) {
    Projection p;
    p.position = {1, 2, -10};
    p.size = 3;
    p.pixelWidth = 1600;
    p.pixelHeight = 900;
    // (0.5, 0) at a depth: the bottom edge of the view, under the camera.
    ExpectNear(p.ViewportToWorldPoint({0.5f, 0, 10}), {1, 2 - 3, 0});
    // (1, 1) at the camera's own plane: the top-right corner.
    ExpectNear(p.ViewportToWorldPoint({1, 1, 0}), {1 + 3 * 16.0f / 9.0f, 5, -10});
    // Only x and y are scaled, 800 / 1600 and 225 / 900; the depth passes through unchanged.
    ExpectNear(p.ScreenToViewportPoint({800, 225, 4}), {0.5f, 0.25f, 4});
    ExpectNear(p.ViewportToScreenPoint({0.25f, 1, 0}), {400, 900, 0});
}

// Device y is the height minus screen y, so the same flip works both ways: 720 - 700 = 20 and 720
// - 20 = 700.
TEST(CameraProjectionTest, DeviceRowsCountDownFromTheTop) {
    Projection p;
    EXPECT_EQ(p.WorldToDevice({0, 5, 0}), (Vector2{640, 0}));
    EXPECT_EQ(p.WorldToDevice({0, -5, 0}), (Vector2{640, 720}));
    EXPECT_EQ(Projection::ScreenToDevice({10, 700}, 720), (Vector2{10, 20}));
    EXPECT_EQ(Projection::DeviceToScreen({10, 20}, 720), (Vector2{10, 700}));
}

TEST(CameraProjectionTest, DegenerateSizesStayFinite) {
    Projection p;
    p.size = 0;
    EXPECT_EQ(p.pixelsPerUnit(), 0);
    // With no scale to divide by, the point falls back to the camera's x and y, while depth still
    // counts: -10 + 10 = 0.
    Vector3 w = p.ScreenToWorldPoint({100, 100, 10});
    EXPECT_EQ(w, (Vector3{0, 0, 0}));
    p.size = 5;
    // A zero height gives aspect 1 and viewport y 0; x is still divided by the width of 1280.
    p.pixelHeight = 0;
    EXPECT_EQ(p.aspect(), 1.0f);
    ExpectNear(p.ScreenToViewportPoint({5, 5, 0}), {5.0f / 1280, 0, 0});
}

TEST(CameraScreenTest, SizeAndOrientation) {
    struct Case {
        int w, h;
        int wantW, wantH;
        ScreenOrientation orientation;
    };
    const Case cases[] = {{1280, 720, 1280, 720, ScreenOrientation::LandscapeLeft},
                          {600, 800, 600, 800, ScreenOrientation::Portrait},
                          {500, 500, 500, 500, ScreenOrientation::LandscapeLeft},
                          {0, -3, 1, 1, ScreenOrientation::LandscapeLeft}};
    // Sizes below 1 are raised to 1, and a square counts as landscape, so {0, -3} ends as a 1 x 1
    // landscape screen.
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        EXPECT_EQ(Screen::width(), c.wantW);
        EXPECT_EQ(Screen::height(), c.wantH);
        EXPECT_EQ(Screen::orientation(), c.orientation);
    }
    // The size is static state shared with other tests, so the usual one is put back.
    Screen::SetSize(1280, 720);
}

}  // namespace
