// The fish panel's actions in the real tank scene, tapped on its second page: which buttons are
// dimmed, what each refusal says (leaving the fish and the coins as they were), where the actions
// that go ahead lead, and the play action's way to the minigames.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Core/ProgressionServices.h"
#include "tests/game/FishPanelTestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using tanktest::HoursAgo;

// What a case puts in the tank before it is built: the fish (the first is the one opened), the
// breeding pair by index, whether a second tank exists and whether the player is logged in.
struct TankCase {
    // Printed with a failed check, to tell which arrangement was in the tank.
    const char* name;
    // The order matters, because pair and open refer to these fish by index.
    std::vector<const char*> fish;
    // Indices of the two breeding parents; nullopt means that nothing is breeding.
    std::optional<std::pair<int, int>> pair;
    bool twoTanks = false;
    bool loggedIn = false;
    // Index of the fish whose panel is opened. It is 0 except in kBystander, which opens fish 2,
    // the koi outside the pair.
    int open = 0;
};

const TankCase kLoneFish{"a lone koi in the only tank", {"KoiRedLightbody"}, std::nullopt, false, false, 0};
const TankCase kFreePair{"two koi, two tanks", {"KoiRedLightbody", "KoiBlueStriped"}, std::nullopt, true, true, 0};
const TankCase kParent{"a parent of the breeding pair",
                    {"KoiRedLightbody", "KoiBlueStriped", "KoiRedStriped"}, std::pair{0, 1}, true, true, 0};
const TankCase kBystander{"another koi while the pair breeds",
                       {"KoiRedLightbody", "KoiBlueStriped", "KoiRedStriped"}, std::pair{0, 1}, true, true, 2};
// Two pufferfish are in the tank, so a missing partner cannot be the reason for a refusal. A pair
// is breeding as well, which lets the refusal test show that being rare is reported ahead of that.
const TankCase kRareWhileBreeding{"a rare fish while a pair breeds",
                               {"UniquePufferfish", "UniquePufferfish", "KoiRedLightbody", "KoiBlueStriped"},
                               std::pair{2, 3}, true, true, 0};
// The same tank as kFreePair but without the login, so any difference between the two comes from
// the account alone.
const TankCase kGuest{"a guest with two koi", {"KoiRedLightbody", "KoiBlueStriped"}, std::nullopt, true, false, 0};

// Taps the panel's action buttons in tanks described by TankCase. Arrange turns a case into saved
// data, loads the scene and opens the panel on the page with the actions. The tests then read
// button opacity, the message shown, or what the replaced navigation and breeding hooks were
// given. The hooks are set after Arrange, because it boots a new world each time. The play tests
// follow the fish through its shrinking to the scene switch and allow for a chooser scene that may
// or may not be registered.
class FishPanelActionsTest : public tanktest::FishPanelFixture {
protected:
    // Builds the case's tank and opens the panel on its second page; returns the fish uids.
    std::vector<std::string> Arrange(const TankCase& s) {
        Boot(1280, 720);
        std::vector<std::string> uids;
        // The uids are needed first, since the breeding record names its parents by uid.
        for (const char* type : s.fish) uids.push_back(AddFish(type));
        // The added tank gets number 1, which is enough for moving a fish to be possible.
        if (s.twoTanks) player->OwnedTanks.insert_or_assign(1, Config::TankData("Seabed", "Second"));
        // The pair has been breeding for 0.1 h, which is six minutes. The record has to be in
        // place before Loaded(), like the fish and the tank.
        if (s.pair)
            player->BreedingData.insert_or_assign(
                0, Config::BreedingData(uids[static_cast<size_t>(s.pair->first)],
                                        uids[static_cast<size_t>(s.pair->second)], HoursAgo(0.1), std::nullopt, 50));
        if (s.loggedIn) {
            // The account service as a login left it; its start-up road is not run here.
            auto* auth = engine::GameObject::Create("Account")->AddComponent<PlayFabAuthManager>();
            // Only the flag set below matters to the panel, so the component itself does not need
            // to run.
            auth->SetEnabled(false);
            auth->isFullyAuthenticated = true;
        }
        Loaded();
        // Kept in the fixture, so a test can compare what it was handed with the fish on show.
        opened = uids[static_cast<size_t>(s.open)];
        Panel().OpenFishInfo(opened);
        StepSeconds(0.5f);
        TapUi("BtnNextInfo");
        return uids;
    }
    // Finds the button by name across the scene and uses the result unchecked, so it only works
    // while the panel has that button and an Image on it.
    float Alpha(const char* button) { return GameObject::Find(button)->GetComponent<engine::Image>()->color().a; }
    float IconAlpha(const char* button) {
        return GameObject::Find(button)->transform()->Find("Image")->gameObject()->GetComponent<engine::Image>()->color().a;
    }
    std::string opened;
};

TEST_F(FishPanelActionsTest, ButtonsAreDimmedWhenTheirActionWouldBeRefused) {
    // True means dimmed. A parent of the pair has all five dimmed, while a bystander loses only
    // breeding, because the tank's one pair is already taken.
    struct Case {
        const TankCase* setup;
        bool move, sell, breed, play, gift;  // dimmed
    };
    const Case cases[] = {
        {&kLoneFish, true, false, true, false, false},
        {&kFreePair, false, false, false, false, false},
        {&kParent, true, true, true, true, true},
        {&kBystander, false, false, true, false, false},
        {&kRareWhileBreeding, false, false, true, false, false},
        {&kGuest, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup->name);
        Arrange(*c.setup);
        // A button is either at the panel's dimmed opacity or fully opaque, with nothing in
        // between.
        auto expected = [](bool dimmed) { return dimmed ? FishInfoHandler::kDimmedAlpha : 1.0f; };
        EXPECT_FLOAT_EQ(Alpha("BtnMove"), expected(c.move));
        EXPECT_FLOAT_EQ(IconAlpha("BtnMove"), expected(c.move));
        EXPECT_FLOAT_EQ(Alpha("BtnBreed"), expected(c.breed));
        EXPECT_FLOAT_EQ(IconAlpha("BtnBreed"), expected(c.breed));
        EXPECT_FLOAT_EQ(Alpha("BtnPlay"), expected(c.play));
        EXPECT_FLOAT_EQ(Alpha("BtnGift"), expected(c.gift));
        EXPECT_FLOAT_EQ(Alpha("SellBtn"), expected(c.sell));
        // Everything on the sell button fades with it.
        EXPECT_FLOAT_EQ(Panel().textPrice->color().a, expected(c.sell));
        EXPECT_FLOAT_EQ(Panel().coinImg->color().a, expected(c.sell));
        // Dimming is only a look: the button has to stay interactable, or the messages checked in
        // the next test could never appear.
        EXPECT_TRUE(engine::GameObject::Find("BtnMove")->GetComponent<engine::Button>()->interactable())
            << "a dimmed button still takes the tap that tells why";
    }
}

// For a guest the gift button is not dimmed in the test above, yet the tap is refused here with
// the login message. Opacity alone does not tell whether an action will go ahead.
TEST_F(FishPanelActionsTest, ARefusedActionSaysWhyAndChangesNothing) {
    struct Case {
        const TankCase* setup;
        const char* button;
        const char* message;
    };
    const Case cases[] = {
        {&kLoneFish, "BtnMove", FishInfoHandler::kMoveOneTank},
        {&kLoneFish, "BtnBreed", FishInfoHandler::kBreedNoPartner},
        {&kParent, "SellBtn", FishInfoHandler::kSellBreeding},
        {&kParent, "BtnPlay", FishInfoHandler::kPlayBreeding},
        {&kParent, "BtnMove", FishInfoHandler::kMoveBreeding},
        {&kParent, "BtnBreed", FishInfoHandler::kBreedActive},
        {&kParent, "BtnGift", FishInfoHandler::kGiftBreeding},
        {&kBystander, "BtnBreed", FishInfoHandler::kBreedActive},
        {&kRareWhileBreeding, "BtnBreed", FishInfoHandler::kBreedRare},
        {&kGuest, "BtnGift", FishInfoHandler::kGiftLogin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setup->name) + " / " + c.button);
        const std::vector<std::string> uids = Arrange(*c.setup);
        std::string bred;
        // These hooks stand where the next screens would be. They only note that they were called,
        // and after a refusal none of them may have been.
        BreedingManager::Instance()->openBreeding = [&](const std::string& uid) { bred = uid; };
        bool moved = false, gifted = false;
        Navigation().moveFishToTank = [&](const std::string&) { moved = true; };
        Navigation().openGiftMode = [&](const std::string&) { gifted = true; };
        const size_t fish = player->OwnedFish.size();
        // Counted just before the tap, so the check asks for exactly one more error sound whatever
        // was played while the tank was set up.
        const int errors = Played("error");
        TapUi(c.button);
        EXPECT_EQ(MessageText(), c.message);
        EXPECT_EQ(Played("error"), errors + 1);
        EXPECT_TRUE(Panel().infoPaneOpen);
        EXPECT_EQ(player->OwnedFish.size(), fish);
        EXPECT_EQ(player->Coins, 0);
        EXPECT_EQ(bred, "");
        EXPECT_FALSE(moved);
        EXPECT_FALSE(gifted);
        // The play action stores the fish before it leaves, so a refused play must leave this
        // empty.
        EXPECT_FALSE(player->SelectedMiniGameFishUID.has_value());
        CloseMessage();
        EXPECT_TRUE(Panel().infoPaneOpen) << "closing the message leaves the panel up";
        // A message that still held the taps after closing would leave the panel stuck open here.
        TapOutside();
        EXPECT_FALSE(Panel().infoPaneOpen) << "and taps outside close it again";
    }
}

TEST_F(FishPanelActionsTest, BreedMoveAndGiftCloseThePanelAndHandTheFishOn) {
    // click2 tells whether the panel's own closing sound is expected; moving a fish closes the
    // panel without it.
    struct Case {
        const char* button;
        bool click2;  // the close's own sound
    };
    const Case cases[] = {{"BtnBreed", true}, {"BtnMove", false}, {"BtnGift", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Arrange(kFreePair);
        // The hooks append instead of assigning, so an action handed on twice, or to two screens,
        // makes a longer string and fails the comparison.
        std::string handed;
        BreedingManager::Instance()->openBreeding = [&](const std::string& uid) { handed += "breed:" + uid; };
        Navigation().moveFishToTank = [&](const std::string& uid) { handed += "move:" + uid; };
        Navigation().openGiftMode = [&](const std::string& uid) { handed += "gift:" + uid; };
        const int clicks = Played("click2");
        TapUi(c.button);
        EXPECT_FALSE(Panel().infoPaneOpen);
        // The names are compared as std::string because comparing two character pointers would
        // compare addresses, not text.
        const std::string kind = c.button == std::string("BtnBreed") ? "breed:" : c.button == std::string("BtnMove") ? "move:" : "gift:";
        EXPECT_EQ(handed, kind + opened);
        EXPECT_EQ(Played("click2"), clicks + (c.click2 ? 1 : 0));
        EXPECT_TRUE(player->OwnedFish.contains(opened)) << "the fish leaves only from the screen it was handed to";
    }
    // With no screen to hand it to yet, the panel just closes.
    Arrange(kFreePair);
    // Arrange has booted again, so the hooks from the loop are not in this world and the tap finds
    // none set.
    TapUi("BtnMove");
    EXPECT_FALSE(Panel().infoPaneOpen);
    EXPECT_TRUE(player->OwnedFish.contains(opened));
}

TEST_F(FishPanelActionsTest, PlayRemembersTheFishAndItsTankAndShrinksItOnTheWay) {
    // played is the stored time of the last play as text, and isFishPlayed the flag the minigames
    // are to find: 1 when the fish has played within the last three hours.
    struct Case {
        std::string played;
        int isFishPlayed;
    };
    // The limit is tried from both sides: three hours ago gives 0, and 2 h 59 min (2 + 59/60)
    // gives 1. A fish that never played and a time that cannot be read both count as not played.
    const Case cases[] = {
        {"", 0}, {HoursAgo(3), 0}, {HoursAgo(2.0 + 59.0 / 60.0), 1}, {"not a date", 0}, {HoursAgo(0.5), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.played);
        Boot(1280, 720);
        player->OwnedTanks.insert_or_assign(1, Config::TankData("Seabed", "Second"));
        const std::string uid = AddFish("KoiRedLightbody", 1, false, HoursAgo(1), c.played);
        Loaded();
        // With tank 1 on show, the stored tank number cannot pass by being a default 0.
        Tanks().SwitchTanks(1);  // the tank on show is the second
        Step();
        ASSERT_EQ(Tanks().currentTankNumber, 1);
        GameObject* fish = Still(uid, Vector3(-1, 0, 0.7f));
        // The scale before the shrink, needed to judge both the shrinking and the return to full
        // size.
        const Vector3 scale = fish->transform()->localScale();
        Panel().OpenFishInfo(uid);
        StepSeconds(0.5f);
        TapUi("BtnNextInfo");
        // Capturing starts right before the tap, so the counts below hold only what the play
        // action logs.
        engine::LogCapture log;
        const int moves = Played("MoveFish");
        TapUi("BtnPlay");
        Panel().GoToMiniGameWithFish(uid);  // the panel has closed: a second go does nothing more
        EXPECT_EQ(player->SelectedMiniGameFishUID, std::optional<std::string>(uid));
        // The fallback of -1 is neither 0 nor 1, so a key that was never written fails in each
        // case.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("IsFishPlayed", -1), c.isFishPlayed);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("LastTankNumber", -1), 1);
        EXPECT_EQ(Played("MoveFish"), moves + 1);
        EXPECT_FALSE(Panel().infoPaneOpen);
        StepSeconds(0.45f);
        // Sizes are compared without sign, so a mirrored fish with a negative scale would pass as
        // well.
        EXPECT_LT(std::abs(fish->transform()->localScale().x), std::abs(scale.x) * 0.6f) << "shrinking";
        EXPECT_EQ(log.Count("MiniGameSelect' is not available"), 0u) << "the switch waits for the shrink";
        // Together with the 0.45 s before, this makes 0.6 s, by which time the shrink has ended
        // and the switch has been tried.
        StepSeconds(0.15f);
        if (engine::SceneManager::IsRegistered(FishInfoHandler::kSceneMiniGameSelect)) {
            Step();
            EXPECT_EQ(engine::SceneManager::GetActiveScene().name, FishInfoHandler::kSceneMiniGameSelect);
            // The tank scene has been left, so the checks on the fish and its scale below no
            // longer apply.
            continue;
        }
        // No chooser scene yet: the switch is refused and the fish comes back.
        EXPECT_EQ(log.Count("MiniGameSelect' is not available"), 1u);
        StepSeconds(0.5f);
        EXPECT_NEAR(fish->transform()->localScale().x, scale.x, 1e-3f);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "TankScene");
    }
}

TEST_F(FishPanelActionsTest, PlayReachesTheSwitchEvenWhenTheFishObjectIsGone) {
    const std::string uid = AddFish("KoiRedLightbody");
    Loaded();
    Panel().OpenFishInfo(uid);
    StepSeconds(0.5f);
    TapUi("BtnNextInfo");
    // Only the object goes; the fish stays among the player's owned fish, so playing with it is
    // still allowed.
    engine::Destroy(FishObject(uid));
    // The destruction takes effect with this step, and the assertion below makes sure that the tap
    // really meets a missing object.
    Step();
    ASSERT_EQ(FishObject(uid), nullptr);
    engine::LogCapture log;
    TapUi("BtnPlay");
    EXPECT_EQ(player->SelectedMiniGameFishUID, std::optional<std::string>(uid));
    if (engine::SceneManager::IsRegistered(FishInfoHandler::kSceneMiniGameSelect)) {
        // The chooser came at once, in the tap's frame: the panel went with the tank scene.
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, FishInfoHandler::kSceneMiniGameSelect);
        return;
    }
    EXPECT_FALSE(Panel().infoPaneOpen);
    EXPECT_EQ(log.Count("MiniGameSelect' is not available"), 1u) << "the switch comes at once, with no shrink to wait for";
    // A further second shows that the refused switch is not tried again.
    StepSeconds(1);
    EXPECT_EQ(log.Count("MiniGameSelect' is not available"), 1u);
}

}  // namespace
