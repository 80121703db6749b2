/*
 * Checks how local position, rotation and scale combine into world values, how that is undone, and
 * how children are attached and ordered. A child's world position is its local one multiplied by
 * the parent's scale, turned by the parent's rotation and then moved by the parent's position. The
 * tests hold this against numbers worked out by hand, then run it backwards. Computed vectors go
 * through ExpectNear because float trigonometry seldom gives exact results.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/TestHarness.h"

using namespace engine;

namespace {

// Compares axis by axis, and adds the text to each failure so that the table row at fault can be
// told.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

struct Case {
    const char* what;
    Vector3 parentPos, parentEuler, parentScale;
    Vector3 childLocal;
    Vector3 expectWorld;
};

TEST(Transform, WorldPositionComposesParentsIncludingMirrors) {
    // In "scale then rotate", (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to
    // (5, 2, 0). In "mirror twice", the scale turns (2, 1, 0) into (-2, 1, 0) and the half turn
    // about y brings it back.
    const Case cases[] = {
        {"plain offset", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {2, 2, 3}},
        {"z rotation 90", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {"negative x scale", {0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, {2, 1, 0}, {-2, 1, 0}},
        {"y rotation 180 mirrors x", {0, 0, 0}, {0, 180, 0}, {1, 1, 1}, {2, 1, 0}, {-2, 1, 0}},
        {"scale then rotate", {5, 0, 0}, {0, 0, 90}, {2, 2, 1}, {1, 0, 0}, {5, 2, 0}},
        {"mirror twice is identity", {0, 0, 0}, {0, 180, 0}, {-1, 1, 1}, {2, 1, 0}, {2, 1, 0}},
    };
    TestHarness h;
    for (const Case& c : cases) {
        auto* parent = GameObject::Create("p");
        auto* child = GameObject::Create("c", parent->transform());
        // The parent changes after the child is attached, so the child's world position must
        // follow later changes.
        parent->transform()->SetPosition(c.parentPos);
        parent->transform()->SetLocalEulerAngles(c.parentEuler);
        parent->transform()->SetLocalScale(c.parentScale);
        child->transform()->SetLocalPosition(c.childLocal);
        ExpectNear(child->transform()->position(), c.expectWorld, c.what);
        // A child's own position, seen from its own space, is the origin whatever its parents do.
        ExpectNear(child->transform()->InverseTransformPoint(child->transform()->position()), {0, 0, 0}, c.what);
        // Setting the world position back lands on the same local one.
        child->transform()->SetPosition(c.expectWorld);
        ExpectNear(child->transform()->localPosition(), c.childLocal, c.what);
    }
}

TEST(Transform, EulerAnglesRoundTripAndLossyScaleKeepsSign) {
    TestHarness h;
    const Vector3 angles[] = {{0, 0, 0}, {0, 0, 90}, {0, 0, 270}, {0, 180, 0}, {30, 45, 60}, {0, 180, 45}};
    for (Vector3 a : angles) {
        Vector3 back = Quaternion::Euler(a).eulerAngles();
        Quaternion q1 = Quaternion::Euler(a), q2 = Quaternion::Euler(back);
        // One rotation has several sets of angles, for example (0, 180, 0) and (180, 0, 180), so
        // the rotations are compared and not the numbers.
        EXPECT_LT(Quaternion::Angle(q1, q2), 0.01f) << a.x << "," << a.y << "," << a.z;
    }
    auto* parent = GameObject::Create("p");
    parent->transform()->SetLocalScale({-1, 2, 1});
    auto* child = GameObject::Create("c", parent->transform());
    child->transform()->SetLocalScale({-1.2f, 1.2f, 1});
    // The scales multiply per axis with their signs: -1 * -1.2 = 1.2 and 2 * 1.2 = 2.4.
    ExpectNear(child->transform()->lossyScale(), {1.2f, 2.4f, 1}, "lossy");
}

TEST(Transform, SetParentKeepsWorldPlacementOrLocalOnRequest) {
    TestHarness h;
    auto* a = GameObject::Create("a");
    a->transform()->SetPosition({10, 0, 0});
    a->transform()->SetLocalScale({2, 2, 1});
    auto* item = GameObject::Create("item");
    item->transform()->SetPosition({12, 4, 0});
    // Keeping the world placement means a new local one: (12 - 10) / 2 = 1 and 4 / 2 = 2, with the
    // local scale halved to cancel the parent's.
    item->transform()->SetParent(a->transform(), true);
    ExpectNear(item->transform()->position(), {12, 4, 0}, "stays");
    ExpectNear(item->transform()->localPosition(), {1, 2, 0}, "stays local");
    ExpectNear(item->transform()->lossyScale(), {1, 1, 1}, "stays scale");
    auto* other = GameObject::Create("other");
    other->transform()->SetLocalPosition({3, 3, 0});
    // Here the local values are kept and the object moves: 10 + 3 * 2 = 16 and 0 + 3 * 2 = 6.
    other->transform()->SetParent(a->transform(), false);
    ExpectNear(other->transform()->localPosition(), {3, 3, 0}, "local kept");
    ExpectNear(other->transform()->position(), {16, 6, 0}, "local kept world");
    // A cycle is refused.
    LogCapture logs;
    Log::SetQuiet(true);
    // item already hangs under a, so this would close a loop. The call is refused with an error
    // and a stays a root.
    a->transform()->SetParent(item->transform());
    Log::SetQuiet(false);
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "own child"));
}

TEST(Transform, ChildrenKeepOrderAndSiblingIndexMovesThem) {
    TestHarness h;
    auto* bg = GameObject::Create("bg");
    for (const char* n : {"background", "sky", "clouds"}) GameObject::Create(n, bg->transform());
    // From background, sky, clouds this gives sky, background, clouds. The next call then moves
    // clouds to place 1, ahead of background.
    bg->transform()->Find("sky")->SetSiblingIndex(0);
    bg->transform()->Find("clouds")->SetSiblingIndex(1);
    std::vector<std::string> names;
    for (int i = 0; i < bg->transform()->childCount(); ++i) names.push_back(bg->transform()->GetChild(i)->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"sky", "clouds", "background"}));
    // With three children the valid indexes are 0 to 2, and those on either side give null.
    EXPECT_EQ(bg->transform()->GetChild(3), nullptr);
    EXPECT_EQ(bg->transform()->GetChild(-1), nullptr);
    EXPECT_EQ(bg->transform()->Find("background")->GetSiblingIndex(), 2);
}

}  // namespace
