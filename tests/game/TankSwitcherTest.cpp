// The tank switcher in the real tank scene, through the navigation bar's tank button and taps on
// its rows: the pages of a new and a larger player, buying tanks at their rising prices with two
// taps, switching (the tank is built again), renaming, the breeding heart, and moving a fish
// into another tank (a full one refuses).
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "game/Core/Save/PlayerData.h"
#include "game/Fish/FishInfoHandler.h"
#include "game/UI/CurrencyCounters.h"
#include "game/UI/HintManager.h"
#include "game/UI/UIFunctions.h"
#include "tests/game/TankTestWorld.h"

namespace {

using engine::GameObject;

// Adds helpers that read the switcher's live rows and tap them as a player would. The tests write
// tanks and fish into the player record first, then call Loaded() so the tank is built from them,
// and only then open the window.
class TankSwitcherTest : public tanktest::TankFixture {
protected:
    GameObject* Window() { return Tanks().tankSwitcher.Get(); }
    // Asks for the window object and the manager's own flag together, so a test fails if the two
    // disagree in either direction.
    bool Open() { return Window() && Window()->activeInHierarchy() && Tanks().tankSwitcherOpen; }

    // Tanks 0 .. count-1, each on its own background.
    void OwnTanks(int count) {
        // Tank 0 becomes "Tank 0" on Seabed here, replacing the "My First Tank" that Boot put in.
        // Tank 1 lands on Ship, which the switching test relies on. The index wraps at six, so
        // tank 6 would be on Seabed again.
        static const char* const kBackgrounds[] = {"Seabed", "Ship", "Pillars", "Aquascape", "Basic", "ShipNight"};
        for (int i = 0; i < count; ++i)
            player->OwnedTanks.insert_or_assign(i, Config::TankData(kBackgrounds[i % 6], "Tank " + std::to_string(i)));
    }
    void FillTank(int tank, int fish) {
        for (int i = 0; i < fish; ++i) AddFish("GoldfishRedStriped", tank);
    }

    // Collects the row objects that still exist, in page order, so index 0 to 2 is the place on
    // the page and not the tank number. Buying or reopening builds new rows, so call this again
    // afterwards and don't keep an old pointer.
    std::vector<GameObject*> Rows() {
        std::vector<GameObject*> rows;
        for (const auto& r : Tanks().instantiatedObjects)
            if (r) rows.push_back(r.Get());
        return rows;
    }
    // Looks a child up by its path below the row and gives null when there is none. The text
    // helpers below use the result unchecked, so they suit only rows that have the part.
    static GameObject* Part(GameObject* row, const char* path) {
        engine::Transform* t = row->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // A part counts as shown only if its parents are active too. A path that does not exist also
    // gives false.
    static bool Shows(GameObject* row, const char* path) {
        GameObject* go = Part(row, path);
        return go && go->activeInHierarchy();
    }
    static std::string CoverText(GameObject* row) {
        return Part(row, "UnlockCover/Text")->GetComponent<engine::Text>()->text();
    }
    static std::string CountText(GameObject* row) {
        return Part(row, "PopTextBg/PopText")->GetComponent<engine::Text>()->text();
    }
    static std::string NameText(GameObject* row) { return Part(row, "TankName")->GetComponent<engine::InputField>()->text(); }

    // The row's own button: its picture at the left end.
    void TapRow(GameObject* row) {
        // Half the row's height in from its left edge is the middle of a square at that end. A row
        // at x 50, y 200 and 100 high is tapped at (100, 250), however wide it is, which keeps
        // clear of the name field and the edit button.
        const engine::Rect r = row->GetComponent<engine::RectTransform>()->worldRect();
        TapAt({r.x + r.height / 2, r.y + r.height / 2});
    }
    // The fatal check leaves only this helper when it fails; the calling test carries on with its
    // next line.
    void OpenFromNavBar() {
        TapUi("BtnTankSwitcher");
        ASSERT_TRUE(Open());
    }
    // An unset reference counts as not interactable.
    bool Interactable(const engine::Ref<engine::Button>& b) { return b && b->interactable(); }
    // The page number as the player reads it, counted from 1.
    std::string PageText() { return Tanks().tankNumberText->text(); }
};

TEST_F(TankSwitcherTest, TankPricesRiseByTheTableAndNeverWrapRound) {
    // The index is the tank's number: tank 0 costs nothing, tanks 1 to 3 cost 100 each, tank 4
    // costs 200 and tank 12 costs 2700.
    const int expected[] = {0, 100, 100, 100, 200, 300, 400, 600, 800, 1100, 1400, 2000, 2700};
    for (int n = 0; n <= 12; ++n) EXPECT_EQ(TankManager::CalculateTankCost(n), expected[n]) << "tank " << n;
    // The price still grows from tank 56 to 57. For the tested numbers from 58 up it is held at
    // the largest int, so a price too big for the type cannot come out small or negative and make
    // a late tank cheap.
    EXPECT_GT(TankManager::CalculateTankCost(57), TankManager::CalculateTankCost(56));
    for (int n : {58, 60, 200}) EXPECT_EQ(TankManager::CalculateTankCost(n), std::numeric_limits<int>::max()) << n;
}

TEST_F(TankSwitcherTest, ANewPlayerSeesTheFirstTankTheNextForSaleAndOneLocked) {
    FillTank(0, 7);
    Loaded();
    OpenFromNavBar();
    EXPECT_TRUE(UIFunctions::Instance()->blueScreen->enabled()) << "the tank is dimmed behind the window";
    // Find gives null for the bar while it is hidden, and finds it again once the window has
    // closed.
    EXPECT_FALSE(GameObject::Find("Nav Bar")) << "the tank's controls are hidden";
    const auto rows = Rows();
    // Fatal, because the checks below index the rows: tank 0 is owned, tank 1 is for sale and tank
    // 2 comes after it. All three fit on one page, so neither page button may be pressed.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(PageText(), "1");
    EXPECT_FALSE(Interactable(Tanks().nextPageBtn));
    EXPECT_FALSE(Interactable(Tanks().prevPageBtn));

    // Seven fish were added to tank 0 before loading; 20 is the limit per tank.
    EXPECT_EQ(CountText(rows[0]), "7/20");
    EXPECT_EQ(NameText(rows[0]), "My First Tank");
    EXPECT_TRUE(Shows(rows[0], "Selected"));
    EXPECT_FALSE(Shows(rows[0], "UnlockCover"));
    // The row's own image is the tank's background, here the Seabed that Boot gives tank 0.
    EXPECT_EQ(rows[0]->GetComponent<engine::Image>()->sprite()->name(), "Seabed_0");

    EXPECT_EQ(CoverText(rows[1]), "Unlock For: 100");
    EXPECT_TRUE(Part(rows[1], "UnlockCover")->GetComponent<engine::Button>()->interactable());
    // What belongs to an owned tank stays off the row for sale, hearts and name included; the
    // row's picture is switched off as well, since no background has been given to this tank yet.
    for (const char* hidden : {"PopTextBg", "TankName", "BtnEdit", "Selected", "Border", "HeartRed", "HeartGrey"})
        EXPECT_FALSE(Shows(rows[1], hidden)) << hidden;
    EXPECT_FALSE(rows[1]->GetComponent<engine::Image>()->enabled());

    // The locked row names its price too, 100 for tank 2, but its button is off and both cover and
    // text are at half opacity. Only the next number in line can be bought.
    EXPECT_EQ(CoverText(rows[2]), "Unlock For: 100");
    EXPECT_FALSE(Part(rows[2], "UnlockCover")->GetComponent<engine::Button>()->interactable());
    EXPECT_FLOAT_EQ(Part(rows[2], "UnlockCover")->GetComponent<engine::Image>()->color().a, 0.5f);
    EXPECT_FLOAT_EQ(Part(rows[2], "UnlockCover/Text")->GetComponent<engine::Text>()->color().a, 0.5f);

    // The close button puts the tank's controls back.
    Tap(Window()->transform()->Find("Panel/BtnClose")->gameObject());
    EXPECT_FALSE(Open());
    EXPECT_TRUE(GameObject::Find("Nav Bar"));
    EXPECT_FALSE(UIFunctions::Instance()->blueScreen->enabled());
    // Closing removes the rows, so the next opening builds them from the player's state at that
    // time.
    EXPECT_TRUE(Rows().empty());
}

TEST_F(TankSwitcherTest, BuyingTanksTakesTheRisingPriceOnceAfterAConfirmingTapAndSavesAtOnce) {
    player->Coins = 1000;
    Loaded();
    OpenFromNavBar();
    struct Step {
        int tank, price, page;
    };
    // Tanks 1 to 5: the price steps 100, 100, 100, 200, 300; the buy row moves to the second page.
    const Step steps[] = {{1, 100, 0}, {2, 100, 0}, {3, 100, 1}, {4, 200, 1}, {5, 300, 1}};
    // The expected balance, kept apart from the player's own and lowered by the expected price
    // after each purchase: 1000 - 100 - 100 - 100 - 200 - 300 leaves 200.
    int coins = 1000;
    for (const Step& s : steps) {
        SCOPED_TRACE("tank " + std::to_string(s.tank));
        // The label counts from 1 and the table from 0. Tanks 1 and 2 are on page 0; for tank 3
        // the loop turns one page, and tanks 4 and 5 find that page still open.
        while (std::stoi(PageText()) - 1 < s.page) {
            ASSERT_TRUE(Interactable(Tanks().nextPageBtn));
            Tap(Tanks().nextPageBtn->gameObject());
        }
        // Three rows to a page, so the tank number modulo 3 is its row: tank 3 is row 0 of the
        // second page and tank 5 is row 2.
        GameObject* buy = Rows()[static_cast<size_t>(s.tank % 3)];
        ASSERT_EQ(CoverText(buy), "Unlock For: " + std::to_string(s.price));
        Tap(Part(buy, "UnlockCover"));
        // The first tap changes this same row in place, so the pointer stays good for the second
        // tap. Coins and tanks must be untouched until then.
        EXPECT_EQ(CoverText(buy), "CONFIRM BUY FOR: " + std::to_string(s.price));
        EXPECT_EQ(Part(buy, "UnlockCover")->GetComponent<engine::Image>()->sprite()->name(), "BtnRed_0");
        EXPECT_EQ(player->Coins, coins) << "the first tap only asks";
        EXPECT_FALSE(player->OwnedTanks.contains(s.tank));

        Tap(Part(buy, "UnlockCover"));
        coins -= s.price;
        EXPECT_EQ(player->Coins, coins);
        ASSERT_TRUE(player->OwnedTanks.contains(s.tank));
        EXPECT_EQ(player->OwnedTanks.find(s.tank)->second.TankName, "Tank " + std::to_string(s.tank));
        // The page is built again and shows the new tank as owned.
        GameObject* bought = Rows()[static_cast<size_t>(s.tank % 3)];
        // A different object shows that the row was replaced and not merely repainted, so the old
        // pointer must not be used from here on.
        EXPECT_NE(bought, buy);
        EXPECT_FALSE(Shows(bought, "UnlockCover"));
        EXPECT_EQ(NameText(bought), "Tank " + std::to_string(s.tank));
        Step();
        // Reads the save back from storage instead of trusting the player object. Tank 0 is in the
        // list as well, hence one entry more than the tank's number.
        auto stored = SaveSystem::LoadLocalPlayer();
        ASSERT_TRUE(stored && stored->tankDataList);
        EXPECT_EQ(stored->tankDataList->size(), static_cast<size_t>(s.tank + 1));
        EXPECT_EQ(stored->coins, coins);
    }
    EXPECT_EQ(coins, 200);

    // Too few coins for tank 6 (400): the counter shakes with the refusal, nothing changes, and
    // the row still asks for the confirmation.
    Tap(Tanks().nextPageBtn->gameObject());
    // Tanks 3 to 5 fill the second page, so the row for sale has moved on to the first place of
    // the third.
    GameObject* buy = Rows()[0];
    ASSERT_EQ(CoverText(buy), "Unlock For: 400");
    Tap(Part(buy, "UnlockCover"));
    // The count is taken after the asking tap and before the confirming one, so the one extra
    // sound can come only from the refusal.
    const int errors = Played("error");
    Tap(Part(buy, "UnlockCover"));
    EXPECT_EQ(Played("error"), errors + 1);
    EXPECT_EQ(player->Coins, 200);
    EXPECT_EQ(player->OwnedTanks.size(), 6u);
    EXPECT_EQ(CoverText(buy), "CONFIRM BUY FOR: 400");
}

TEST_F(TankSwitcherTest, ABoughtTankGetsAnotherPurchasedBackgroundThanTheTankBefore) {
    struct Case {
        std::vector<std::string> purchased;
        std::string previous, expected;
    };
    // Each case leaves at most one bought background that differs from the previous tank's, so the
    // expected name is fixed however the choice among several is made. With Seabed and Ship bought
    // and Ship before, only Seabed remains.
    const Case cases[] = {
        {{"Seabed", "Ship"}, "Seabed", "Ship"},
        {{"Seabed", "Ship"}, "Ship", "Seabed"},
        {{"Ship"}, "Ship", "Seabed"},  // only the one before: the default
        {{}, "Ship", "Seabed"},
    };
    Loaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previous);
        // The cases share one player, so backgrounds, tanks and coins are all set afresh.
        // Otherwise tank 1 from the case before would still be owned and the purchase would be
        // refused.
        player->Backgrounds.clear();
        for (const std::string& name : c.purchased) player->PurchaseBackground(name);
        player->UnlockBackground("Pillars");  // unlocked, not bought: never chosen
        player->OwnedTanks.clear();
        player->OwnedTanks.insert_or_assign(0, Config::TankData(c.previous, "My First Tank"));
        // Exactly the price: having just enough is sufficient, and the balance ends at 0.
        player->Coins = 100;
        Tanks().PurchaseTank(100, 1);
        EXPECT_EQ(player->OwnedTanks.find(1)->second.BackgroundName, c.expected);
        EXPECT_EQ(player->Coins, 0);
    }
}

TEST_F(TankSwitcherTest, TheTenthTankMakesATycoonAndAnOwnedNumberIsNeverBoughtOver) {
    // Tanks 0 to 8 are owned, so number 9 is the tenth tank and costs 1100, leaving 3900 of the
    // 5000 coins.
    OwnTanks(9);
    player->Coins = 5000;
    Loaded();
    Tanks().PurchaseTank(TankManager::CalculateTankCost(9), 9);
    EXPECT_EQ(player->Coins, 5000 - 1100);
    EXPECT_TRUE(player->UnlockedAchievements.contains("TANK_TYCOON"));

    // A save with a gap in its numbers: the purchase refuses rather than replace tank 10.
    player->OwnedTanks.insert_or_assign(11, Config::TankData("Ship", "Kept"));
    player->OwnedTanks.insert_or_assign(10, Config::TankData("Ship", "Also kept"));
    player->OwnedTanks.erase(3);
    // Tanks 0 to 9 plus 10 and 11 make twelve, and without tank 3 eleven remain. The size used as
    // the next number is therefore 11, which is taken. The price of 100 is well within the 3900
    // coins, so the refusal is about the number and not the money.
    Tanks().PurchaseTank(100, static_cast<int>(player->OwnedTanks.size()));
    EXPECT_EQ(player->OwnedTanks.find(11)->second.TankName, "Kept");
    EXPECT_EQ(player->Coins, 5000 - 1100);
}

TEST_F(TankSwitcherTest, TappingAnotherTankBuildsItAndTappingTheTankOnShowOnlyCloses) {
    OwnTanks(2);
    // One fish in tank 0, two fish and a decoration in tank 1: the contents differ, so the counts
    // after the switch tell which tank was built.
    const std::string inFirst = AddFish("GoldfishRedStriped", 0);
    const std::string a = AddFish("KoiRedLightbody", 1), b = AddFish("GuppyBlackDarkfins", 1);
    AddDec("AnchorPearlsGrey", {1, 0.3f, 0.5f}, 1);
    Loaded();
    ASSERT_TRUE(FishObject(inFirst));

    OpenFromNavBar();
    TapRow(Rows()[0]);
    EXPECT_FALSE(Open()) << "the tank on show closes the window";
    EXPECT_EQ(Tanks().currentTankNumber, 0);
    EXPECT_TRUE(FishObject(inFirst));

    OpenFromNavBar();
    TapRow(Rows()[1]);
    EXPECT_FALSE(Open());
    EXPECT_EQ(Tanks().currentTankNumber, 1);
    // The record of this fish is still there; only its object left with the tank that is no longer
    // shown.
    EXPECT_FALSE(FishObject(inFirst));
    EXPECT_TRUE(FishObject(a));
    EXPECT_TRUE(FishObject(b));
    EXPECT_EQ(Live("Fish").size(), 2u);
    EXPECT_EQ(Live("Decorations").size(), 1u);
    EXPECT_EQ(Tanks().currentBackgroundName, "Ship");
    EXPECT_TRUE(GameObject::Find("Nav Bar"));
    EXPECT_FALSE(UIFunctions::Instance()->blueScreen->enabled());

    // The row of the tank now on show is marked.
    OpenFromNavBar();
    EXPECT_FALSE(Shows(Rows()[0], "Selected"));
    EXPECT_TRUE(Shows(Rows()[1], "Selected"));
}

TEST_F(TankSwitcherTest, PagesTurnAsFarAsTheBuyRowAndEachModeReopensOnItsLastPage) {
    // Tanks 0 to 3 are owned. Tank 3 opens the second page, tank 4 follows for 200 and the locked
    // tank 5 for 300.
    OwnTanks(4);
    const std::string uid = AddFish("GoldfishRedStriped", 0);
    Loaded();
    OpenFromNavBar();
    EXPECT_TRUE(Interactable(Tanks().nextPageBtn));
    Tap(Tanks().nextPageBtn->gameObject());
    EXPECT_EQ(PageText(), "2");
    EXPECT_FALSE(Interactable(Tanks().nextPageBtn)) << "the page with the buy row is the last";
    EXPECT_TRUE(Interactable(Tanks().prevPageBtn));
    EXPECT_EQ(NameText(Rows()[0]), "Tank 3");
    EXPECT_EQ(CoverText(Rows()[1]), "Unlock For: 200");
    EXPECT_EQ(CoverText(Rows()[2]), "Unlock For: 300");
    Tanks().CloseTankSwitcher(true);

    // Moving opens on its own remembered page, the first.
    Tanks().MoveFishToTank(uid);
    EXPECT_EQ(PageText(), "1");
    Tap(Tanks().nextPageBtn->gameObject());
    EXPECT_EQ(PageText(), "2");
    // The second page of moving shows tank 3 only: no tank for sale there.
    const auto rows = Rows();
    // Moving mode keeps three row objects and switches off those without an owned tank, so check
    // activeSelf here and not the number of rows.
    EXPECT_TRUE(rows[0]->activeSelf());
    EXPECT_FALSE(rows[1]->activeSelf());
    EXPECT_FALSE(rows[2]->activeSelf());
    EXPECT_FALSE(Interactable(Tanks().nextPageBtn));
    // Turning back leaves moving on page 1 and switching on page 2, so the last checks can tell
    // the two memories apart.
    Tap(Tanks().prevPageBtn->gameObject());
    Tanks().CloseTankSwitcher(true);

    OpenFromNavBar();
    EXPECT_EQ(PageText(), "2");
    Tanks().CloseTankSwitcher(true);
    Tanks().MoveFishToTank(uid);
    EXPECT_EQ(PageText(), "1");
}

TEST_F(TankSwitcherTest, AMovedFishLeavesForATankWithRoomAndAFullTankRefusesIt) {
    OwnTanks(3);
    const std::string uid = AddFish("KoiRedLightbody", 0);
    // Tank 1 gets all 20 fish and tank 2 gets 19, which leaves room for exactly one more.
    FillTank(1, Config::TankLimit);
    FillTank(2, Config::TankLimit - 1);
    Loaded();
    Tanks().MoveFishToTank(uid);
    ASSERT_TRUE(Open());
    EXPECT_EQ(Tanks().tankSwitcherTitle->text(), "MOVE FISH TO");
    auto rows = Rows();
    for (GameObject* row : rows) EXPECT_TRUE(row->activeSelf()) << "three owned tanks, no row for sale";
    EXPECT_FALSE(Interactable(Tanks().nextPageBtn));
    EXPECT_EQ(CountText(rows[1]), "20/20");

    const int errors = Played("error");
    TapRow(rows[1]);
    EXPECT_EQ(Played("error"), errors + 1);
    EXPECT_TRUE(Open()) << "a full tank keeps the window open";
    // The record is what decides where a fish lives, so the refusal must leave its tank number at
    // 0.
    EXPECT_EQ(player->OwnedFish.find(uid)->second.TankNumber, 0);

    EXPECT_EQ(Message(), nullptr) << "the refusal is the sound";

    const int moves = Played("MoveFish");
    TapRow(rows[2]);
    EXPECT_FALSE(Open());
    EXPECT_EQ(player->OwnedFish.find(uid)->second.TankNumber, 2);
    // The name in the message is the one AddFish builds from the id, such as "Namefish0" for the
    // first fish of a test.
    EXPECT_EQ(Played("MoveFish"), moves + 1);
    // The fish leaves the view, so a word says where it went.
    EXPECT_EQ(MessageText(), "Name" + uid + " moved to Tank 2.");
    CloseMessage();
    EXPECT_EQ(Tanks().currentTankNumber, 0) << "moving does not switch";
    // The record changes at once but the object lives on for its animation. Code that looks for
    // the fish during that time still finds it, and it is gone 0.7 seconds later.
    GameObject* fish = FishObject(uid);
    ASSERT_TRUE(fish) << "it shrinks away first";
    StepSeconds(0.7f);
    EXPECT_FALSE(FishObject(uid));

    // The tank on show in moving mode: the fish stays.
    const std::string other = AddFish("GuppyBlackDarkfins", 0);
    Tanks().SwitchTanks(0);
    Tanks().MoveFishToTank(other);
    TapRow(Rows()[0]);
    EXPECT_FALSE(Open());
    // Choosing the tank the fish already lives in closes the window like a finished move, but
    // changes no record and shows no message.
    EXPECT_EQ(player->OwnedFish.find(other)->second.TankNumber, 0);
    EXPECT_EQ(Message(), nullptr);
}

TEST_F(TankSwitcherTest, TheFishPanelsMoveButtonOpensTheSwitcherToMoveThatFish) {
    OwnTanks(2);
    const std::string uid = AddFish("KoiRedLightbody", 0);
    AddFish("GoldfishRedStriped", 0);
    Loaded();
    FishInfoHandler::Instance()->OpenFishInfo(uid);
    // Gives the panel half a second before its buttons are tapped; the move button is reached
    // through the next info page.
    StepSeconds(0.5f);
    TapUi("BtnNextInfo");
    TapUi("BtnMove");
    ASSERT_TRUE(Open());
    // The mode flag and the fish's id carry the choice from the panel to the switcher, and the
    // tapped row then acts on them. The panel has to be closed by now, as the switcher takes its
    // place.
    EXPECT_TRUE(Tanks().isMovingFish);
    EXPECT_EQ(Tanks().currentFishToMove, uid);
    EXPECT_FALSE(FishInfoHandler::Instance()->infoPaneOpen);
    TapRow(Rows()[1]);
    EXPECT_FALSE(Open());
    EXPECT_EQ(player->OwnedFish.find(uid)->second.TankNumber, 1);
}

TEST_F(TankSwitcherTest, RenamingTakesTheTrimmedNameUpToTwentyCharactersAndIgnoresBlanks) {
    Loaded();
    OpenFromNavBar();
    GameObject* row = Rows()[0];
    auto* field = Part(row, "TankName")->GetComponent<engine::InputField>();
    EXPECT_TRUE(field->readOnly);
    struct Case {
        std::string typed, stored;
        bool stillEditing;
    };
    // The cases run in order on one row and one tank. The blank comes first, so the name to be
    // kept is still "My First Tank", and editing stays on for the next case. The long name is cut
    // after its 20th character, in the middle of "name".
    const Case cases[] = {
        {"   ", "My First Tank", true},
        {"  Reef  ", "Reef", false},
        {"A very long tank name indeed", "A very long tank nam", false},
        {"<b>Bold</b>", "<b>Bold</b>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Tap(Part(row, "BtnEdit"));
        ASSERT_TRUE(field->isFocused());
        EXPECT_FALSE(field->readOnly);
        // Empties the field so the typed text stands alone and is not added to the old name.
        field->SetTextWithoutNotify("");
        engine::Input::InjectText(c.typed);
        Step();
        // The key is held for one frame and released in the next, so every case ends with a new
        // press of Return.
        engine::Input::InjectKey(engine::KeyCode::Return, true);
        Step();
        engine::Input::InjectKey(engine::KeyCode::Return, false);
        Step();
        EXPECT_EQ(player->OwnedTanks.find(0)->second.TankName, c.stored);
        EXPECT_EQ(field->readOnly, !c.stillEditing);
    }
    // Shown as typed, never read as markup.
    EXPECT_FALSE(field->textComponent->supportRichText);
}

TEST_F(TankSwitcherTest, TheHeartShowsHowFarEachTanksBreedingHasGone) {
    OwnTanks(3);
    const std::string g1 = AddFish("GoldfishRedStriped", 0), g2 = AddFish("GoldfishRedStriped", 0);
    const std::string k1 = AddFish("GuppyBlackDarkfins", 1), k2 = AddFish("GuppyBlackDarkfins", 1);
    // Goldfish breed in a minute: started half a minute ago, half way; guppies (five) long done.
    player->BreedingData.insert_or_assign(0, Config::BreedingData(g1, g2, tanktest::HoursAgo(0.5 / 60), std::nullopt, 50));
    player->BreedingData.insert_or_assign(1, Config::BreedingData(k1, k2, tanktest::HoursAgo(1), std::nullopt, 50));
    Loaded();
    // A record with a start time that does not read: its row keeps the template's hearts.
    player->BreedingData.insert_or_assign(2, Config::BreedingData(k1, k2, "not a time", std::nullopt, 50));
    // Capturing starts before the window opens because the warning is written while the rows are
    // filled.
    engine::LogCapture log;
    OpenFromNavBar();
    const auto rows = Rows();
    auto red = [&](int i) { return Part(rows[static_cast<size_t>(i)], "HeartRed")->GetComponent<engine::Image>(); };
    auto grey = [&](int i) { return Part(rows[static_cast<size_t>(i)], "HeartGrey")->GetComponent<engine::Image>(); };
    EXPECT_NEAR(red(0)->fillAmount(), 0.5f, 0.01f);
    EXPECT_TRUE(red(0)->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(grey(0)->color().a, 1);
    EXPECT_FALSE(engine::Tweens::IsTweening(red(0)->transform()));
    EXPECT_FLOAT_EQ(red(1)->fillAmount(), 1);
    EXPECT_TRUE(engine::Tweens::IsTweening(red(1)->transform())) << "a finished breeding pulses";
    // A quarter of a second brings the pulse far enough from its resting size of 1 to be measured.
    StepSeconds(0.25f);
    EXPECT_GT(red(1)->transform()->localScale().x, 1.01f);
    EXPECT_FLOAT_EQ(red(2)->fillAmount(), 1);
    EXPECT_TRUE(log.Contains("Invalid or missing BreedingStartTime: 'not a time' for tank 2"));
    Tanks().CloseTankSwitcher(false);

    // Without a record: no red heart, a faint grey one.
    player->BreedingData.clear();
    OpenFromNavBar();
    EXPECT_FALSE(Part(Rows()[0], "HeartRed")->activeSelf());
    EXPECT_FLOAT_EQ(Part(Rows()[0], "HeartGrey")->GetComponent<engine::Image>()->color().a, 0.3f);
}

TEST_F(TankSwitcherTest, TheFirstOpeningExplainsTheSwitcherInTwoHints) {
    Loaded();
    // Boot marked every lesson as done. True in this map means that the first time is still to
    // come, so these two lines bring back just the switcher's hints; tapping OK on the first one
    // brings up the second.
    player->FirstTimeActions.insert_or_assign("FirstTimeTankSwitcher", true);
    player->FirstTimeActions.insert_or_assign("FirstTimeTankSwitcher2", true);
    OpenFromNavBar();
    GameObject* first = GameObject::Find("FirstTimeTankSwitcher");
    ASSERT_TRUE(first);
    Tap(first->transform()->Find("BtnOk")->gameObject());
    GameObject* second = GameObject::Find("FirstTimeTankSwitcher2");
    ASSERT_TRUE(second);
    Tap(second->transform()->Find("BtnOk")->gameObject());
    EXPECT_FALSE(player->IsFirstTime("FirstTimeTankSwitcher"));
    EXPECT_FALSE(player->IsFirstTime("FirstTimeTankSwitcher2"));
    EXPECT_TRUE(Open());
}

// Pictures of both modes at both window sizes: build/screenshots/tank_switcher_*.png.
TEST_F(TankSwitcherTest, Pictures) {
    for (auto [w, h] : {std::pair{1280, 720}, {1920, 1080}}) {
        SCOPED_TRACE(w);
        // Starts a whole new run for each size, so the tanks, fish, coins and the counter hook
        // must be set again on the new player.
        Boot(w, h);
        OwnTanks(2);
        FillTank(0, 5);
        FillTank(1, 12);
        const std::string uid = AddFish("KoiRedLightbody", 0);
        // The same fish stands in for both parents, as the record serves only to put a red heart
        // into the picture.
        player->BreedingData.insert_or_assign(0, Config::BreedingData(uid, uid, tanktest::HoursAgo(0.4), std::nullopt, 50));
        player->Coins = 250;
        player->hooks.counter = CurrencyCounters::Write;  // the bar shows the coins
        Loaded();
        StepSeconds(1);  // the counters settle
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        OpenFromNavBar();
        // One tap on the cover of tank 2 only asks, so the picture shows the row waiting for its
        // confirmation and the 250 coins stay.
        Tap(Part(Rows()[2], "UnlockCover"));
        Screenshot("tank_switcher_switch_" + size);
        Tanks().CloseTankSwitcher(false);
        Tanks().MoveFishToTank(uid);
        Screenshot("tank_switcher_move_" + size);
    }
}

}  // namespace
