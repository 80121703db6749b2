// Species behaviours on fish of the tank scene: shoals of one species gather with a leader,
// species do not mix, a jellyfish pulses inside the box, a pufferfish puffs 5 s in every 15.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Fish/Move.h"
#include "game/Fish/SpecialFishBehaviours/JellyBehaviour.h"
#include "game/Fish/SpecialFishBehaviours/PufferfishBehaviour.h"
#include "game/Fish/SpecialFishBehaviours/ShoalingBehaviour.h"
#include "TankTestWorld.h"

using tanktest::TankFixture;

namespace {

// Holds the species behaviours to timings and positions that can be checked on real fish objects.
// Each test registers its fish with AddFish, calls Loaded(), and only then asks for objects and
// components by uid. Where one behaviour has to be seen alone, the test switches off Move (and for
// the jelly the Animator too) and sets positions by hand, so nothing else shifts the fish between
// steps.
class FishBehavioursTest : public TankFixture {
protected:
    // Both lookups are dereferenced unchecked, so the uid must belong to a fish in the scene that
    // carries a T.
    template <class T>
    T& Of(const std::string& uid) {
        return *FishObject(uid)->GetComponent<T>();
    }
    // Takes each fish's distance to its nearest other and averages them, so a smaller value means
    // tighter company. Fish at x = 0, 1 and 3 have nearest distances 1, 1 and 2, giving 4/3. It
    // needs at least two uids: a single one keeps the 1e9 start value, and none divides zero by
    // zero.
    float MeanNearest(const std::vector<std::string>& uids) {
        float sum = 0;
        for (const auto& a : uids) {
            float best = 1e9f;
            for (const auto& b : uids)
                if (a != b)
                    best = std::min(best, engine::Vector2::Distance(FishObject(a)->transform()->position(),
                                                                    FishObject(b)->transform()->position()));
            sum += best;
        }
        return sum / static_cast<float>(uids.size());
    }
};

TEST_F(FishBehavioursTest, ShoalersOfOneSpeciesGatherAndOneLeads) {
    std::vector<std::string> herring;
    // Two colourings of herring alternate, three of each, so the shoal has to form by species and
    // not by exact type.
    for (int i = 0; i < 6; ++i) herring.push_back(AddFish(i % 2 ? "HerringRedDarkfins" : "HerringBlueLighttail"));
    Loaded();
    // Taken before any stepping, as the baseline that the gathered shoal must beat.
    const float before = MeanNearest(herring);
    int withMates = 0, leaders = 0;
    StepSeconds(40);
    for (const auto& uid : herring) {
        withMates += Of<ShoalingBehaviour>(uid).HasNearbyFish() ? 1 : 0;
        leaders += Of<ShoalingBehaviour>(uid).isLeader ? 1 : 0;
    }
    EXPECT_LT(MeanNearest(herring), before);
    // Four of six leaves room for a straggler or two, and at least one leader allows the group to
    // have split into several shoals.
    EXPECT_GE(withMates, 4);
    EXPECT_GE(leaders, 1);
}

TEST_F(FishBehavioursTest, OtherSpeciesAreNoShoalMatesAndALoneFishNeverLeads) {
    const std::string gold = AddFish("GoldfishRedStriped");
    const std::string discus = AddFish("DiscusBlueStriped");
    Loaded();
    FishObject(gold)->transform()->SetPosition(engine::Vector3(0, 0, 0.6f));
    FishObject(discus)->transform()->SetPosition(engine::Vector3(0.3f, 0, 0.6f));
    // Without Move both fish stay 0.3 apart. That is closer than the 0.5 at which two goldfish
    // hand over the lead below, so distance cannot be what keeps them from being mates.
    Of<Move>(gold).SetEnabled(false);
    Of<Move>(discus).SetEnabled(false);
    // Forced on first, so the check below shows the lead being dropped and not merely never taken.
    Of<ShoalingBehaviour>(gold).BecomeLeader();
    Step(2);
    EXPECT_FALSE(Of<ShoalingBehaviour>(gold).HasNearbyFish());
    EXPECT_FALSE(Of<ShoalingBehaviour>(gold).isLeader);
    EXPECT_FALSE(Of<ShoalingBehaviour>(discus).HasNearbyFish());
}

TEST_F(FishBehavioursTest, TheLeaderHandsOverAfterFiveSeconds) {
    const std::string a = AddFish("GoldfishRedStriped");
    const std::string b = AddFish("GoldfishBlueStriped");
    Loaded();
    for (const auto& uid : {a, b}) {
        Of<Move>(uid).SetEnabled(false);
        FishObject(uid)->transform()->SetPosition(engine::Vector3(uid == a ? 0.0f : 0.5f, 0, 0.6f));
    }
    Step();
    // The Step before may have given the lead to either fish, so both flags are set by hand and
    // the five seconds count from here.
    Of<ShoalingBehaviour>(a).BecomeLeader();
    Of<ShoalingBehaviour>(b).isLeader = false;
    // 4.9 s and then 0.2 s more bracket the handover: nothing has changed at 4.9 s, and both flags
    // have swapped by 5.1 s.
    StepSeconds(4.9f);
    EXPECT_TRUE(Of<ShoalingBehaviour>(a).isLeader);
    EXPECT_FALSE(Of<ShoalingBehaviour>(b).isLeader);
    StepSeconds(0.2f);
    EXPECT_FALSE(Of<ShoalingBehaviour>(a).isLeader);
    EXPECT_TRUE(Of<ShoalingBehaviour>(b).isLeader);
}

TEST_F(FishBehavioursTest, AJellyRisesOnItsRisingFrameAndIsHeldBelowTheTop) {
    const std::string uid = AddFish("JellyBlueLightbody");
    Loaded();
    JellyBehaviour& jelly = Of<JellyBehaviour>(uid);
    ASSERT_TRUE(jelly.isInitialized);
    // Move would shift the fish and the Animator would replace the sprite set by hand, and the
    // sprite is what decides between rising and sinking here.
    Of<Move>(uid).SetEnabled(false);
    FishObject(uid)->GetComponent<engine::Animator>()->SetEnabled(false);
    auto* r = FishObject(uid)->GetComponent<engine::SpriteRenderer>();
    engine::Transform* t = FishObject(uid)->transform();
    std::shared_ptr<engine::Sprite> rising, sinking;
    // The conditional picks which pointer receives the sprite: a name containing '1' goes to
    // rising, any other to sinking.
    for (const auto& s : jelly.sprites) (s->name().find('1') != std::string::npos ? rising : sinking) = s;
    ASSERT_TRUE(rising && sinking);

    r->SetSprite(rising);
    t->SetPosition(engine::Vector3(0, 0, 0.6f));
    Step(60);
    EXPECT_NEAR(t->position().y, 0.1f, 0.01f);
    // The highest place for the centre is half the box height less half the jelly's width; a box
    // 10 high and a jelly 1 wide would give 4.5.
    const float top = jelly.cameraBounds->size.y / 2 - jelly.width / 2;
    t->SetPosition(engine::Vector3(0, top - 0.0001f, 0.6f));
    Step(10);
    // Sixty steps rise about 0.1, so one step is roughly 0.0017 and would cross the 0.0001 left.
    // The move is dropped whole and y keeps its exact value.
    EXPECT_FLOAT_EQ(t->position().y, top - 0.0001f);  // refused, not clamped
    r->SetSprite(sinking);
    Step();
    EXPECT_LT(t->position().y, top - 0.0001f);
}

TEST_F(FishBehavioursTest, APufferfishPuffsForFiveSecondsEveryFifteen) {
    const std::string uid = AddFish("UniquePufferfish");
    Loaded();
    PufferfishBehaviour& puffer = Of<PufferfishBehaviour>(uid);
    auto* r = FishObject(uid)->GetComponent<engine::SpriteRenderer>();
    // The checks fall at 9.8, 10.2, 15.2 and 25.2 s: calm for ten seconds, puffed for five, calm
    // again, then puffed in the next round.
    StepSeconds(9.8f);
    EXPECT_FALSE(puffer.IsPuffed());
    StepSeconds(0.4f);
    EXPECT_TRUE(puffer.IsPuffed());
    EXPECT_EQ(r->sprite(), puffer.pufferfishPuffed);
    // The Animator is off while the puffed sprite shows and must be on again once the fish
    // deflates.
    EXPECT_FALSE(FishObject(uid)->GetComponent<engine::Animator>()->enabled());
    StepSeconds(5);
    EXPECT_FALSE(puffer.IsPuffed());
    EXPECT_TRUE(FishObject(uid)->GetComponent<engine::Animator>()->enabled());
    StepSeconds(10);
    EXPECT_TRUE(puffer.IsPuffed());
}

}  // namespace
