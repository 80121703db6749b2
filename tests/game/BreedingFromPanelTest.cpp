// The fish panel's breed action leads into the breeding window in the real tank scene, and once a
// pair breeds, its parents can be neither sold, moved, gifted nor played with.
#include <gtest/gtest.h>

#include "game/Backend/PlayFabAuthManager.h"
#include "game/Breeding/BreedingManager.h"
#include "game/Fish/FishInfoHandler.h"
#include "tests/game/FishPanelTestWorld.h"

namespace {

// Runs the fish panel and the breeding window together, since the locks under test depend on a
// record that the window writes and the panel reads.
class BreedingFromPanelTest : public tanktest::FishPanelFixture {
protected:
    // The action buttons are on the panel's next page, and the half second lets the panel finish
    // opening before the tap.
    void OpenActions(const std::string& uid) {
        Panel().OpenFishInfo(uid);
        StepSeconds(0.5f);
        TapUi("BtnNextInfo");
    }
};

TEST_F(BreedingFromPanelTest, TheBreedActionOpensTheWindowAndTheBredPairIsLocked) {
    // With a second tank there is somewhere to move a fish to, so a refused move comes from the
    // breeding and not from a lack of tanks.
    player->OwnedTanks.insert_or_assign(1, Config::TankData("Seabed", "Second"));
    auto* auth = engine::GameObject::Create("Account")->AddComponent<PlayFabAuthManager>();
    auth->SetEnabled(false);
    auth->isFullyAuthenticated = true;  // so gifting is refused for breeding, not for the login
    const std::string a = AddFish("KoiRedLightbody"), b = AddFish("KoiBlueStriped");
    const std::string other = AddFish("GoldfishRedStriped");
    Loaded();
    OpenActions(b);
    TapUi("BtnBreed");
    BreedingManager& breeding = *BreedingManager::Instance();
    ASSERT_TRUE(breeding.BreedingOpen());
    EXPECT_FALSE(Panel().infoPaneOpen);
    // Two, because the goldfish is of another species and is left out.
    ASSERT_EQ(breeding.Candidates().size(), 2u);
    EXPECT_EQ(breeding.Candidates()[breeding.Fish1Index()].first, b);
    TapUi("BtnStartBreeding");
    ASSERT_TRUE(player->BreedingData.contains(0));
    breeding.CloseBreeding();
    Step();

    struct Case {
        const char* button;
        const char* message;
    };
    const Case cases[] = {
        {"SellBtn", FishInfoHandler::kSellBreeding},   {"BtnMove", FishInfoHandler::kMoveBreeding},
        {"BtnGift", FishInfoHandler::kGiftBreeding},   {"BtnPlay", FishInfoHandler::kPlayBreeding},
        {"BtnBreed", FishInfoHandler::kBreedActive},
    };
    // Both parents are tried, so a lock that covered just the fish the window was opened on would
    // be caught.
    for (const std::string& parent : {a, b}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(parent + " / " + c.button);
            OpenActions(parent);
            const size_t fish = player->OwnedFish.size();
            TapUi(c.button);
            EXPECT_EQ(MessageText(), c.message);
            // The message alone isn't enough: the fish must still be owned, in its tank, not
            // picked for a game, and the breeding window must stay shut.
            EXPECT_EQ(player->OwnedFish.size(), fish);
            EXPECT_EQ(player->OwnedFish.get(parent)->TankNumber, 0);
            EXPECT_FALSE(player->SelectedMiniGameFishUID.has_value());
            EXPECT_FALSE(breeding.BreedingOpen());
            CloseMessage();
            // Closes the panel too, so the next row starts from a closed one.
            TapOutside();
            StepSeconds(0.5f);
        }
    }
    // A fish outside the pair still sells.
    OpenActions(other);
    EXPECT_TRUE(Panel().infoPaneOpen);
    EXPECT_FALSE(breeding.IsBreedingActive(other));
    EXPECT_TRUE(breeding.IsBreedingActive(a));
    // Asked without a uid, the answer covers the tank's breeding as a whole rather than one fish.
    EXPECT_TRUE(breeding.IsBreedingActive(std::nullopt));
}

}  // namespace
