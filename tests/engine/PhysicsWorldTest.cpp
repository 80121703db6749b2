/*
 * Runs colliders, bodies and trigger handlers inside a live scene, from point, box and ray queries
 * to contact messages and motion. The query tests place objects and ask Physics2D at once, without
 * stepping a frame. The contact tests step frames instead, and ContactLog handlers write what they
 * hear into one shared log, whose exact order is then compared. That log outlives a single test,
 * so the fixture empties it before each one. Sorting layers and the time scale are also global,
 * and the tests that change them set them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/TestHarness.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerHandler2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Gives a box centred on the position; the default size reaches 0.5 to each side, which the
// distances worked out in the tests rely on. The object is returned so that callers can add
// further components.
GameObject* Box(const std::string& name, Vector3 at, Vector2 size = {1, 1}) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider2D>()->size = size;
    return go;
}

// Keeps the order of the query's result, so comparing names also checks the ordering.
std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->name());
    return out;
}

// Writes every contact it hears of into a shared log as "self<other" / "self>other".
std::vector<std::string>& Contacts() {
    static std::vector<std::string> log;
    return log;
}

class ContactLog : public Component, public TriggerHandler2D {
public:
    bool destroyOtherOnEnter = false;
    void OnTriggerEnter2D(Collider2D* other) override {
        // Logged before the destroy below, so the entry is written while the other object still
        // exists.
        Contacts().push_back(name() + "<" + other->name());
        if (destroyOtherOnEnter) Destroy(other->gameObject());
    }
    void OnTriggerExit2D(Collider2D* other) override { Contacts().push_back(name() + ">" + other->name()); }
};

class PhysicsWorld : public ::testing::Test {
protected:
    void SetUp() override { Contacts().clear(); }
    TestHarness h;
};

}  // namespace

TEST_F(PhysicsWorld, PointQueryFindsTheTopmostOfTwoOverlappingColliders) {
    // Each case makes "early" then "late", both covering the origin, and says which is on top.
    struct Look {
        // When false no renderer is added, so layer and order go unused; z still places the
        // object.
        bool sprite;
        const char* layer;
        int order;
        float z;
    };
    struct Case {
        const char* what;
        Look early, late;
        const char* top;
    };
    // Layer is compared first, then order, then depth, then age. Fish comes after Default in the
    // order set below, so order 0 in Fish beats order 9 in Default. With layer and order equal the
    // smaller z wins, 0.5 over 0.9, and a full tie goes to the newer collider.
    const Case cases[] = {
        {"no sprites: the newer", {false, "", 0, 0}, {false, "", 0, 0}, "late"},
        {"higher order in layer", {true, "Fish", 5, 0}, {true, "Fish", 1, 0}, "early"},
        {"later sorting layer", {true, "Fish", 0, 0}, {true, "Default", 9, 0}, "early"},
        {"nearer depth", {true, "Fish", 1, 0.5f}, {true, "Fish", 1, 0.9f}, "early"},
        {"equal looks: the newer", {true, "Fish", 1, 0.5f}, {true, "Fish", 1, 0.5f}, "late"},
        {"a sprite beats none", {true, "Default", 0, 0}, {false, "", 0, 0}, "early"},
    };
    // The layer order is global, so the present one is kept to be put back after the loop.
    const std::vector<std::string> layers = SortingLayers::order();
    SortingLayers::SetOrder({"Default", "Decorations", "Fish"});
    for (const auto& c : cases) {
        std::vector<GameObject*> made;
        for (auto [label, look] : {std::pair{"early", c.early}, std::pair{"late", c.late}}) {
            GameObject* go = Box(label, {0.2f, 0, look.z}, {2, 2});
            if (look.sprite) {
                auto* r = go->AddComponent<SpriteRenderer>();
                r->SetSortingLayerName(look.layer);
                r->SetSortingOrder(look.order);
            }
            made.push_back(go);
        }
        Collider2D* hit = Physics2D::OverlapPoint({0, 0});
        ASSERT_NE(hit, nullptr) << c.what;
        EXPECT_EQ(hit->name(), c.top) << c.what;
        auto all = Physics2D::OverlapPointAll({0, 0});
        ASSERT_EQ(all.size(), 2u) << c.what;
        EXPECT_EQ(all.front()->name(), c.top) << c.what;
        // The filter turns "early" away, so "late" must come back even in the rows where "early"
        // is on top.
        EXPECT_EQ(Physics2D::TopmostAt({0, 0}, [](const Collider2D& col) { return col.name() != std::string("early"); })->name(),
                  "late") << c.what;
        // Removed at once, since the next row expects exactly its own two colliders at the origin.
        for (auto* go : made) DestroyImmediate(go);
    }
    SortingLayers::SetOrder(layers);
}

TEST_F(PhysicsWorld, CollidersFollowTheirObjectsWorldTransformAndEnabledState) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({-2, 1, 1});  // mirrored and stretched
    auto* child = GameObject::Create("child", parent->transform());
    auto* box = child->AddComponent<BoxCollider2D>();
    // The offset goes through the parent's scale: 10 + (-2 * 1) = 8 for the centre, and the width
    // of 1 becomes 2, so the box spans x = 7 to 9.
    box->offset = {1, 0};
    box->size = {1, 1};
    auto* spinner = GameObject::Create("spinner");
    spinner->transform()->SetEulerAngles({0, 0, 90});
    auto* edge = spinner->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{0, 0}, {3, 0}});  // rotated to run up the y axis
    auto* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({0, -5, 0});
    ball->transform()->SetLocalScale({0.5f, 3, 1});
    ball->AddComponent<CircleCollider2D>()->radius = 1;  // radius 3 from the larger scale

    struct Probe {
        Vector2 p;
        const char* hit;  // nullptr: nothing
    };
    // The ball stays round under uneven scale: with radius 3 about (0, -5) it holds (1.5, -5),
    // which a width scaled by 0.5 would leave out.
    const Probe probes[] = {
        {{8, 0}, "child"},     // offset (1, 0) mirrored to the left and doubled
        {{12, 0}, nullptr},    // where it would be without the mirror
        {{7.1f, 0.4f}, "child"},
        {{0, 2}, "spinner"},   // on the rotated chain
        {{2, 0}, nullptr},     // where the chain was before turning
        {{0, -7.9f}, "ball"},
        {{1.5f, -5}, "ball"},
    };
    for (const auto& pr : probes) {
        Collider2D* c = Physics2D::OverlapPoint(pr.p);
        // "-" stands for no hit on both sides, so a missing collider compares as plain text.
        EXPECT_EQ(c ? c->name() : std::string("-"), pr.hit ? pr.hit : "-") << pr.p.x << "," << pr.p.y;
    }
    EXPECT_TRUE(box->OverlapPoint({8, 0}));
    // Extents are half sizes and stay positive although the x scale is negative.
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 8, 1e-4f);
    EXPECT_NEAR(b.extents.x, 1, 1e-4f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-4f);

    // Neither switching off the collider nor deactivating its parent needs a frame to pass before
    // queries notice.
    box->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({8, 0}), nullptr);
    EXPECT_FALSE(box->OverlapPoint({8, 0}));
    box->SetEnabled(true);
    parent->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({8, 0}), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({8, 0}), box);
}

TEST_F(PhysicsWorld, BoxQueriesListInCreationOrderAndRaysHitTheNearest) {
    Box("fish", {0, 0, 0});
    auto* pellet = GameObject::Create("pellet");
    pellet->transform()->SetPosition({1, 0, 0});
    auto* circle = pellet->AddComponent<CircleCollider2D>();
    circle->radius = 0.25f;
    circle->isTrigger = true;
    Box("decoration", {4, 0, 0});
    Box("camera", {0, 0, 0}, {40, 20});
    // The query box spans x = -1 to 2. It takes in the trigger pellet as well as the solid boxes,
    // while the decoration starts at 3.5.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0.5f, 0}, {3, 1})), (std::vector<std::string>{"fish", "pellet", "camera"}));
    // Turned by 45 degrees the unit box reaches 0.707 each way, x = 1.79 to 3.21, between the
    // pellet's edge at 1.25 and the decoration's at 3.5.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({2.5f, 0}, {1, 1}, 45)), (std::vector<std::string>{"camera"}));

    // The camera box encloses the start of every ray below and would be hit at distance 0.
    DestroyImmediate(GameObject::Find("camera"));
    RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "fish");
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    hit = Physics2D::Raycast({10, 0}, {-1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->name(), "decoration");
    // Fraction is the distance over the limit: from 10 to the right face at 4.5 is 5.5, out of 10.
    // The next ray, limited to 5, therefore falls short.
    EXPECT_NEAR(hit.fraction, 0.55f, 1e-5f);
    EXPECT_FALSE(Physics2D::Raycast({10, 0}, {-1, 0}, 5));
    EXPECT_FALSE(Physics2D::Raycast({0, 3}, {1, 0}));
    // The tap test of the bubble game: a ray with no direction is a point test.
    hit = Physics2D::Raycast({1.1f, 0.1f}, {0, 0}, 0.1f);
    // The point is about 0.14 from the pellet's centre, within its radius of 0.25, and outside the
    // fish, which ends at x = 0.5.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, circle);
    EXPECT_EQ(hit.transform(), pellet->transform());
}

TEST_F(PhysicsWorld, PolygonCrossingAPolylineRaisesOneEnterAndOneExit) {
    auto* wall = GameObject::Create("wall");
    wall->SetTag("CavernWall");
    auto* edge = wall->AddComponent<EdgeCollider2D>();
    std::vector<Vector2> zigzag;
    for (int i = 0; i < 20; ++i) zigzag.push_back({-10 + i * 1.0f, 2 + (i % 2) * 0.5f});
    edge->SetPoints(zigzag);
    wall->AddComponent<ContactLog>();

    auto* fish = GameObject::Create("fish");
    auto* poly = fish->AddComponent<PolygonCollider2D>();
    poly->SetPath(0, {{-0.6f, 0}, {0, -0.3f}, {0.6f, 0}, {0.2f, 0.1f}, {0, 0.4f}, {-0.2f, 0.1f}});
    poly->isTrigger = true;
    fish->AddComponent<ContactLog>();

    // Rise through the wall and out above it, a little each frame.
    for (int frame = 0; frame < 60; ++frame) {
        fish->transform()->SetPosition({0, 1 + frame * 0.05f, 0});
        h.StepFrames(1);
    }
    EXPECT_EQ(Contacts(), (std::vector<std::string>{"wall<fish", "fish<wall", "wall>fish", "fish>wall"}));
}

TEST_F(PhysicsWorld, ContactsEndWhenDisabledAndBeginAgainWhenReEnabled) {
    auto* wall = GameObject::Create("wall");
    wall->AddComponent<EdgeCollider2D>()->SetPoints({{-5, 0}, {5, 0}});
    auto* fish = Box("fish", {0, 0, 0});
    auto* col = fish->GetComponent<BoxCollider2D>();
    col->isTrigger = true;
    fish->AddComponent<ContactLog>();
    // A second log on the same object: if it were heard, the fish's entries would appear twice.
    auto* asleep = fish->AddComponent<ContactLog>();
    asleep->SetEnabled(false);  // disabled handlers hear nothing
    Box("solid", {0, 0, 0})->AddComponent<ContactLog>();  // two plain boxes never make contact...
    auto* buddy = Box("buddy", {0, 0, 0});
    buddy->AddComponent<ContactLog>();  // ...but a trigger with a plain box does

    h.StepFrames(2);
    EXPECT_EQ(Contacts(), (std::vector<std::string>{"fish<wall", "fish<solid", "solid<fish", "fish<buddy", "buddy<fish"}));
    Contacts().clear();
    col->SetEnabled(false);
    col->SetEnabled(true);  // off and on within one frame still makes a new contact
    h.StepFrames(1);
    // Five exits for the old contacts come first, then five enters for the new ones. The wall has
    // no log, so its pair adds one entry each way and the other two pairs add two.
    EXPECT_EQ(Contacts().size(), 10u);
    EXPECT_EQ(Contacts().front(), "fish>wall");
    EXPECT_EQ(Contacts().back(), "buddy<fish");
    Contacts().clear();
    // The handler itself stays enabled, so it still hears the exits its collider's disabling
    // causes.
    col->SetEnabled(false);
    h.StepFrames(2);
    EXPECT_EQ(Contacts(), (std::vector<std::string>{"fish>wall", "fish>solid", "solid>fish", "fish>buddy", "buddy>fish"}));
}

TEST_F(PhysicsWorld, AHandlerMayDestroyWhatItTouches) {
    // Two fish touch one pellet in the same frame; the first to hear of it eats it.
    auto* pellet = GameObject::Create("pellet");
    auto* circle = pellet->AddComponent<CircleCollider2D>();
    circle->isTrigger = true;
    pellet->AddComponent<ContactLog>();
    // Boxes at x = 0.3 reach from -0.2 to 0.8 and so cover the pellet's centre, whatever its
    // radius.
    for (const char* name : {"fishA", "fishB"}) Box(name, {0.3f, 0, 0})->AddComponent<ContactLog>()->destroyOtherOnEnter = true;
    // Turns false once the object is gone, which the plain pointer cannot show.
    Ref<GameObject> ref = pellet;
    h.StepFrames(3);
    EXPECT_FALSE(ref);
    ASSERT_FALSE(Contacts().empty());
    // Once eaten nobody hears of the pellet again, and the eaten pellet hears nothing more.
    EXPECT_EQ(Contacts(), (std::vector<std::string>{"pellet<fishA", "fishA<pellet"}));
}

TEST_F(PhysicsWorld, BodiesMoveByVelocityOnScaledTime) {
    auto* pellet = GameObject::Create("pellet");
    pellet->transform()->SetPosition({0, 0, 0.7f});
    auto* body = pellet->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->velocity = {0, -0.2f};
    // Keeps the default gravity scale and starts without a set velocity, so gravity alone speeds
    // it up.
    auto* faller = GameObject::Create("faller")->AddComponent<Rigidbody2D>();
    h.StepSeconds(1);
    Vector3 p = pellet->transform()->position();
    EXPECT_NEAR(p.y, -0.2f, 0.01f);
    EXPECT_FLOAT_EQ(p.z, 0.7f);
    EXPECT_LT(faller->velocity.y, -9.0f);
    // Frames still pass at scale 0 but no scaled time does, so the pellet must stay where it was.
    Time::SetTimeScale(0);
    h.StepSeconds(1);
    Time::SetTimeScale(1);
    EXPECT_NEAR(pellet->transform()->position().y, p.y, 1e-6f);
}
