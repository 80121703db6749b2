// Decorating through the real tank scene and pointer: decorator mode and the background
// switcher, the shop's tabs and pages, buying, moving and selling decorations with their effect
// on coins, the tank's limit and the save, and the shop's page layout on sets of decorations.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "TankTestWorld.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "game/Core/Save/PlayerData.h"
#include "game/Decorations/DecInfo.h"
#include "game/Decorations/DecoratorItemDrag.h"
#include "game/Decorations/DecoratorModeManager.h"
#include "game/Decorations/ShopBehaviour.h"
#include "game/Prefabs/PearlWindow.h"
#include "game/UI/PlayerBar.h"
#include "game/Tanks/TankView.h"
#include "StartupTestSupport.h"

using namespace engine;

namespace {

// Drives the decorating screens by pointer in a real tank scene and checks the result in three
// places: the player's records, the live objects and the stored save. SetUp fixes the backgrounds
// and gives 1000 coins; Loaded starts the scene and then narrows the shop to the unlocked list.
// StartPlacing leads from any decorator state to an item in hand, Drag moves it, and the buy,
// tick, sell and cross buttons end the placement. SavedRecord reads back what leaving decorator
// mode stored.
class DecorTest : public tanktest::TankFixture {
protected:
    void SetUp() override {
        TankFixture::SetUp();
        // Exactly three backgrounds remain, so the switcher's order is known. The second flag
        // makes Basic the only one still to be bought.
        player->Backgrounds.clear();
        player->Backgrounds.insert_or_assign("Seabed", Config::BackgroundData(true, true));
        player->Backgrounds.insert_or_assign("Ship", Config::BackgroundData(true, true));
        player->Backgrounds.insert_or_assign("Basic", Config::BackgroundData(true, false));
        player->Coins = 1000;
    }

    // The tank's start unlocks what its decorations need; the shop then offers just these.
    void Loaded() {
        // A test that wants other decorations changes the unlocked list before calling this, as
        // the list is copied once here.
        TankFixture::Loaded();
        player->shopDecorationsUnlocked = unlocked;
    }
    std::vector<std::string> unlocked = {"CastleWhite",  "KelpSmGreen",     "GrassSmGreen",     "ShadowSmSand",
                                         "ShadowSmGrey", "KelpSmPearlsRed", "KelpSmPearlsBlue", "CastlePearlsBlue"};

    ShopBehaviour& Shop() { return *FindObjectOfType<ShopBehaviour>(); }
    DecoratorModeManager& Mode() { return *DecoratorModeManager::Instance(); }
    // False both for an object that does not exist and for one switched off by itself or a parent.
    bool ActiveNamed(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        return go && go->activeInHierarchy();
    }
    // Tiles destroyed since the page was built are left out, so a closed shop gives an empty list.
    std::vector<GameObject*> Tiles() {
        std::vector<GameObject*> out;
        for (const Ref<GameObject>& t : Shop().Tiles())
            if (t) out.push_back(t.Get());
        return out;
    }
    // The first tile whose picture is of `key`.
    GameObject* TileOf(const std::string& key) {
        for (GameObject* t : Tiles()) {
            auto* image = t->transform()->Find("ItemSprite")->gameObject()->GetComponent<Image>();
            // An image may have no sprite, so that is tested before its name is read.
            if (image->sprite() && Utility::RemoveLastPascalCasePart(image->sprite()->name()) == key) return t;
        }
        return nullptr;
    }
    // Presses at `from` (world), drags to `to` (world) and releases there; `during` runs mid-drag.
    void Drag(Vector3 from, Vector3 to, const std::function<void()>& during = {}) {
        // Both ends are converted to screen points before the press, so anything that shifts
        // during the drag does not change the path. The pointer then moves in quarters, one frame
        // each. With equal ends it is a plain press and release, which picks a decoration up.
        const Vector2 a = ScreenOf(from), b = ScreenOf(to);
        Input::InjectDown(a);
        Step();
        for (int i = 1; i <= 4; ++i) {
            Input::InjectMove(a + (b - a) * (static_cast<float>(i) / 4));
            Step();
        }
        if (during) during();
        Input::InjectUp(b);
        Step();
    }
    // Usable only while an item is in hand, since FloatingItem is dereferenced.
    Vector3 FloatingPos() { return Shop().FloatingItem()->transform()->position(); }
    engine::SpriteRenderer* FloatingLook() { return Shop().FloatingItem()->GetComponent<engine::SpriteRenderer>(); }
    // Opens the shop on `tab` and starts placing the tile of `key`.
    void StartPlacing(const std::string& tab, const std::string& key) {
        // The button is tapped only outside decorator mode, and the tab only when the shop did not
        // open on it already.
        if (!Mode().DecoratorMode()) TapUi("BtnDecorator");
        TapUi("ShopBtn");
        if (tab != Shop().CurrentTab()) TapUi(tab);
        Tap(TileOf(key));
        ASSERT_TRUE(Shop().IsPlacing());
    }
    // A copy, so uids and positions can still be compared after the player's records change.
    std::vector<std::pair<std::string, Config::PlacedDecData>> Records() {
        return {player->PlacedDecs.begin(), player->PlacedDecs.end()};
    }
    std::shared_ptr<PlayerData> SavedRecord() {
        std::shared_ptr<PlayerData> saved;
        // Lets a running save finish first, so the file is not read before it is written.
        startuptest::StepUntil(*harness, [&] { return !SaveSystem::IsSaving(); }, 10);
        return SaveSystem::LoadLocalPlayer();
    }
};

TEST_F(DecorTest, DecoratorModeHidesTheTankControlsAndSavesOnLeaving) {
    AddFish("KoiRedLightbody");
    Loaded();
    TapUi("BtnDecorator");
    EXPECT_TRUE(Mode().DecoratorMode());
    EXPECT_TRUE(ActiveNamed("MainUI") && ActiveNamed("ShopBtn") && ActiveNamed("BgBtn"));
    EXPECT_FALSE(ActiveNamed("Nav Bar"));
    // The fish is hidden and not destroyed: the same live object is active again after leaving.
    EXPECT_FALSE(Live("Fish").front()->activeInHierarchy());
    EXPECT_TRUE(ActiveNamed("HideDecoratorUIBtn"));
    // The tank manager asks through its own hook, which has to agree with the mode.
    EXPECT_TRUE(TankManager::hooks().decoratorMode());
    Screenshot("decor_mode");
    TapUi("BackBtn");
    EXPECT_FALSE(Mode().DecoratorMode());
    EXPECT_TRUE(ActiveNamed("Nav Bar"));
    EXPECT_TRUE(Live("Fish").front()->activeInHierarchy());
    EXPECT_FALSE(ActiveNamed("HideDecoratorUIBtn"));
    auto saved = SavedRecord();
    ASSERT_TRUE(saved);
}

TEST_F(DecorTest, BackgroundSwitcherBrowsesBuysAndSets) {
    Loaded();
    TapUi("BtnDecorator");
    TapUi("BgBtn");
    ASSERT_TRUE(Mode().BackgroundSwitcherActive());
    // Within this test the name hides the fixture's Step method.
    struct Step {
        const char* button;
        const char* panel;
    };
    // Seabed (the tank's) -> Ship (bought) -> Basic (not bought) -> wraps to Seabed.
    for (const Step s : {Step{nullptr, "Current"}, Step{"NextBtn", "Set"}, Step{"NextBtn", "Buy"}, Step{"NextBtn", "Current"},
                         Step{"PrevBtn", "Buy"}}) {
        // The first row presses nothing and checks the panel the switcher opens with.
        if (s.button) TapUi(s.button);
        SCOPED_TRACE(s.panel);
        EXPECT_TRUE(ActiveNamed(s.panel));
        // The three panels exclude each other, so the other two are checked to be off.
        for (const char* other : {"Current", "Set", "Buy"})
            if (std::string(other) != s.panel) {
                EXPECT_FALSE(ActiveNamed(other)) << other;
            }
    }
    // Stepping back from Seabed wraps to Basic, the only one with a price to show.
    EXPECT_EQ(Mode().backgroundPriceText->text(), Utility::FormatPriceNumber(3000));
    Screenshot("decor_backgrounds");
    // One coin short: nothing bought.
    player->Coins = 2999;
    TapUi("Buy");
    EXPECT_EQ(player->Coins, 2999);
    EXPECT_FALSE(player->IsBackgroundPurchased("Basic"));
    // Exactly the price: bought, then set.
    player->Coins = 3000;
    TapUi("Buy");
    EXPECT_EQ(player->Coins, 0);
    EXPECT_TRUE(player->IsBackgroundPurchased("Basic"));
    ASSERT_TRUE(ActiveNamed("Set"));
    TapUi("Set");
    // Buying alone only turns the panel to Set; the tank's background changes with the second tap.
    EXPECT_EQ(player->OwnedTanks.at(0).BackgroundName, "Basic");
    EXPECT_TRUE(player->HasAchievement("FIRST_BACKGROUND"));
    // A preview not set goes when the switcher closes.
    TapUi("NextBtn");
    TapUi("BackBtn");
    // Next has moved the preview from Basic round to Seabed; closing the switcher must bring back
    // Basic, the one that was set.
    EXPECT_EQ(Tanks().background->GetComponent<SpriteRenderer>()->sprite()->name(),
              SpriteAssets::Load("Art/Backgrounds/Tank/Basic")->name());
    // The first tap on this button closed the switcher; this one leaves decorator mode, and that
    // writes the save.
    TapUi("BackBtn");
    auto saved = SavedRecord();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->tankDataList->front().Value.BackgroundName, "Basic");
}

TEST_F(DecorTest, BackgroundSwitcherNeedsTwoBackgrounds) {
    player->Backgrounds.clear();
    player->Backgrounds.insert_or_assign("Seabed", Config::BackgroundData(true, true));
    Loaded();
    TapUi("BtnDecorator");
    TapUi("BgBtn");
    // With a single background there is nothing to switch to, so the tap leaves the main buttons
    // showing.
    EXPECT_FALSE(Mode().BackgroundSwitcherActive());
    EXPECT_TRUE(ActiveNamed("MainUI"));
}

TEST_F(DecorTest, ShopTabsShowTheirUnlockedDecorationsWithAffordability) {
    Loaded();
    player->Coins = 150;
    player->Pearls = 150;
    TapUi("BtnShop");  // the navigation bar's shop button opens the shop in decorator mode
    ASSERT_TRUE(Mode().DecoratorMode());
    ASSERT_TRUE(Shop().IsOpen());
    struct Tab {
        const char* name;
        std::set<std::string> keys;
        bool pearlsButton;
    };
    // Skins of one decoration share a tile: the two unlocked ShadowSm names give the single key
    // ShadowSm.
    for (const Tab& tab : {Tab{"DecsCoins", {"Castle", "KelpSm", "GrassSm"}, false},
                           Tab{"DecsPearls", {"KelpSmPearls", "CastlePearls"}, true}, Tab{"Shadows", {"ShadowSm"}, false}}) {
        SCOPED_TRACE(tab.name);
        TapUi(tab.name);
        std::set<std::string> shown;
        for (GameObject* t : Tiles())
            shown.insert(Utility::RemoveLastPascalCasePart(
                t->transform()->Find("ItemSprite")->gameObject()->GetComponent<Image>()->sprite()->name()));
        // Comparing sets checks both ways, that no unlocked decoration is missing and that none
        // from another tab has slipped in.
        EXPECT_EQ(shown, tab.keys);
        EXPECT_EQ(ActiveNamed("BuyPearlsBtn"), tab.pearlsButton);
        // One page: both arrows off.
        EXPECT_FALSE(Shop().btnNext->GetComponent<Button>()->interactable());
        EXPECT_FALSE(Shop().btnPrev->GetComponent<Button>()->interactable());
        Screenshot(std::string("decor_shop_") + tab.name);
    }
    // Price 150 with 150 coins is affordable (blue, opaque); 200 is not (red, half).
    TapUi("DecsCoins");
    // With 150 coins the kelp sits exactly on its price and the castle is 50 short, so both sides
    // of the comparison are tried.
    auto* kelp = TileOf("KelpSm")->GetComponent<Image>();
    auto* castle = TileOf("Castle")->GetComponent<Image>();
    EXPECT_EQ(kelp->sprite(), engine::SpriteAssets::Load("Art/UI/Sliced/PanelShopItem"));
    EXPECT_FLOAT_EQ(kelp->color().a, 1);
    EXPECT_EQ(castle->sprite(), engine::SpriteAssets::Load("Art/UI/Sliced/PanelRed"));
    EXPECT_FLOAT_EQ(castle->color().a, 0.5f);
    Tap(Shop().btnClose.Get());
    EXPECT_FALSE(Shop().IsOpen());
    EXPECT_TRUE(ActiveNamed("MainUI"));
}

// A new game's tabs lay their tiles out over the whole tile area as a grid (not one row in an
// empty panel), every tile inside it, and the tab's balance shows in the window while the coins
// and pearls bar is put away.
TEST_F(DecorTest, ANewGamesPagesFillTheTileAreaAndTheWindowShowsTheBalance) {
    // Common, very wide and upright screens. Only the sizes other than the first need the scene
    // booted again.
    for (auto [w, h] : {std::pair{1280, 720}, {2560, 1080}, {720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        if (w != 1280) Boot(w, h);
        // Uses the unlocks a new player gets in place of the fixture's short list.
        unlocked = PlayerData::DefaultShopDecorations();
        Loaded();
        player->Coins = 1234;
        player->Pearls = 56;
        TapUi("BtnShop");
        ASSERT_TRUE(Shop().IsOpen());
        EXPECT_FALSE(ActiveNamed("PlayerBar"));
        const Rect panel = Shop().shopWindow->transform()->Find("Panel")->GetComponent<RectTransform>()->worldRect();
        const Rect area = Shop().shopItems->GetComponent<RectTransform>()->worldRect();
        // Half a pixel of slack on each side absorbs rounding in the layout.
        auto within = [](const Rect& outer, const Rect& r) {
            return r.xMin() >= outer.xMin() - 0.5f && r.xMax() <= outer.xMax() + 0.5f &&
                   r.yMin() >= outer.yMin() - 0.5f && r.yMax() <= outer.yMax() + 0.5f;
        };
        EXPECT_TRUE(within(panel, area));
        struct Tab {
            const char* name;
            const char* balance;
            bool fills;  // the two shadows make one short row
        };
        for (const Tab& tab :
             {Tab{"DecsCoins", "1234", true}, Tab{"DecsPearls", "56", true}, Tab{"Shadows", "1234", false}}) {
            SCOPED_TRACE(tab.name);
            TapUi(tab.name);
            ASSERT_FALSE(Tiles().empty());
            // Each edge starts at the opposite side of the area, so the first tile replaces all
            // four and the result is the box around all tiles.
            float left = area.xMax(), right = area.xMin(), bottom = area.yMax(), top = area.yMin();
            for (GameObject* t : Tiles()) {
                const Rect r = t->GetComponent<RectTransform>()->worldRect();
                EXPECT_TRUE(within(area, r)) << t->name();
                left = std::min(left, r.xMin()), right = std::max(right, r.xMax());
                bottom = std::min(bottom, r.yMin()), top = std::max(top, r.yMax());
            }
            if (tab.fills) {
                // The tiles' box must span at least three quarters of the width and three fifths
                // of the height, which a single row would not reach.
                EXPECT_GE(right - left, 0.75f * area.width);
                EXPECT_GE(top - bottom, 0.6f * area.height);
            }
            ASSERT_TRUE(Shop().balanceText && Shop().balanceIcon);
            // The pearls tab shows 56 pearls; the other two tabs are paid in coins and show 1234.
            EXPECT_EQ(Shop().balanceText->text(), tab.balance);
            EXPECT_EQ(Shop().balanceIcon->sprite(),
                      std::string(tab.name) == "DecsPearls" ? Shop().pearlSprite : Shop().coinSprite);
            Screenshot(std::string("decor_shop_new_game_") + tab.name + "_" + std::to_string(w) + "x" +
                       std::to_string(h));
        }
    }
}

TEST_F(DecorTest, BuyingPlacesWhereDraggedAndTakesTheCoinsOnce) {
    Loaded();
    player->Coins = 200;
    StartPlacing("DecsCoins", "Castle");
    EXPECT_TRUE(ActiveNamed("BuyBtn"));
    EXPECT_FALSE(ActiveNamed("TickBtn"));
    EXPECT_EQ(Shop().buyButton->gameObject()->GetComponentInChildren<Text>()->text(), "200");
    const Vector3 start = FloatingPos();
    // A new item appears at the middle of the world, with a depth somewhere from 0.5 to 1. The
    // tests read that depth instead of assuming it.
    EXPECT_EQ(start.x, 0);
    EXPECT_EQ(start.y, 0);
    EXPECT_GE(start.z, 0.5f);
    EXPECT_LE(start.z, 1.0f);
    const Vector3 target(-3, -1, start.z);
    Drag(start, target, [&] { Screenshot("decor_dragging"); });
    EXPECT_NEAR(FloatingPos().x, -3, 0.05f);
    EXPECT_NEAR(FloatingPos().y, -1, 0.05f);
    // Dragging changes x and y only; the depth drawn at the start is kept.
    EXPECT_NEAR(FloatingPos().z, start.z, 1e-5f);
    TapUi("SortUpBtn");
    TapUi("BuyBtn");
    // The price equals the whole balance of 200, so a second charge would be noticed.
    EXPECT_EQ(player->Coins, 0);
    EXPECT_FALSE(Shop().IsPlacing());
    auto recs = Records();
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].second.DecName, "CastleWhite");
    // One tap on the layer button moved the item from layer 0 to 1, and the purchase records it.
    EXPECT_EQ(recs[0].second.SortingOrder, 1);
    EXPECT_NEAR(recs[0].second.Pos.x, -3, 0.05f);
    // Records store the height above the tank's bottom, so the bottom is added back to compare
    // with the world position.
    EXPECT_NEAR(recs[0].second.Pos.y + TankView::Bottom(), -1, 0.05f);
    auto decs = Live("Decorations");
    ASSERT_EQ(decs.size(), 1u);
    // The object in the scene carries the key of its record; moving and selling find the record
    // through it.
    EXPECT_EQ(decs[0]->GetComponent<DecInfo>()->GetUID(), recs[0].first);
    // A second one cannot be paid for: the counter shakes, nothing is placed.
    TapUi("ShopBtn");
    Tap(TileOf("Castle"));
    TapUi("BuyBtn");
    EXPECT_EQ(player->Coins, 0);
    EXPECT_EQ(player->PlacedDecs.size(), 1u);
    // A purchase that cannot be paid leaves the item in hand, so it has to be cancelled before the
    // shop can be closed.
    EXPECT_TRUE(Shop().IsPlacing());
    TapUi("CrossBtn");
    EXPECT_TRUE(Shop().IsOpen());  // a cancelled purchase goes back to the shop
    Tap(Shop().btnClose.Get());
    Screenshot("decor_decorated");
    TapUi("BackBtn");
    auto saved = SavedRecord();
    ASSERT_TRUE(saved && saved->decDataList);
    ASSERT_EQ(saved->decDataList->size(), 1u);
    // The save keeps the same uid, so a reload can match the decoration again.
    EXPECT_EQ(saved->decDataList->front().Key, recs[0].first);
}

TEST_F(DecorTest, ADecoratedTank) {
    AddFish("KoiRedLightbody");
    AddFish("GoldfishRedStriped");
    Loaded();
    player->Coins = 5000;
    struct Buy {
        const char* tab;
        const char* key;
        float x;
    };
    for (const Buy b : {Buy{"Shadows", "ShadowSm", -4}, Buy{"DecsCoins", "Castle", -4}, Buy{"DecsCoins", "KelpSm", 2},
                        Buy{"DecsCoins", "GrassSm", 4.5f}, Buy{"DecsCoins", "KelpSm", -1}}) {
        SCOPED_TRACE(b.key);
        StartPlacing(b.tab, b.key);
        const Vector3 from = FloatingPos();
        // Most items stand 1.2 above the bottom; shadows go 0.7 lower, at 0.5, so they lie under
        // the decorations.
        const float floor = TankView::Bottom() + 1.2f + (std::string(b.tab) == "Shadows" ? -0.7f : 0.0f);
        Drag(from, Vector3(b.x, floor, from.z));
        TapUi("BuyBtn");
        EXPECT_FALSE(Shop().IsPlacing());
    }
    EXPECT_EQ(player->PlacedDecs.size(), 5u);
    // The five prices add up to 600, so 4400 coins remain.
    EXPECT_EQ(player->Coins, 5000 - 50 - 200 - 150 - 50 - 150);
    TapUi("BackBtn");
    StepSeconds(1);
    Screenshot("decor_decorated_tank");
}

TEST_F(DecorTest, TankLimitCountsDecorationsButNotShadows) {
    struct Case {
        int placed;
        bool shadows;
        bool bought;
    };
    // A purchase passes with 50 decorations already placed and fails with 51, while 60 shadows do
    // not count towards the limit.
    for (const Case c : {Case{50, false, true}, Case{51, false, false}, Case{60, true, true}}) {
        SCOPED_TRACE(std::to_string(c.placed) + (c.shadows ? " shadows" : ""));
        // Called by hand on top of gtest's own call, which puts the coins back to 1000 before each
        // case.
        SetUp();  // a new run for each case
        for (int i = 0; i < c.placed; ++i) AddDec(c.shadows ? "ShadowSmSand" : "GrassSmGreen", {0.1f * static_cast<float>(i), 0.3f, 0.6f});
        Loaded();
        const size_t before = player->PlacedDecs.size();
        StartPlacing("DecsCoins", "GrassSm");
        TapUi("BuyBtn");
        EXPECT_EQ(player->PlacedDecs.size(), before + (c.bought ? 1 : 0));
        // Grass costs 50, so a successful purchase leaves 950 and a refused one leaves all 1000.
        EXPECT_EQ(player->Coins, c.bought ? 950 : 1000);
        EXPECT_EQ(Shop().IsPlacing(), !c.bought);
    }
}

TEST_F(DecorTest, MovingKeepsTheUidAndSellingRefundsThreeQuarters) {
    // The last two arguments are the tank, 0, and the layer, 1; the layer has to survive the move.
    const std::string uid = AddDec("CastleWhite", {2, 0.5f, 0.7f}, 0, 1);
    // Set before loading so the test can tell whether the rewritten record keeps a value the move
    // does not touch.
    player->PlacedDecs.at(uid).IsActive = true;
    Loaded();
    TapUi("BtnDecorator");
    const Vector3 at = Live("Decorations").front()->transform()->position();
    // Press on it, drag, release: the tick rewrites the record under the same uid.
    Drag(at, at + Vector3(-2, 1, 0));
    ASSERT_TRUE(Shop().IsPlacing());
    EXPECT_TRUE(ActiveNamed("TickBtn") && ActiveNamed("SellBtn"));
    EXPECT_FALSE(ActiveNamed("BuyBtn"));
    // Three quarters of the castle's 200.
    EXPECT_EQ(Shop().sellButton->gameObject()->GetComponentInChildren<Text>()->text(), "150");
    TapUi("TickBtn");
    ASSERT_EQ(player->PlacedDecs.size(), 1u);
    const auto& moved = player->PlacedDecs.at(uid);
    // The drag of -2 across and 1 up takes the record from (2, 0.5) to (0, 1.5), while depth,
    // layer and active state stay.
    EXPECT_NEAR(moved.Pos.x, 0, 0.05f);
    EXPECT_NEAR(moved.Pos.y, 1.5f, 0.05f);
    EXPECT_FLOAT_EQ(moved.Pos.z, 0.7f);
    EXPECT_EQ(moved.SortingOrder, 1);
    EXPECT_EQ(moved.IsActive, std::optional<bool>(true));
    auto decs = Live("Decorations");
    ASSERT_EQ(decs.size(), 1u);
    EXPECT_EQ(decs[0]->GetComponent<DecInfo>()->GetUID(), uid);
    // Pick it up again without moving and sell it.
    const Vector3 now = decs[0]->transform()->position();
    // A drag of no length picks the decoration up without moving it.
    Drag(now, now);
    ASSERT_TRUE(Shop().IsPlacing());
    TapUi("SellBtn");
    // The refund is worked out from the shop price, also for a decoration that was never bought in
    // this run.
    EXPECT_EQ(player->Coins, 1000 + 150);
    EXPECT_TRUE(player->PlacedDecs.empty());
    // The sold object leaves the live list only after a frame has passed.
    Step();
    EXPECT_TRUE(Live("Decorations").empty());
    EXPECT_TRUE(ActiveNamed("MainUI"));
    // Leaving saves the sale.
    TapUi("BackBtn");
    auto saved = SavedRecord();
    ASSERT_TRUE(saved);
    // A save without decorations may hold no list at all or an empty one; both count.
    EXPECT_TRUE(!saved->decDataList || saved->decDataList->empty());
    EXPECT_EQ(saved->coins, 1150);
}

// A coin decoration's name is part of its pearl kin's ("KelpSm" in "KelpSmPearlsRed"): with only the
// pearl one unlocked, the coin one still has no entry, and is never rewritten as the pearl one.
class DecorNoEntryTest : public DecorTest, public ::testing::WithParamInterface<bool> {};

// Runs twice, with nothing alike unlocked and with the pearl kelp unlocked. The second run would
// catch a lookup that matches names by their beginning, as KelpSm also begins KelpSmPearlsRed.
TEST_P(DecorNoEntryTest, MovingADecorationWithNoShopEntryLeavesTheScreenUsable) {
    const std::string uid = AddDec("KelpSmGreen", {2, 0.5f, 0.7f});
    unlocked = {"CastleWhite"};
    if (GetParam()) unlocked.push_back("KelpSmPearlsRed");
    Loaded();
    TapUi("BtnDecorator");
    Step(2);  // the animator gives the kelp its picture
    const Vector3 at = Live("Decorations").front()->transform()->position();
    // Capturing starts before the drag, because the warning is logged while the decoration is
    // being picked up or released.
    engine::LogCapture log;
    Drag(at, at + Vector3(1, 0, 0));
    // Whether or not a placement begins, the outcome checked below has to be the same.
    if (Shop().IsPlacing()) TapUi("TickBtn");
    // The expected text stops at the underscore, so it matches whichever frame the animator is
    // showing.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Could not find PageItem for sprite: KelpSmGreen_"));
    ASSERT_TRUE(player->PlacedDecs.contains(uid));
    EXPECT_EQ(player->PlacedDecs.at(uid).DecName, "KelpSmGreen");
    // None of the shop's states may stay on, or the main buttons would not come back and the
    // screen would be stuck.
    EXPECT_FALSE(Shop().IsPlacing());
    EXPECT_FALSE(Shop().IsOpen());
    EXPECT_FALSE(Shop().IsMoving());
    EXPECT_TRUE(ActiveNamed("MainUI"));
    // The decoration hidden for the move has to be visible again.
    EXPECT_TRUE(Live("Decorations").front()->activeInHierarchy());
    // The shop still opens and buys.
    TapUi("ShopBtn");
    EXPECT_TRUE(Shop().IsOpen());
}

INSTANTIATE_TEST_SUITE_P(NothingAlikeOrItsPearlKinUnlocked, DecorNoEntryTest, ::testing::Bool());

TEST_F(DecorTest, PearlsButtonLeavesDecoratorModeForThePearlWindow) {
    Loaded();
    TapUi("BtnShop");
    TapUi("DecsPearls");
    TapUi("BuyPearlsBtn");
    // The one tap must close the shop and leave decorator mode as well as open the pearl window.
    EXPECT_FALSE(Shop().IsOpen());
    EXPECT_FALSE(Mode().DecoratorMode());
    ASSERT_NE(PearlShopUI::Instance(), nullptr);
    EXPECT_TRUE(PearlShopUI::Instance()->IsPearlsWindowActive());
    // Reopened, the shop starts on the pearls tab with its button.
    Tap(PearlShopUI::Instance()->closeButton->gameObject());
    TapUi("BtnShop");
    // The shop remembers its last tab across closing, and StartPlacing relies on this when it
    // skips a tab tap.
    EXPECT_EQ(Shop().CurrentTab(), "DecsPearls");
    EXPECT_TRUE(ActiveNamed("BuyPearlsBtn"));
}

TEST_F(DecorTest, SkinsLayersAndShadowOpacity) {
    unlocked = {"KelpSmPearlsRed", "KelpSmPearlsBlue", "KelpSmPearlsPink", "ShadowSmSand", "ShadowSmGrey", "CastleWhite"};
    Loaded();
    // An empty purse does not stop an item from being taken in hand; the price matters only on
    // buying.
    player->Pearls = 0;
    // Three unlocked skins in the table's order, then back to the first.
    StartPlacing("DecsPearls", "KelpSmPearls");
    EXPECT_TRUE(ActiveNamed("SkinBtn"));
    EXPECT_EQ(Shop().Skins(), (std::vector<std::string>{"Red", "Blue", "Pink"}));
    // Placement starts on Red, so three taps pass Blue and Pink and come round to Red.
    for (const char* skin : {"Blue", "Pink", "Red"}) {
        TapUi("SkinBtn");
        EXPECT_EQ(Utility::ProcessPascalCase(FloatingLook()->sprite()->name(), true), skin);
    }
    // Layers stop at 2 and -2, their buttons off there; the indicator marks the layer.
    for (int i = 0; i < 3; ++i) TapUi("SortUpBtn");
    // Three taps up from 0 must stop at 2; the five taps down that follow would reach -3 without
    // the lower limit.
    EXPECT_EQ(Shop().Layer(), 2);
    EXPECT_FALSE(Shop().sortOrderUpButton->interactable());
    // There are five marks for layers -2 to 2, so a layer's mark is at its number plus 2: index 4
    // for layer 2 and index 2 for layer 0.
    EXPECT_FLOAT_EQ(Shop().LayerMarks()[4]->color().a, 1);
    EXPECT_FLOAT_EQ(Shop().LayerMarks()[2]->color().a, 0.3f);
    for (int i = 0; i < 5; ++i) TapUi("SortDownBtn");
    EXPECT_EQ(Shop().Layer(), -2);
    EXPECT_FALSE(Shop().sortOrderDownButton->interactable());
    TapUi("CrossBtn");
    Tap(Shop().btnClose.Get());
    // A shadow takes the slider's opacity; a decoration bought after it is opaque.
    StartPlacing("Shadows", "ShadowSm");
    EXPECT_EQ(Shop().Layer(), 0);  // a new placement starts on layer 0
    EXPECT_TRUE(ActiveNamed("SliderBox"));
    Shop().shadowSlider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(FloatingLook()->color().a, 0.4f);
    TapUi("BuyBtn");
    StartPlacing("DecsCoins", "Castle");
    EXPECT_FALSE(ActiveNamed("SliderBox"));
    TapUi("BuyBtn");
    // One shadow and one castle are placed, so the decoration's name is enough as a key.
    std::map<std::string, float> opacity;
    for (const auto& [uid, dec] : player->PlacedDecs) opacity[dec.DecName] = dec.Opacity;
    EXPECT_FLOAT_EQ(opacity.at("ShadowSmSand"), 0.4f);
    EXPECT_FLOAT_EQ(opacity.at("CastleWhite"), 1);
    // The opacity has to reach the drawn sprites too, not just the records.
    for (GameObject* d : Live("Decorations"))
        EXPECT_FLOAT_EQ(d->GetComponent<SpriteRenderer>()->color().a, d->name() == "ShadowSmSand" ? 0.4f : 1.0f) << d->name();
}

TEST_F(DecorTest, ControlsKeepToTheSideAwayFromTheDraggedDecoration) {
    Loaded();
    StartPlacing("DecsCoins", "Castle");
    // An anchor of 0 is the left edge and 1 the right. Both lambdas read the layout afresh at each
    // call, so they can be used during a drag.
    auto anchorX = [&] { return Shop().buyButton->gameObject()->GetComponent<RectTransform>()->anchorMin().x; };
    auto barX = [&] { return PlayerBar::Instance()->gameObject()->GetComponent<RectTransform>()->anchorMin().x; };
    // With the item in the middle, the controls start on the right and the bar on the left.
    EXPECT_EQ(anchorX(), 1);
    EXPECT_EQ(barX(), 0);
    const Vector3 start = FloatingPos();
    // At x = 3 the item is on the right half, so controls and bar swap sides; this is checked
    // before the release.
    Drag(start, start + Vector3(3, 0, 0), [&] {
        EXPECT_EQ(anchorX(), 0);
        EXPECT_EQ(barX(), 1);
    });
    // From 3 to -3: on the left half the controls return to the right.
    Drag(FloatingPos(), FloatingPos() + Vector3(-6, 0, 0));
    EXPECT_EQ(anchorX(), 1);
    EXPECT_EQ(barX(), 0);
    // Back to x = 3, so the purchase is made while the bar is on the right and its return can be
    // seen.
    Drag(FloatingPos(), FloatingPos() + Vector3(6, 0, 0));
    TapUi("BuyBtn");
    EXPECT_EQ(player->PlacedDecs.size(), 1u);
    EXPECT_FALSE(Shop().IsPlacing());
    EXPECT_EQ(barX(), 0);  // back in the top left once the placement ends
}

TEST_F(DecorTest, TheTenthEasterHeadInATankCompletesHeadonism) {
    unlocked = {"EasterHeadGrey"};
    // Eight heads here and one in tank 1. The first purchase makes nine in this tank but ten in
    // all, so counting across tanks would give the achievement too early.
    for (int i = 0; i < 8; ++i) AddDec("EasterHeadGrey", {0.5f * static_cast<float>(i) - 4, 0.5f, 0.6f});
    AddDec("EasterHeadGrey", {0, 0.5f, 0.6f}, 1);  // another tank's does not count
    Loaded();
    player->Coins = 100000;
    StartPlacing("DecsCoins", "EasterHead");
    TapUi("BuyBtn");
    EXPECT_FALSE(player->HasAchievement("HEADONISM"));
    TapUi("ShopBtn");
    Tap(TileOf("EasterHead"));
    TapUi("BuyBtn");
    EXPECT_TRUE(player->HasAchievement("HEADONISM"));
}

TEST_F(DecorTest, FirstTimeHintsShowOnceEach) {
    // Marks all four hints as not yet seen, whatever the new player starts with.
    for (const char* key : {"FirstTimeDecoratorMode", "FirstTimeShop", "FirstTimeShopPearls", "FirstTimeShopShadows"})
        player->FirstTimeActions.insert_or_assign(key, true);
    Loaded();
    struct Action {
        const char* button;
        const char* hint;  // the panel shown after it, or none
    };
    // The last two rows visit tabs whose hints were already closed, so no panel may appear.
    for (const Action a : {Action{"BtnDecorator", "FirstTimeDecoratorMode"}, Action{"ShopBtn", "FirstTimeShop"},
                           Action{"DecsPearls", "FirstTimeShopPearls"}, Action{"Shadows", "FirstTimeShopShadows"},
                           Action{"DecsPearls", nullptr}, Action{"Shadows", nullptr}}) {
        SCOPED_TRACE(a.button);
        TapUi(a.button);
        for (const char* key : {"FirstTimeDecoratorMode", "FirstTimeShop", "FirstTimeShopPearls", "FirstTimeShopShadows"}) {
            // At most one hint is expected after each tap, and the other panels must be off.
            const bool shown = a.hint && std::string(a.hint) == key;
            EXPECT_EQ(ActiveNamed(key), shown) << key;
        }
        if (a.hint) {
            GameObject* hint = GameObject::Find(a.hint);
            // The hint's own button clears the first-time mark; later rows depend on it being
            // closed here.
            Tap(hint->transform()->Find("BtnOk")->gameObject());
            EXPECT_FALSE(player->IsFirstTime(a.hint));
        }
    }
}

TEST_F(DecorTest, TilesPreviewEachSkinForASecond) {
    unlocked = {"KelpSmPearlsRed", "KelpSmPearlsBlue", "KelpSmPearlsPink", "CastlePearlsBlue"};
    Loaded();
    TapUi("BtnShop");
    TapUi("DecsPearls");
    GameObject* kelp = TileOf("KelpSmPearls");
    ASSERT_NE(kelp, nullptr);
    auto* picture = kelp->transform()->Find("ItemSprite")->gameObject()->GetComponent<Image>();
    // Reads the skin from the last part of the current sprite's name.
    auto skinShown = [&] { return Utility::ProcessPascalCase(picture->sprite()->name(), true); };
    // One second each, in order, then the first again.
    for (const char* skin : {"Red", "Blue", "Pink", "Red"}) {
        EXPECT_EQ(skinShown(), skin);
        // Slightly more than a second, so each check falls just after a change: at 0, 1.05, 2.10
        // and 3.15 seconds.
        StepSeconds(1.05f);
    }
    // A single-frame, single-skin decoration has no preview: its picture stays.
    GameObject* castle = TileOf("CastlePearls");
    // Held by value, so it can be compared after two seconds in which a preview would have changed
    // the picture.
    const auto still = castle->transform()->Find("ItemSprite")->gameObject()->GetComponent<Image>()->sprite();
    StepSeconds(2);
    EXPECT_EQ(castle->transform()->Find("ItemSprite")->gameObject()->GetComponent<Image>()->sprite(), still);
    // Closing the shop ends the previews with their tiles.
    Tap(Shop().btnClose.Get());
    Step();
    EXPECT_TRUE(Tiles().empty());
}

TEST_F(DecorTest, ADecorationWithoutArtLeavesNothingBehind) {
    Loaded();
    // Both ways of placing, from a save and from a purchase, have to fail alike.
    for (bool load : {true, false}) {
        SCOPED_TRACE(load ? "load" : "purchase");
        // The missing art raises an exception; after a frame neither a half-built object nor a
        // record under u1 may remain.
        EXPECT_THROW(Shop().PlaceDecoration("NoSuchThingGreen", {0, 0, 0.6f}, load, false, "u1", 0, 1), std::runtime_error);
        Step();
        EXPECT_TRUE(Live("Decorations").empty());
        EXPECT_TRUE(player->PlacedDecs.empty());
    }
}

TEST_F(DecorTest, RefundIsThreeQuartersHalvesToEven) {
    struct Case {
        int price, refund;
    };
    // The halves go to the even neighbour: 37.5 gives 38, 112.5 gives 112, 187.5 gives 188 and
    // 337.5 gives 338.
    for (const Case c : {Case{50, 38}, Case{100, 75}, Case{150, 112}, Case{200, 150}, Case{250, 188}, Case{450, 338},
                         Case{1000, 750}, Case{0, 0}})
        EXPECT_EQ(ShopBehaviour::Refund(c.price), c.refund) << c.price;
    struct Format {
        int price;
        const char* text;
    };
    // Prices below 1000 are written in full. From there on they are in thousands with one decimal,
    // dropped when it is zero: 12345 becomes 12.3k.
    for (const Format f : {Format{999, "999"}, Format{1000, "1k"}, Format{1500, "1.5k"}, Format{12345, "12.3k"}})
        EXPECT_EQ(ShopBehaviour::FormatPrice(f.price), f.text) << f.price;
}

TEST_F(DecorTest, PageLayoutEndsAndDropsNothing) {
    Loaded();
    ShopBehaviour& shop = Shop();
    std::vector<std::string> catalogue;
    // Table rows without a picture are left out, since the layout makes no tile for them, as the
    // unknown name case shows.
    for (const auto& [key, row] : Config::DecorationAttributesDict())
        for (const auto& [skin, price] : row.SkinPrices)
            if (SpriteAssets::Load("Art/Decorations/" + key + skin)) catalogue.push_back(key + skin);
    // One tile is expected per decoration and not per skin, so the count comes from the shop's own
    // grouping.
    std::set<std::string> catalogueGroups;
    for (const auto& g : shop.GroupDecorations(catalogue)) catalogueGroups.insert(g.first);
    struct Case {
        const char* name;
        std::vector<std::string> items;
        Vector2 area;
        size_t groups;
    };
    // The areas include some smaller than one item, where a layout that waits for room would never
    // end, and one larger than the layout uses.
    const Case cases[] = {
        {"empty", {}, {224, 144}, 0},
        {"one oversize item", {"RockFormationHgGrey"}, {32, 32}, 1},
        {"oversize among small", {"RockFormationHgGrey", "GrassSmGreen", "ShadowSmSand"}, {32, 32}, 3},
        {"unknown name", {"NoSuchThingGreen"}, {224, 144}, 0},
        {"full catalogue", catalogue, {224, 144}, catalogueGroups.size()},
        {"full catalogue, narrow", catalogue, {48, 144}, catalogueGroups.size()},
        {"full catalogue, too large an area", catalogue, {2000, 2000}, catalogueGroups.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size is set before the pages are built, because the layout reads the area when it is
        // populated.
        shop.shopItems->GetComponent<RectTransform>()->SetSizeDelta(c.area);
        shop.PopulatePagesForTab("", c.items);
        size_t tiles = 0;
        std::set<std::string> seen;
        // The layout uses at most 800 in each direction, so for an area of 2000 the tiles must
        // stay within 400 of the centre.
        const float w = std::min(c.area.x, 800.0f), h = std::min(c.area.y, 800.0f);
        for (const auto& page : shop.Pages()) {
            // A page without items would show the player an empty panel.
            EXPECT_FALSE(page.PageItems.empty());
            for (const auto& item : page.PageItems) {
                ++tiles;
                seen.insert(Utility::RemoveLastPascalCasePart(item.Sprites.front()->name()));
                // Every picture lies inside the tile area.
                const Vector2 size = item.Sprites.front()->worldSize() * (16 * item.Scale);
                // Positions are measured from the centre of the area, so the distance plus half
                // the picture may not pass half the area.
                EXPECT_LE(std::abs(item.Position.x) + size.x / 2, w / 2 + 0.01f);
                EXPECT_LE(std::abs(item.Position.y) + size.y / 2, h / 2 + 0.01f);
            }
        }
        // The total rules out repeated tiles and the number of distinct names rules out missing
        // ones; together each group appears exactly once.
        EXPECT_EQ(tiles, c.groups);
        EXPECT_EQ(seen.size(), c.groups);
        if (c.groups == 0) {
            EXPECT_TRUE(shop.Pages().empty());
        }
    }
    // One tile alone is at the centre; five 2x2 tiles on a 4x2 grid take three pages.
    shop.shopItems->GetComponent<RectTransform>()->SetSizeDelta({64, 32});
    shop.PopulatePagesForTab("", {"GrassSmGreen"});
    ASSERT_EQ(shop.Pages().size(), 1u);
    // A lone item is centred on the page instead of taking the grid's first cell.
    EXPECT_EQ(shop.Pages()[0].PageItems[0].Position, Vector2(0, 0));
}

}  // namespace
