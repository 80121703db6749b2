// Fish in the tank scene: they rest, wander at their species' speed, head for the nearest pellet,
// eat what they touch, stay on a breeding partner's leash, face the way they swim, stay inside
// the view, and a tap opens the fish panel.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Fish/Move.h"
#include "game/Tanks/TankView.h"
#include "game/UI/HideUIBehaviour.h"
#include "TankTestWorld.h"

using tanktest::TankFixture;

namespace {

// Checks Move on real fish by placing fish, pellets and partners at known points, stepping a set
// number of frames and reading direction, speed and position back. Tests that need a steady
// situation set decisionTimeCount to 100, so no new wandering decision replaces the direction
// given by hand, or disable Move on the fish that has to stay put. The last test replaces the fish
// panel's hooks with local functions to see which taps get through.
class FishMovementTest : public TankFixture {
protected:
    Move& MoveOf(const std::string& uid) { return *FishObject(uid)->GetComponent<Move>(); }
    // Only x and y of the point are used. The new pellet is taken to be the last live one in the
    // "Food" group, and the pointer is good only until that pellet is eaten or destroyed.
    engine::GameObject* Pellet(engine::Vector3 at) {
        auto* food = FishFoodBehaviour::Instance();
        food->SpawnSingleFoodParticle(at.x, at.y, Group("Food"));
        return Live("Food").back();
    }
};

TEST_F(FishMovementTest, AFreshFishRestsThenWanders) {
    const std::string uid = AddFish("HerringRedDarkfins");
    Loaded();
    Move& m = MoveOf(uid);
    EXPECT_FLOAT_EQ(m.originalMoveSpeed, 0.5f);
    // The first decision comes at some moment within four seconds, so the five seconds stepped
    // below are sure to contain it.
    EXPECT_GE(m.decisionTimeCount, 0.0f);
    EXPECT_LE(m.decisionTimeCount, 4.0f);
    // A lone shoaler wanders like any fish once its first decision comes.
    StepSeconds(5);
    EXPECT_GT(m.moveDirection.SqrMagnitude(), 0.0f);
}

TEST_F(FishMovementTest, FishHeadForTheNearestPelletAndSpeedUp) {
    const std::string uid = AddFish("KoiRedLightbody");
    Loaded();
    engine::Transform* t = FishObject(uid)->transform();
    t->SetPosition(engine::Vector3(0, 0, 0.7f));
    // The farther pellet is added first, so heading for whichever came first would fail. It lies
    // about 4.3 away in x and y (the root of 12.25 + 6.25), against 2.5 for the near one.
    Pellet({3.5f, 2.5f, 0});
    engine::GameObject* near = Pellet({-2.5f, 0, 0});
    Step(30);
    Move& m = MoveOf(uid);
    // Worked out after the steps, from where the fish is now; a dot product near 1 means that it
    // swims straight at the pellet.
    const engine::Vector3 toNear = (near->transform()->position() - t->position()).Normalized();
    EXPECT_NEAR(engine::Vector3::Dot(m.moveDirection, toNear), 1.0f, 0.05f)
        << m.moveDirection.x << "," << m.moveDirection.y << "," << m.moveDirection.z << " to " << toNear.x << "," << toNear.y << "," << toNear.z << " food " << Live("Food").size();
    EXPECT_GT(m.moveSpeed, m.originalMoveSpeed);
    // Food raises the speed to one and a half times the species' own at most, so 0.5 could become
    // 0.75; the small extra absorbs rounding.
    EXPECT_LE(m.moveSpeed, 1.5f * m.originalMoveSpeed + 1e-5f);
    // Once the food is gone the speed eases back.
    for (engine::GameObject* p : Live("Food")) engine::Destroy(p);
    StepSeconds(6);
    EXPECT_NEAR(m.moveSpeed, m.originalMoveSpeed, 0.01f);
}

TEST_F(FishMovementTest, AFishEatsThePelletItTouches) {
    const std::string uid = AddFish("KoiRedLightbody");
    Loaded();
    const engine::Vector3 p = FishObject(uid)->transform()->position();
    // Placed on the fish itself, so they touch without any swimming.
    Pellet(p);
    Step(2);
    EXPECT_TRUE(Live("Food").empty());
    EXPECT_EQ(Played("eat"), 1);
    // The last sound in the history is the bite, and it is played quietly.
    EXPECT_FLOAT_EQ(Sounds().history().back().volume, 0.3f);
}

TEST_F(FishMovementTest, FedFishEatThePelletsTheyReach) {
    for (int i = 0; i < 8; ++i) AddFish(i % 2 ? "HerringRedDarkfins" : "DiscusBlueStriped");
    player->Coins = 20;
    Loaded();
    TapUi("SpawnFood");
    ASSERT_EQ(Live("Food").size(), 10u);
    // Pellets live 14 s at least: any pellet gone before then was eaten.
    StepSeconds(13.5f);
    EXPECT_GT(Played("eat"), 0);
    // The books must balance: three bites leave seven pellets. A pellet that vanished without a
    // bite, or a bite that removed none, would break the sum.
    EXPECT_EQ(static_cast<int>(Live("Food").size()), 10 - Played("eat"));
}

TEST_F(FishMovementTest, TheBreedingLeashPullsOnlyBeyondSeventyPercent) {
    const std::string a = AddFish("KoiRedLightbody");
    const std::string b = AddFish("KoiRedLightbody");
    Loaded();
    Move& m = MoveOf(a);
    engine::Transform* partner = FishObject(b)->transform();
    // The partner must not swim, or the distance under test would change.
    FishObject(b)->GetComponent<Move>()->SetEnabled(false);
    m.SetBreedingOn(partner);
    m.decisionTimeCount = 100;
    struct Case {
        float distance;
        bool pulled;
    };
    // 2.2 lies past the point where the leash starts to pull and 1.3 lies short of it, so the
    // threshold is somewhere between the two.
    for (Case c : {Case{2.2f, true}, Case{1.3f, false}}) {
        partner->SetPosition(engine::Vector3(c.distance, 0, 0.7f));
        // Set again for each case, because the step of the case before moved the fish.
        FishObject(a)->transform()->SetPosition(engine::Vector3(0, 0, 0.7f));
        // The fish heads straight up while its partner lies along x, so x alone tells the result:
        // close to 1 when pulled, exactly 0 when left alone.
        m.moveDirection = engine::Vector3(0, 1, 0.7f);
        Step();
        if (c.pulled) EXPECT_NEAR(m.moveDirection.x, 1, 0.02f) << c.distance;
        else EXPECT_FLOAT_EQ(m.moveDirection.x, 0) << c.distance;
    }
}

TEST_F(FishMovementTest, AFishPushedAgainstTheLeftEdgeKeepsFacingLeft) {
    const std::string uid = AddFish("KoiRedLightbody");
    Loaded();
    Move& m = MoveOf(uid);
    m.decisionTimeCount = 100;
    // Far outside the view, so the fish has to be brought back to the edge and is not merely
    // stopped there.
    FishObject(uid)->transform()->SetPosition(engine::Vector3(-50, 0, 0.7f));
    m.moveDirection = engine::Vector3(-1, 0, 0.7f);
    Step(3);
    auto* r = FishObject(uid)->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(r->flipX());
    // The sprite's edge, not its centre, rests on the border: with a half width of 8 and a sprite
    // half width of 0.5, x would be -7.5.
    EXPECT_FLOAT_EQ(FishObject(uid)->transform()->position().x, m.spriteHalfWidth - TankView::HalfWidth());
}

TEST_F(FishMovementTest, HeartsOverABreedingFishAreMadeOnceAndGoAway) {
    const std::string uid = AddFish("KoiRedLightbody");
    Loaded();
    Move& m = MoveOf(uid);
    m.ShowHearts(true);
    // The repeated call must find the hearts already there; a second set would make the child
    // count 2.
    m.ShowHearts(true);
    Step();
    ASSERT_TRUE(m.heartParticleSystem);
    EXPECT_EQ(FishObject(uid)->transform()->childCount(), 1);
    m.ShowHearts(false);
    // Hiding hearts that are already going must do no harm, and after the step neither the
    // reference nor the child is left.
    m.ShowHearts(false);
    Step();
    EXPECT_FALSE(m.heartParticleSystem);
    EXPECT_EQ(FishObject(uid)->transform()->childCount(), 0);
}

// Every shape of screen: a minute of play, pellets included, and no fish leaves the view.
TEST_F(FishMovementTest, FishStayInsideTheViewForAMinuteAtEveryScreenShape) {
    struct Shape {
        int w, h;
    };
    // A wide, an extra wide and an upright screen, so both the width and the height get to be the
    // tight side.
    for (Shape s : {Shape{1280, 720}, Shape{2560, 1080}, Shape{720, 1280}}) {
        Boot(s.w, s.h);
        const char* types[] = {"GoldfishRedStriped", "HerringRedDarkfins", "JellyBlueLightbody", "UniquePufferfish",
                               "AngelBlackStriped", "KoiRedLightbody", "DiscusBlueStriped", "OctopusBlackBugeyed"};
        for (int i = 0; i < 20; ++i) AddFish(types[i % 8]);
        player->Coins = 100;
        Loaded();
        const float hw = TankView::HalfWidth(), hh = TankView::HalfHeight();
        int worst = 0;
        // 3600 frames make the minute at 60 a second. Food drops at frame 600, ten seconds in, and
        // the bounds are looked at on every 15th frame, 240 times in all.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (frame == 600) TapUi("SpawnFood");
            Step();
            if (frame % 15) continue;
            for (engine::GameObject* f : Live("Fish")) {
                const engine::Bounds b = f->GetComponent<engine::SpriteRenderer>()->bounds();
                const bool inside = b.min().x >= -hw - 0.01f && b.max().x <= hw + 0.01f && b.min().y >= -hh - 0.01f &&
                                    b.max().y <= hh + 0.01f;
                // worst counts the breaches and is not a distance. Only the first five are
                // printed, so one stray fish does not flood the output, while the final check
                // still sees the full count.
                if (!inside && worst < 5)
                    ADD_FAILURE() << f->name() << " " << b.min().x << "," << b.min().y << " " << b.max().x << "," << b.max().y
                                  << " view " << hw << "x" << hh;
                worst += inside ? 0 : 1;
            }
        }
        EXPECT_EQ(worst, 0) << s.w << "x" << s.h;
    }
}

TEST_F(FishMovementTest, ATappedFishReachesTheFishPanel) {
    const std::string uid = AddFish("KoiRedLightbody");
    Loaded();
    std::vector<std::string> opened;
    bool open = false;
    float closedAt = -10;
    // The hooks capture the locals by reference, so changing open or closedAt below changes what
    // the next tap finds.
    FishInfo::panel().openFishInfo = [&](const std::string& id) { opened.push_back(id); };
    FishInfo::panel().infoPaneOpen = [&] { return open; };
    FishInfo::panel().lastCloseTime = [&] { return closedAt; };
    engine::GameObject* fish = FishObject(uid);
    fish->GetComponent<Move>()->SetEnabled(false);
    fish->transform()->SetPosition(engine::Vector3(0.5f, 0.5f, 0.7f));
    Step();
    // Taken after the step with the fish held still, so this one screen point serves for all the
    // taps.
    const engine::Vector2 at = ScreenOf(fish->transform()->position());

    TapAt(at);
    ASSERT_EQ(opened, std::vector<std::string>{uid});
    EXPECT_EQ(Played(Utility::FishSoundClip("KoiRedLightbody")), 1);

    open = true;  // the panel is open
    TapAt(at);
    open = false;
    // The tap that closes the panel may also land on a fish. A close at this very moment must
    // therefore block the opening, just as an open panel does.
    closedAt = engine::Time::time();  // just closed
    TapAt(at);
    EXPECT_EQ(opened.size(), 1u);

    // Put back to long ago, so the hidden interface is the only thing left that can refuse this
    // tap.
    closedAt = -10;
    HideUIBehaviour::Instance()->ToggleUI();  // interface hidden
    TapAt(at);
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
