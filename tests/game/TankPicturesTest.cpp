// Pictures of the living tank on the offscreen renderer, written to build/screenshots: a full
// tank at four screen shapes (a pufferfish puffed beside one that is not), pellets falling, and
// a new fish popping in.
#include <gtest/gtest.h>

#include "game/Fish/SpecialFishBehaviours/PufferfishBehaviour.h"
#include "TankTestWorld.h"

using tanktest::TankFixture;

namespace {

class TankPicturesTest : public TankFixture {
protected:
    // The showcase tank with a second pufferfish five seconds behind the first: 20 fish.
    void FullTank() {
        FillShowcase();
        Loaded();
        StepSeconds(5);
        player->AddAndPlaceFish("late-puffer", "Puff", 0, 1, "UniquePufferfish", false);
        StepSeconds(5.5f);
    }
};

TEST_F(TankPicturesTest, AFullTankAtFourScreenShapes) {
    struct Size {
        int w, h;
    };
    for (Size s : {Size{1280, 720}, Size{1920, 1080}, Size{2560, 1080}, Size{720, 1280}}) {
        Boot(s.w, s.h);
        FullTank();
        EXPECT_EQ(Live("Fish").size(), 20u);
        EXPECT_EQ(Live("Decorations").size(), 25u);
        int puffed = 0;
        for (auto* p : engine::FindObjectsOfType<PufferfishBehaviour>()) puffed += p->IsPuffed() ? 1 : 0;
        EXPECT_EQ(puffed, 1);
        Screenshot("tank_" + std::to_string(s.w) + "x" + std::to_string(s.h));
    }
}

TEST_F(TankPicturesTest, PelletsFallingAndANewFishPoppingIn) {
    FullTank();
    player->Coins = 20;
    TapUi("SpawnFood");
    StepSeconds(2.5f);
    EXPECT_FALSE(Live("Food").empty());
    Screenshot("tank_pellets_1280x720");
    player->AddAndPlaceFish("newcomer", "New", 0, 1, "ClownfishBlackDarkfins", true);
    StepSeconds(0.3f);
    const float scale = FishObject("newcomer")->transform()->localScale().x;
    EXPECT_GT(scale, 0.1f);
    EXPECT_LT(scale, 1.0f);
    Screenshot("tank_popin_1280x720");
}

}  // namespace
