// The rod screen through the real fishing scene and pointer: the overview, browsing each kind with
// found parts first and unfound ones as silhouettes, buying with coins (refused without them,
// kept only by the next save), equipping, and the values every equipped part gives the fishing
// loop and the reel-in game when the screen closes; pictures in build/screenshots.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Core/Save/PlayerData.h"
#include "game/Fishing/FishingScoreUI.h"
#include "game/Fishing/ReelGame.h"
#include "game/Fishing/RodCustomiser.h"
#include "game/UI/CurrencyCounters.h"
#include "tests/game/FishingTestWorld.h"

namespace {

using engine::Color;
using engine::GameObject;
using Kind = RodCustomiser::SelectedComponent;

// A new game's rod parts: three owned and equipped, six found in the starting chests.
void GiveNewGameGear(Player& player) {
    // The gear is taken from a record built from the player with the flag set to true; the save
    // tests pass false when they want the player's own state.
    const PlayerData fresh(player, true);
    // The loop below only adds or overwrites entries, so gear the player already had would stay in
    // the list and change which parts count as found or owned.
    player.FishingGear.clear();
    for (const auto& pair : *fresh.fishingGearDataList) player.FishingGear.insert_or_assign(pair.Key, pair.Value);
    // The order is grip, blank, tackle; the tests read the grip back with std::get<0>.
    player.SetRodConfiguration("Makeshift Grip", "Makeshift Blank", "Basic Tackle");
}

// Fixture that works the rod screen by taps and reads back what it shows. Its ASSERT checks sit in
// void helpers, where a failed one returns from the helper alone: the calling test is marked as
// failed but goes on, so a later mismatch may only be the consequence of an earlier one.
class RodCustomiserTest : public fishtest::FishingFixture {
protected:
    void SetUp() override {
        FishingFixture::SetUp();
        // The scene's own reel-in game, so the rod's values have somewhere to go.
        FishingMinigame::RegisterWithFishingLoop();
        // The gear is written into the fixture's player, so this follows the base set-up. Tests
        // that want other gear change it after this point, mostly before they open the scene.
        GiveNewGameGear(*player);
    }

    // Looks the screen up at each call instead of keeping a pointer, so a new scene or a second
    // boot is picked up. The result is dereferenced unchecked, which makes an open fishing scene a
    // precondition of this helper and of those built on it.
    RodCustomiser& Rod() { return *RodCustomiser::Instance(); }
    FishingMinigame& Game() { return *FishingMinigame::Instance(); }

    void OpenScreen() {
        TapUi("BtnRod");
        ASSERT_TRUE(Rod().IsCustomizerActive());
    }
    // The shadow image takes the tap for its part. The kind's numeric value is the index into
    // `parts`, so reordering the enumerators would make these helpers tap and read the wrong part.
    void TapPart(Kind kind) { Tap(Rod().parts[static_cast<size_t>(kind)].shadow.Get()); }
    void TapNext() { Tap(Rod().btnNext.Get()); }
    // Browses the chosen kind to `part`, at most a lap.
    void BrowseTo(const std::string& part) {
        // The part is compared before each tap, so one already in view costs no tap. Ten taps
        // cover the largest kind, the nine blanks, and a misspelt name ends in the failed check
        // below instead of an endless loop.
        for (int i = 0; i < 10 && Rod().CurrentPart(Rod().selectedComponent()) != part; ++i) TapNext();
        ASSERT_EQ(Rod().CurrentPart(Rod().selectedComponent()), part);
    }
    void CloseScreen() {
        // The close button is hidden while one kind is being browsed, so the way out from there
        // goes through the overview first. From the overview this step is skipped.
        if (Rod().currentState() == RodCustomiser::CustomizerState::ComponentSelection) Tap(Rod().btnBack.Get());
        Tap(Rod().btnClose.Get());
        ASSERT_FALSE(Rod().IsCustomizerActive());
    }
    // Equips an owned `part` through the screen and closes it.
    void EquipAndClose(Kind kind, const std::string& part) {
        OpenScreen();
        TapPart(kind);
        BrowseTo(part);
        // A part that is already equipped shows the equipped panel in place of this button.
        // Skipping the tap then lets the same call be repeated for a part, which the table test
        // does to close the screen twice.
        if (Shown(Rod().btnEquip.Get())) Tap(Rod().btnEquip.Get());
        CloseScreen();
    }

    // A null pointer counts as not shown, so a missing button fails an expectation that it is
    // visible but satisfies one that it is hidden.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    std::string Title() { return Rod().titleText->text(); }
    std::string Description() { return Rod().descriptionText->text(); }
    std::string PictureOf(Kind kind) {
        const auto& sprite = Rod().parts[static_cast<size_t>(kind)].image->sprite();
        // A missing picture gives a readable name, so a comparison fails with a message instead of
        // a crash on a null sprite.
        return sprite ? sprite->name() : "<none>";
    }
    // The colour of the image and the alpha of the group are separate: an unfound part is
    // blackened through the first, a part out of focus is faded through the second.
    Color ColourOf(Kind kind) { return Rod().parts[static_cast<size_t>(kind)].image->color(); }
    float Dim(Kind kind) { return Rod().parts[static_cast<size_t>(kind)].group->alpha(); }
    // Used for screenshot names; whatever is neither grip nor blank falls through to tackle.
    static std::string KindFile(Kind kind) {
        return kind == Kind::Grip ? "grip" : kind == Kind::Blank ? "blank" : "tackle";
    }
};

// One long walk through the screen in which each step starts from the state the last one left.
// With the new game's gear three grips are found (Makeshift, Basic, Pro) and five are not, which
// is what the tap counts below rely on.
TEST_F(RodCustomiserTest, ANewPlayerSeesTheEquippedRodAndBrowsesFoundPartsFirst) {
    OpenArrived("river");
    OpenScreen();
    EXPECT_EQ(Title(), "TAP A PART OF THE ROD");
    // A count of exactly one also shows that opening the screen does not start the sound twice.
    EXPECT_EQ(Played("Vacuum - Adjust"), 1);
    EXPECT_EQ(PictureOf(Kind::Grip), "MakeshiftGrip_0");
    EXPECT_EQ(PictureOf(Kind::Blank), "MakeshiftBlank_0");
    EXPECT_EQ(PictureOf(Kind::Tackle), "BasicTackle_0");
    EXPECT_TRUE(Shown(Rod().btnClose.Get()));
    EXPECT_FALSE(Shown(Rod().btnBack.Get()));

    TapPart(Kind::Grip);
    EXPECT_EQ(Rod().currentState(), RodCustomiser::CustomizerState::ComponentSelection);
    EXPECT_EQ(Title(), "MAKESHIFT GRIP");
    EXPECT_EQ(Description(), "A bit of wood and string");
    EXPECT_TRUE(Shown(Rod().panelEquipped));
    EXPECT_FALSE(Shown(Rod().btnBuy.Get()));
    // While a kind is being browsed the screen can be left through the back button alone, which is
    // why CloseScreen may need two taps.
    EXPECT_FALSE(Shown(Rod().btnClose.Get()));
    EXPECT_FLOAT_EQ(Dim(Kind::Grip), 1);
    EXPECT_FLOAT_EQ(Dim(Kind::Blank), 0.3f);
    EXPECT_FLOAT_EQ(Dim(Kind::Tackle), 0.3f);
    // Tapping the dimmed parts does nothing while one is in focus.
    TapPart(Kind::Blank);
    EXPECT_EQ(Rod().selectedComponent(), Kind::Grip);

    // Found parts first, each group in table order; browsing wraps at both ends.
    const std::vector<std::string> grips = {"Makeshift Grip", "Basic Grip",  "Pro Grip",    "Speedy Grip",
                                            "Turbo Grip",     "Expert Grip", "Danger Grip", "Boost Grip"};
    // The kind is named in capitals here and in lower case near the end of the test; both
    // spellings have to give the same list.
    EXPECT_EQ(RodCustomiser::GetAllComponents("GRIP"), grips);
    TapNext();
    EXPECT_EQ(Title(), "BASIC GRIP");
    ASSERT_TRUE(Shown(Rod().btnBuy.Get()));
    EXPECT_TRUE(Rod().btnBuy->interactable());
    EXPECT_EQ(Rod().buyPriceText->text(), "20");
    EXPECT_FLOAT_EQ(Rod().buyGroup->alpha(), 1);
    TapNext();
    EXPECT_EQ(Title(), "PRO GRIP");
    // A price of 5000 is written out in full, while the 15k below is shortened, so the short form
    // starts somewhere between the two.
    EXPECT_EQ(Rod().buyPriceText->text(), "5000");
    TapNext();
    // Not found yet: a black silhouette with its price on a faded button that cannot be pressed.
    EXPECT_EQ(Title(), "???");
    EXPECT_EQ(Description(), "Find in chests!");
    EXPECT_EQ(PictureOf(Kind::Grip), "SpeedyGrip_0");
    EXPECT_EQ(ColourOf(Kind::Grip), Color(0, 0, 0, 0.8f));
    // The shadow is made fully transparent, leaving the black silhouette as the one visible shape
    // of the part.
    EXPECT_EQ(Rod().parts[0].shadow->color().a, 0);
    ASSERT_TRUE(Shown(Rod().btnBuy.Get()));
    EXPECT_FALSE(Rod().btnBuy->interactable());
    EXPECT_FLOAT_EQ(Rod().buyGroup->alpha(), 0.3f);
    EXPECT_EQ(Rod().buyPriceText->text(), "15k");
    EXPECT_FALSE(Shown(Rod().btnEquip.Get()));
    EXPECT_FALSE(Shown(Rod().panelEquipped));
    // 100000 coins are well above the 15k price, so if the tap buys nothing, lack of money cannot
    // be the reason. The chained assignment also keeps the amount for the comparison after the
    // tap.
    const int coins = player->Coins = 100000;
    Tap(Rod().btnBuy.Get());
    EXPECT_EQ(player->Coins, coins) << "an unfound part is not for sale";
    EXPECT_FALSE(player->FishingGear.contains("Speedy Grip"));
    // Speedy Grip is at index 3, so four taps pass 4, 5 and 6 and stop at 7, the last of the eight
    // grips. The next tap has to wrap to index 0, and the previous button then from 0 back to 7.
    for (int i = 0; i < 4; ++i) TapNext();
    EXPECT_EQ(Rod().CurrentPart(Kind::Grip), "Boost Grip");
    EXPECT_EQ(Rod().buyPriceText->text(), "40k");
    TapNext();
    EXPECT_EQ(Title(), "MAKESHIFT GRIP");
    // Leaving the silhouettes must restore the plain colour, because the same image object shows
    // both found and unfound parts.
    EXPECT_EQ(ColourOf(Kind::Grip), Color::White());
    Tap(Rod().btnPrev.Get());
    EXPECT_EQ(Rod().CurrentPart(Kind::Grip), "Boost Grip");
    // The previous button is the next one mirrored, and stays so through its press.
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Rod().btnPrev->transform()->localScale().x, -1);

    // Back: the equipped parts again, none dimmed; a part found in a chest meanwhile moves up.
    Tap(Rod().btnBack.Get());
    EXPECT_EQ(Rod().currentState(), RodCustomiser::CustomizerState::Overview);
    EXPECT_EQ(Title(), "TAP A PART OF THE ROD");
    EXPECT_EQ(PictureOf(Kind::Grip), "MakeshiftGrip_0");
    EXPECT_FLOAT_EQ(Dim(Kind::Blank), 1);
    player->UnlockFishingGear("Danger Grip");
    // Danger Grip is at index 6 in table order. Once found it follows the three grips found
    // earlier and stands before Speedy, Turbo and Expert, so its index becomes 3.
    EXPECT_EQ(RodCustomiser::GetAllComponents("grip")[3], "Danger Grip");
    CloseScreen();
    EXPECT_FALSE(Shown(Rod().rodCustomizerUI));
}

// Follows one purchase from refusal to the next start of the game: the price limit, equipping as a
// separate step, values applied on closing, and a save that happens on leaving the scene and not
// on buying.
TEST_F(RodCustomiserTest, ABoughtPartCostsItsCoinsOnceIsRefusedWithoutThemAndKeptByTheNextSave) {
    OpenArrived("river");
    // One coin short of the price of 20, the nearest amount that must be refused.
    player->Coins = 19;
    OpenScreen();
    TapPart(Kind::Grip);
    TapNext();
    // The sound may have played before, so the count is taken now and compared as a difference.
    const int errors = Played("error");
    Tap(Rod().btnBuy.Get());
    EXPECT_EQ(player->Coins, 19);
    EXPECT_FALSE(player->IsGearPurchased("Basic Grip"));
    EXPECT_EQ(Played("error"), errors + 1) << "the coins counter shakes";
    EXPECT_TRUE(Shown(Rod().btnBuy.Get()));

    // Exactly the price must be enough: 20 - 20 leaves 0, and the check below would show a second
    // charge as a negative balance.
    player->Coins = 20;
    Tap(Rod().btnBuy.Get());
    EXPECT_EQ(player->Coins, 0);
    EXPECT_TRUE(player->IsGearPurchased("Basic Grip"));
    EXPECT_FALSE(Shown(Rod().btnBuy.Get()));
    // Buying does not equip the part. The equip button takes the place of the buy button and needs
    // its own tap.
    ASSERT_TRUE(Shown(Rod().btnEquip.Get()));
    Tap(Rod().btnEquip.Get());
    EXPECT_TRUE(Shown(Rod().panelEquipped));
    EXPECT_EQ(Played("equip"), 1);
    EXPECT_EQ(std::get<0>(player->GetRodConfiguration()), "Basic Grip");
    // Equipped, but the game only sees it once the screen closes.
    EXPECT_FLOAT_EQ(Game().Acceleration, 100);
    CloseScreen();
    // Closing the screen hands the grip's values to the reel-in game: acceleration goes from 100
    // to 125 and top speed from 50 to 75.
    EXPECT_FLOAT_EQ(Game().Acceleration, 125);
    EXPECT_FLOAT_EQ(Game().MaxVelocity, 75);

    // Nothing saved yet: had the game ended here, the next start would not know of the purchase.
    std::shared_ptr<PlayerData> unsaved = SaveSystem::LoadLocalPlayer();
    // There may be no record at all at this point, which also means that nothing was saved. If
    // there is one, it must not contain the purchase yet.
    if (unsaved) {
        for (const auto& pair : *unsaved->fishingGearDataList) {
            if (pair.Key == "Basic Grip") {
                EXPECT_FALSE(pair.Value.IsPurchased);
            }
        }
    }
    // Leaving for the tank saves; the next start has the part owned and equipped, the coins spent.
    TapUi("BtnTank");
    // The scene change takes several steps, so the test waits up to five seconds for the tank
    // scene and reads the save only after that.
    ASSERT_TRUE(StepUntil([&] { return harness->engine().activeSceneName() == GameScenes::kTankScene; }, 5));
    // The record is read from the file and then given to the player after the second boot. The
    // closing checks therefore concern what was really written, not what was still in memory.
    std::shared_ptr<PlayerData> saved = SaveSystem::LoadLocalPlayer();
    ASSERT_NE(saved, nullptr);
    Boot(1280, 720);
    player->LoadPlayerData(saved);
    Step(2);
    EXPECT_TRUE(player->IsGearPurchased("Basic Grip"));
    EXPECT_EQ(std::get<0>(player->GetRodConfiguration()), "Basic Grip");
    EXPECT_EQ(player->Coins, 0);
}

// Every part's values after the screen closes, each group from its base: a part taken off leaves
// no trace, and closing again changes nothing.
TEST_F(RodCustomiserTest, EachEquippedPartSetsTheValuesItNames) {
    // The defaults are what the reel-in game and the fishing loop hold with Makeshift Grip, Basic
    // Blank and Basic Tackle equipped. A row states only where its part differs, and all other
    // fields are still compared, so a part that changes something it should not is caught as well.
    struct Values {
        float acceleration = 100, maxVelocity = 50;
        bool boost = false;
        float bounce = 0.8f, barSize = 1, up = 0.1f, down = 0.1f;
        bool ghostly = false;
        float chest = 0.1f, mineFactor = 1;
        bool weighted = false;
        float jumpMin = 20, jumpMax = 30, unique = 1, jelly = 1, angel = 1, biteWait = 10, scoreSpeed = 0.05f;
    };
    struct Case {
        const char* part;
        Kind kind;
        Values values;
    };
    // Builds a row from the defaults plus its changes. For Shiny Tackle the waits between fish
    // jumps are divided by 1.5: the minimum goes from 20 to about 13.3 and the maximum from 30 to
    // 20, while the other fields stay at their defaults.
    auto with = [](auto change) {
        Values v;
        change(v);
        return v;
    };
    const Case cases[] = {
        {"Makeshift Grip", Kind::Grip, Values{}},
        {"Basic Grip", Kind::Grip, with([](Values& v) { v.acceleration = 125, v.maxVelocity = 75; })},
        {"Pro Grip", Kind::Grip, with([](Values& v) { v.acceleration = 150, v.maxVelocity = 100; })},
        {"Speedy Grip", Kind::Grip, with([](Values& v) { v.acceleration = 175, v.maxVelocity = 125; })},
        {"Turbo Grip", Kind::Grip, with([](Values& v) { v.acceleration = 200, v.maxVelocity = 150; })},
        {"Expert Grip", Kind::Grip, with([](Values& v) { v.acceleration = 225, v.maxVelocity = 175; })},
        {"Danger Grip", Kind::Grip, with([](Values& v) { v.acceleration = 1000, v.maxVelocity = 400; })},
        {"Boost Grip", Kind::Grip, with([](Values& v) { v.acceleration = 150, v.maxVelocity = 100, v.boost = true; })},
        {"Makeshift Blank", Kind::Blank, with([](Values& v) { v.barSize = 0.95f; })},
        {"Basic Blank", Kind::Blank, Values{}},
        {"Sleek Blank", Kind::Blank, with([](Values& v) { v.up = 0.11f; })},
        {"Sturdy Blank", Kind::Blank, with([](Values& v) { v.bounce = 0; })},
        {"Risky Blank", Kind::Blank, with([](Values& v) { v.up = v.down = 0.12f; })},
        {"Oversize Blank", Kind::Blank, with([](Values& v) { v.barSize = 1.1f; })},
        {"Ghostly Blank", Kind::Blank, with([](Values& v) { v.ghostly = true; })},
        {"Safety Blank", Kind::Blank, with([](Values& v) { v.mineFactor = 1.5f; })},
        {"Lucky Blank", Kind::Blank, with([](Values& v) { v.chest = 0.15f; })},
        {"Basic Tackle", Kind::Tackle, Values{}},
        {"Enticing Tackle", Kind::Tackle, with([](Values& v) { v.biteWait = 5; })},
        {"Weighted Tackle", Kind::Tackle, with([](Values& v) { v.weighted = true; })},
        {"Shiny Tackle", Kind::Tackle, with([](Values& v) { v.jumpMin = 20 / 1.5f, v.jumpMax = 20; })},
        {"Specialty Tackle", Kind::Tackle, with([](Values& v) { v.unique = 1.5f; })},
        {"Jelly Tackle", Kind::Tackle, with([](Values& v) { v.jelly = 2; })},
        {"Angelfish Tackle", Kind::Tackle, with([](Values& v) { v.angel = 2; })},
        {"Crude Tackle", Kind::Tackle, with([](Values& v) { v.scoreSpeed = 0.025f; })},
    };
    // The 25 rows must match the size of the part table, so a part added to the table without a
    // row here fails the test.
    ASSERT_EQ(std::size(cases), Config::RodComponentDict().size());
    for (const auto& [name, row] : Config::RodComponentDict()) {
        (void)row;
        // With all parts owned, EquipAndClose finds the equip button for each one and no coins are
        // involved.
        player->PurchaseFishingGear(name);
    }
    OpenArrived("river");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        // This changes the player's configuration but not the running game, which still holds the
        // values of the previous row's part until the screen closes. The checks below thus fail if
        // closing builds on old values: after Danger Grip, the rows for blanks would still see
        // 1000 instead of 100. Basic Blank is the neutral choice, since Makeshift Blank shortens
        // the bar to 0.95.
        player->SetRodConfiguration("Makeshift Grip", "Basic Blank", "Basic Tackle");
        // The first close applies the part, the second repeats it with nothing changed. A factor
        // multiplied onto the current value would show here: 1.5 for Specialty Tackle would become
        // 2.25.
        for (int close = 0; close < 2; ++close) {
            EquipAndClose(c.kind, c.part);
            const Values& v = c.values;
            FishingMinigame& g = Game();
            EXPECT_FLOAT_EQ(g.Acceleration, v.acceleration);
            EXPECT_FLOAT_EQ(g.MaxVelocity, v.maxVelocity);
            EXPECT_EQ(g.BoostGripActive, v.boost);
            EXPECT_FLOAT_EQ(g.BounceMultiplier, v.bounce);
            EXPECT_FLOAT_EQ(g.PlayerBarSizeMultiplier, v.barSize);
            EXPECT_FLOAT_EQ(g.ProgressIncreaseRate, v.up);
            EXPECT_FLOAT_EQ(g.ProgressDecreaseRate, v.down);
            EXPECT_EQ(g.GhostlyBlankActive, v.ghostly);
            // No part in the table turns this on, so it has no column and must stay off
            // throughout.
            EXPECT_FALSE(g.SteadyBlankActive);
            EXPECT_FLOAT_EQ(g.ChestSpawnProbability(), v.chest);
            EXPECT_FLOAT_EQ(g.MineIntervalFactor, v.mineFactor);
            EXPECT_EQ(g.WeightedTackleActive, v.weighted);
            EXPECT_FLOAT_EQ(g.FishJumpMinWaitTime, v.jumpMin);
            EXPECT_FLOAT_EQ(g.FishJumpMaxWaitTime, v.jumpMax);
            EXPECT_FLOAT_EQ(g.ScoreIndicatorMoveSpeed(), v.scoreSpeed);
            // The catch multipliers and the bite wait belong to the fishing loop's manager; the
            // values above belong to the reel-in game. One close has to update both.
            EXPECT_FLOAT_EQ(Manager()->UniqueFishMultiplier(), v.unique);
            EXPECT_FLOAT_EQ(Manager()->JellyCatchMultiplier(), v.jelly);
            EXPECT_FLOAT_EQ(Manager()->AngelfishCatchMultiplier(), v.angel);
            EXPECT_FLOAT_EQ(Manager()->MaxBiteWaitTime(), v.biteWait);
        }
        // The character's rod shows the part's small picture.
        engine::SpriteRenderer* mini = c.kind == Kind::Grip    ? Rod().rodGrip.Get()
                                       : c.kind == Kind::Blank ? Rod().rodBlank.Get()
                                                               : Rod().rodTackle.Get();
        // Sprite names are the part name without spaces plus a suffix: "Speedy Grip" becomes
        // "SpeedyGrip_0".
        std::string expected = c.part;
        std::erase(expected, ' ');
        ASSERT_NE(mini->sprite(), nullptr);
        EXPECT_EQ(mini->sprite()->name(), expected + "_0");
    }
}

// What closing applies is the player's stored configuration, not the part last looked at.
TEST_F(RodCustomiserTest, ABrowsedPartThatIsNotEquippedIsNotApplied) {
    // The grip is owned, so the missing equip tap is the one thing that keeps it from being used.
    // Had browsing been enough, the acceleration would read 1000.
    player->PurchaseFishingGear("Danger Grip");
    OpenArrived("river");
    OpenScreen();
    TapPart(Kind::Grip);
    BrowseTo("Danger Grip");
    Tap(Rod().btnBack.Get());
    CloseScreen();
    EXPECT_FLOAT_EQ(Game().Acceleration, 100);
    EXPECT_EQ(std::get<0>(player->GetRodConfiguration()), "Makeshift Grip");
}

// The equipped rod as the scene opens: the values and the rod in the boat are the equipped
// parts' before the screen is ever opened, and the float of a cast is the equipped tackle.
TEST_F(RodCustomiserTest, TheSceneOpensWithTheEquippedRodsValuesAndPictures) {
    // Set before the scene opens, because this test is about what the scene takes from the player
    // at its start, without any visit to the rod screen.
    player->SetRodConfiguration("Danger Grip", "Lucky Blank", "Enticing Tackle");
    // The second argument is the longest bite wait, which the fixture writes after the scene has
    // started. It replaces the 5 seconds of Enticing Tackle, hence the 10 expected below.
    OpenArrived("river", 10);
    EXPECT_FLOAT_EQ(Game().Acceleration, 1000);
    EXPECT_FLOAT_EQ(Game().ChestSpawnProbability(), 0.15f);
    EXPECT_FLOAT_EQ(Manager()->MaxBiteWaitTime(), 10) << "the test set it after the start";
    EXPECT_EQ(Rod().rodGrip->sprite()->name(), "DangerGrip_0");
    EXPECT_EQ(Rod().rodBlank->sprite()->name(), "LuckyBlank_0");
    Cast();
    // Gives the cast time to create its float before the float is looked up by name.
    StepSeconds(1.2f);
    GameObject* tackle = GameObject::Find("Tackle(Clone)");
    ASSERT_NE(tackle, nullptr);
    EXPECT_EQ(tackle->GetComponent<engine::SpriteRenderer>()->sprite()->name(), "EnticingTackle_0");
}

// Rod part names come from the save: a name the table does not know never becomes a path.
TEST_F(RodCustomiserTest, SavedPartNamesTheTableDoesNotKnowShowNothingAndChangeNothing) {
    // The capture must exist before the scene opens, since the error it is checked for is logged
    // while the boat's rod is being set up.
    engine::LogCapture log;
    // Three ways to miss the table: a name with path steps in front, a known name behind a folder,
    // and a known name without its space. The last shows that a name must match exactly, even
    // though it resembles the picture's file name.
    player->SetRodConfiguration("../../Fish/Goldfish Grip", "Tackles/Basic Blank", "BasicTackle");
    OpenArrived("river");
    EXPECT_EQ(Rod().rodGrip->sprite(), nullptr);
    EXPECT_EQ(Rod().rodBlank->sprite(), nullptr);
    EXPECT_EQ(Rod().rodTackle->sprite(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invalid mini component name: ../../Fish/Goldfish Grip"));
    // An unknown grip changes neither bar value; the blank and tackle groups keep their bases.
    EXPECT_FLOAT_EQ(Game().Acceleration, ReelSettings().Acceleration);
    // The bar stays at 1 and not at Makeshift Blank's 0.95, so an unknown blank is not replaced by
    // the starting one.
    EXPECT_FLOAT_EQ(Game().PlayerBarSizeMultiplier, 1);
    Cast();
    StepSeconds(1.2f);
    GameObject* tackle = GameObject::Find("Tackle(Clone)");
    ASSERT_NE(tackle, nullptr);
    // The float itself is still created and the cast goes on; it merely has no picture.
    EXPECT_EQ(tackle->GetComponent<engine::SpriteRenderer>()->sprite(), nullptr);
    OpenScreen();
    EXPECT_EQ(Rod().parts[0].image->sprite(), nullptr);
}

// Takes pictures of the overview and of a found and an unfound part of each kind, in a wide, an
// extra wide and an upright window.
TEST_F(RodCustomiserTest, PicturesOfTheOverviewAndEachKindWithAnUnfoundPart) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2560, 1080}, std::pair{720, 1280}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        Reboot(w, h);
        // Each window size is a new game, so the registration and the gear from SetUp are repeated
        // after the reboot.
        FishingMinigame::RegisterWithFishingLoop();
        GiveNewGameGear(*player);
        player->Coins = 12345;
        player->hooks.counter = CurrencyCounters::Write;
        OpenArrived("river");
        OpenScreen();
        StepSeconds(1);
        Screenshot("rod_overview_" + size);
        // std::pair deduces its types by value, so the literals become plain character pointers.
        // That gives the three entries one common type, although the names differ in length.
        for (auto [kind, unfound] : {std::pair{Kind::Grip, "Speedy Grip"}, std::pair{Kind::Blank, "Sturdy Blank"},
                                     std::pair{Kind::Tackle, "Weighted Tackle"}}) {
            TapPart(kind);
            // One tap moves from the equipped part to its neighbour, so the picture shows a part
            // that is not the equipped one.
            TapNext();
            StepSeconds(0.6f);
            Screenshot("rod_" + KindFile(kind) + "_found_" + size);
            BrowseTo(unfound);
            StepSeconds(0.6f);
            EXPECT_EQ(Title(), "???");
            Screenshot("rod_" + KindFile(kind) + "_unfound_" + size);
            // The other kinds ignore taps while one is in focus, so the loop has to return to the
            // overview before it taps the next one.
            Tap(Rod().btnBack.Get());
            StepSeconds(0.6f);
        }
    }
}

}  // namespace
