// The character customiser through the real fishing scene, pointer and backend service: the tap on
// the angler and the camera easing in and out, staying shut while the scene is busy, browsing
// with the preview on the character, buying head items and tops with coins or pearls (a pearl
// item only once the backend took the pearls), wearing, saving at once; pictures in
// build/screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "StartupTestSupport.h"
#include "backend/client/Client.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/Backend/GameBackend.h"
#include "game/CharacterCustomizer.h"
#include "game/Core/Save/PlayerData.h"
#include "game/Fishing/RodCustomiser.h"
#include "game/UI/CharacterLook.h"
#include "game/UI/CurrencyCounters.h"
#include "game/UI/HintManager.h"
#include "game/UI/PlayerBar.h"
#include "tests/game/FishingTestWorld.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Part = CharacterLook::Part;

// Drives the customiser by taps in the real scene. A backend exists just in the tests that call
// ConnectBackend. The accessors look the customiser up afresh on each call, so they reach the
// current one after a scene was opened again, but they need a scene to be open.
class CharacterCustomizerTest : public fishtest::FishingFixture {
protected:
    void SetUp() override {
        FishingFixture::SetUp();
        NewGameLook();
    }
    void TearDown() override {
        // The client is disconnected while the world still stands, and the server object goes
        // last, after the base has taken the world down.
        if (server) server->Disconnect();
        FishingFixture::TearDown();
        server.reset();
    }
    // A new game's character items: the look's defaults, with the first items of each slot owned.
    void NewGameLook() {
        player->CurrentCustomization = Config::CharacterCustomizationData();
        // Unlocked and purchased are separate lists: unlocking puts an item among those to browse,
        // buying adds it to the purchased ones. The purchased lists start empty so that the tests
        // meet the buy button; the basic items can be worn without a purchase.
        player->UnlockedHeads = {"BasicHead"};
        player->UnlockedTops = {"BasicTop"};
        player->UnlockedBoats = {"BasicBoat"};
        player->PurchasedHeads = {};
        player->PurchasedTops = {};
    }

    CharacterCustomizer& Custom() { return *CharacterCustomizer::Instance(); }
    CharacterLook& Look() { return *Custom().character.Get(); }
    engine::Camera& Cam() { return *Custom().camera.Get(); }
    void TapAngler() { Tap(Custom().clickTarget.Get()); }
    // A failed ASSERT in a helper leaves the helper and not the test, so the test goes on after
    // it. The 1.5 seconds let the camera ease in before a slot is tapped.
    void OpenCustomizer() {
        TapAngler();
        ASSERT_TRUE(Custom().IsCustomizerActive());
        StepSeconds(1.5f);
    }
    // The check covers the parents too, so a button inside a hidden panel counts as not shown, and
    // so does null.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    std::string ShownName(Part part) {
        const auto sprite = Look().Shown(part);
        return sprite ? Utility::RemoveNumbers(sprite->name()) : "<none>";
    }
    std::vector<std::string> Keys(const CharacterCustomizer::SpriteList& list) {
        std::vector<std::string> out;
        for (const auto& s : list) out.push_back(Utility::RemoveNumbers(s->name()));
        return out;
    }
    // Browses the open slot to `key`, at most a lap.
    void BrowseTo(const std::string& key) {
        // Taps nothing when the item is already chosen. The list wraps, so going right gets to any
        // item in it as long as a lap takes no more than 30 taps; the check after the loop catches
        // an item that is not on offer.
        for (int i = 0; i < 30 && Custom().currentItemName() != key; ++i) Tap(Custom().arrowRightBtn.Get());
        ASSERT_EQ(Custom().currentItemName(), key);
    }
    // Reads the record back from the save system and not from the live player, so a test can tell
    // that a change was really written.
    std::shared_ptr<PlayerData> SavedRecord() { return SaveSystem::LoadLocalPlayer(); }
    static bool Holds(const PlayerData::UnlockedItemsList* list, const std::string& key) {
        // A missing list counts as not holding the key; callers pass null when the saved record
        // has no such list.
        if (!list || !list->items) return false;
        for (const std::string& item : *list->items)
            if (item == key) return true;
        return false;
    }

    // The real backend service with this player logged in as a guest holding `pearls`.
    void ConnectBackend(int pearls) {
        // The order is connect, log in, credit the pearls, then hook the pearl service into the
        // player. The balance the player sees, player->Pearls, is left alone, so a test can make
        // it differ from what the backend holds.
        server = std::make_unique<startuptest::EmbeddedBackend>();
        backend::Client& client = server->Connect();
        bool in = false;
        client.LoginWithCustomID({"angler-device", true}, [&](const backend::LoginResult&) { in = true; }, {});
        ASSERT_TRUE(startuptest::StepUntil(
            *harness, [&] { return in; }, 10));
        if (pearls > 0) {
            bool added = false;
            client.AddUserVirtualCurrency({"PL", pearls}, [&](const auto&) { added = true; }, {});
            ASSERT_TRUE(startuptest::StepUntil(
                *harness, [&] { return added; }, 10));
        }
        player->hooks.pearls = GameBackend::Pearls();
    }
    void Settle() {
        // Ends at once when no spend is on its way. A refused or failed spend has to bring the
        // amount in flight back to 0 as well, or this times out. The two extra steps let the
        // screen follow.
        ASSERT_TRUE(startuptest::StepUntil(
            *harness, [&] { return player->PearlsInFlight() == 0; }, 10));
        Step(2);
    }

    std::unique_ptr<startuptest::EmbeddedBackend> server;
};

TEST_F(CharacterCustomizerTest, ATapOnTheAnglerEasesTheCameraInAndBackOutBeforeACast) {
    OpenArrived("river");
    // The cast prompt has faded in by now; it stays away while the customiser is in.
    StepSeconds(5);
    const engine::Image& prompt = *GameObject::Find("TapIndicator")->GetComponent<engine::Image>();
    ASSERT_FLOAT_EQ(prompt.color().a, 1);
    ASSERT_TRUE(prompt.enabled());
    // Size and position before the tap are the reference for later checks: half this size is the
    // zoom target, and the full size is what the camera has to come back to.
    const float out = Cam().orthographicSize();
    const Vector3 home = Cam().transform()->position();
    EXPECT_FLOAT_EQ(out, Utility::GetCameraOrthoSize());
    TapAngler();
    ASSERT_TRUE(Custom().IsCustomizerActive());
    EXPECT_EQ(Played("open"), 1);
    EXPECT_FALSE(Manager()->IsFishing()) << "the tap on the angler is no cast";
    const Vector3 angler = Custom().characterSprite->position();
    EXPECT_FLOAT_EQ(Custom().targetOrthoSize(), out / 2);
    // (The boat rocks: the angler has moved a little since the tap.)
    EXPECT_NEAR(Custom().targetCameraPosition().x, angler.x, 0.01f);
    EXPECT_NEAR(Custom().targetCameraPosition().y, angler.y + 0.3f, 0.01f);
    EXPECT_FLOAT_EQ(Custom().targetCameraPosition().z, home.z);
    StepSeconds(0.1f);
    // A size strictly between the two after a tenth of a second shows that the camera eases and
    // does not jump.
    const float midway = Cam().orthographicSize();
    EXPECT_LT(midway, out);
    EXPECT_GT(midway, out / 2);
    StepSeconds(2);
    EXPECT_NEAR(Cam().orthographicSize(), out / 2, 0.011f);
    EXPECT_NEAR(Cam().transform()->position().y, angler.y + 0.3f, 0.11f);
    // The slot buttons, the way back and both counters; the fishing scene's own buttons are away.
    EXPECT_TRUE(Shown(Custom().clothingButtonsParent));
    EXPECT_TRUE(Shown(Custom().btnBackToFishing.Get()));
    EXPECT_FALSE(Shown(Custom().arrowLeftBtn.Get()));
    EXPECT_TRUE(PlayerBar::Instance()->txtPearls->activeInHierarchy());
    for (const char* name : {"BtnTank", "BtnRod", "BtnBack"}) EXPECT_EQ(GameObject::Find(name), nullptr) << name;
    EXPECT_FALSE(prompt.enabled());
    TapWater();
    EXPECT_FALSE(Manager()->IsFishing()) << "no cast while the customiser is open";

    // Back to the fishing: while the camera is still on its way the customiser counts as open.
    Tap(Custom().btnBackToFishing.Get());
    // Closing has two stages: the panel goes at once, but IsCustomizerActive stays true until the
    // camera is back out. In between, neither a cast nor a new opening may start.
    EXPECT_FALSE(Shown(Custom().characterCustomizerUI));
    EXPECT_TRUE(Custom().IsCustomizerActive());
    EXPECT_FALSE(PlayerBar::Instance()->txtPearls->activeInHierarchy());
    TapWater();
    EXPECT_FALSE(Manager()->IsFishing());
    const int opened = Played("open");
    TapAngler();
    EXPECT_EQ(Played("open"), opened) << "a tap on the angler while the camera eases out";
    ASSERT_TRUE(StepUntil([&] { return !Custom().IsCustomizerActive(); }, 3));
    EXPECT_NEAR(Cam().orthographicSize(), out, 0.011f);
    for (const char* name : {"BtnTank", "BtnRod", "BtnBack"}) EXPECT_NE(GameObject::Find(name), nullptr) << name;
    EXPECT_TRUE(prompt.enabled());
    Cast();
}

TEST_F(CharacterCustomizerTest, TheCustomiserStaysShutWhileTheSceneIsBusy) {
    struct Case {
        const char* name;
        std::function<void()> busy;
    };
    const Case cases[] = {
        {"lesson on a first owned fish not closed",
         [&] { player->FirstTimeActions.insert_or_assign(FirstTimeActionKeys::FirstTimeFishOwned, true); }},
        {"the line is out", [&] { Cast(); }},
        {"the rod screen is open", [&] { TapUi("BtnRod"); }},
        {"a hint lies over the view",
         [&] { HintManager::Instance()->ShowHint(FirstTimeActionKeys::FirstTimeFishing); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left behind. Without it the first case's open lesson could
        // go on keeping the customiser shut, and later cases would pass without testing their own
        // reason.
        for (const std::string& key : FirstTimeActionKeys::All()) player->MarkActionCompleted(key);
        OpenArrived("river");
        // The point is taken before the scene gets busy, so the tap lands where the angler was
        // even when another screen now covers it.
        const engine::Vector2 angler = testsupport::ScreenPointOf(*Custom().clickTarget->gameObject());
        c.busy();
        const float size = Cam().orthographicSize();
        TapAt(angler);
        StepSeconds(0.5f);
        EXPECT_FALSE(Custom().IsCustomizerActive());
        EXPECT_FLOAT_EQ(Cam().orthographicSize(), size);
    }
    // The boat still coming in.
    Open("river");
    TapAngler();
    EXPECT_FALSE(Custom().IsCustomizerActive());
}

TEST_F(CharacterCustomizerTest, BrowsingPreviewsOnTheCharacterAndTheWornLookComesBack) {
    OpenArrived("river");
    OpenCustomizer();
    EXPECT_EQ(Keys(Custom().ListOf(CharacterCustomizer::Slot::Head)),
              (std::vector<std::string>{"Bald", "BasicHead", "FishermanHat", "HairBlondeBob", "ChickenHead"}))
        << "the unlocked heads, coin-priced ones first, each group in the cache's order";
    // New items go into their price group and not to the end: Crown costs coins and lands before
    // FishermanHat, DiveHelmet costs pearls and follows ChickenHead.
    player->UnlockHead("Crown");
    player->UnlockHead("DiveHelmet");
    EXPECT_EQ(Keys(Custom().ListOf(CharacterCustomizer::Slot::Head)),
              (std::vector<std::string>{"Bald", "BasicHead", "Crown", "FishermanHat", "HairBlondeBob", "ChickenHead",
                                        "DiveHelmet"}));

    // The slot opens at the worn item, second in the list, and not at the first entry, so one step
    // right gives Crown.
    Tap(Custom().headBtn.Get());
    EXPECT_EQ(Custom().currentItemName(), "BasicHead");
    EXPECT_TRUE(Shown(Custom().equippedPanel));
    EXPECT_TRUE(Shown(Custom().arrowRightBtn.Get()));
    EXPECT_FALSE(Shown(Custom().clothingButtonsParent));
    Tap(Custom().arrowRightBtn.Get());
    EXPECT_EQ(Custom().currentItemName(), "Crown");
    EXPECT_EQ(ShownName(Part::Head), "Crown");
    ASSERT_TRUE(Shown(Custom().buyBtn.Get()));
    EXPECT_EQ(Custom().priceText->text(), "500");
    EXPECT_EQ(Custom().currencyIcon->sprite(), Custom().coinSprite);
    BrowseTo("DiveHelmet");
    EXPECT_EQ(Custom().currencyIcon->sprite(), Custom().pearlSprite);
    Tap(Custom().arrowRightBtn.Get());
    EXPECT_EQ(Custom().currentItemName(), "Bald") << "right from the last wraps to the first";
    Tap(Custom().arrowLeftBtn.Get());
    EXPECT_EQ(Custom().currentItemName(), "DiveHelmet");
    EXPECT_EQ(player->CurrentCustomization.HeadName, "BasicHead") << "a preview is not worn";
    // Back to the slots, and zooming out: the worn hat again.
    Tap(Custom().btnBack.Get());
    EXPECT_EQ(ShownName(Part::Head), "BasicHead");
    Tap(Custom().topBtn.Get());
    Tap(Custom().arrowRightBtn.Get());
    EXPECT_NE(ShownName(Part::Top), "BasicTop");
    Tap(Custom().btnBack.Get());
    // Top, head and face are each previewed and left in turn, so the last checks would show a
    // preview that was not taken off.
    Tap(Custom().headBtn.Get());
    Tap(Custom().arrowRightBtn.Get());
    Tap(Custom().btnBack.Get());
    Tap(Custom().faceBtn.Get());
    Tap(Custom().arrowRightBtn.Get());
    Tap(Custom().btnBack.Get());
    Tap(Custom().btnBackToFishing.Get());
    EXPECT_EQ(ShownName(Part::Head), "BasicHead");
    EXPECT_EQ(ShownName(Part::Top), "BasicTop");
    EXPECT_EQ(ShownName(Part::Face), "ToneLight");
}

TEST_F(CharacterCustomizerTest, FacesAndEyeColoursAreFreeAndWornWithTheHandsInTheFacesTone) {
    OpenArrived("river");
    OpenCustomizer();
    Tap(Custom().eyesBtn.Get());
    EXPECT_TRUE(Shown(Custom().equippedPanel)) << "the worn colour";
    // One step right previews entry 1 of the colours. Nothing has to be bought, so equip shows
    // straight away, and wearing the colour also writes the save.
    Tap(Custom().arrowRightBtn.Get());
    EXPECT_TRUE(CharacterLook::SameColor(Look().EyeColor(), CharacterLook::EyeColors()[1]));
    ASSERT_TRUE(Shown(Custom().equipBtn.Get()));
    EXPECT_FALSE(Shown(Custom().buyBtn.Get()));
    Tap(Custom().equipBtn.Get());
    EXPECT_TRUE(Shown(Custom().equippedPanel));
    EXPECT_EQ(Played("equip"), 1);
    EXPECT_TRUE(CharacterLook::SameColor(player->CurrentCustomization.EyeColor, CharacterLook::EyeColors()[1]));
    std::shared_ptr<PlayerData> saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    EXPECT_FLOAT_EQ(saved->characterCustomization->eyeColor->r, CharacterLook::EyeColors()[1].r) << "saved at once";

    Tap(Custom().btnBack.Get());
    Tap(Custom().faceBtn.Get());
    EXPECT_EQ(Custom().currentItemName(), "ToneLight");
    BrowseTo("ToneDark");
    // The hands already follow the preview, before the face is equipped: ToneDark goes with entry
    // 2 of the hand tones.
    EXPECT_EQ(Look().HandsColor(), CharacterLook::HandsTones()[2].colour);
    Tap(Custom().equipBtn.Get());
    EXPECT_EQ(player->CurrentCustomization.FaceName, "ToneDark");
    EXPECT_EQ(SavedRecord()->characterCustomization->faceName, "ToneDark");
}

TEST_F(CharacterCustomizerTest, AHeadItemBoughtWithCoinsIsPaidOnceSavedAtOnceAndWornAfterARestart) {
    OpenArrived("river");
    // Bald costs 100 coins, so 99 is one short and 100 is the exact price that leaves 0.
    player->Coins = 99;
    OpenCustomizer();
    Tap(Custom().headBtn.Get());
    BrowseTo("Bald");
    const int errors = Played("error");
    Tap(Custom().buyBtn.Get());
    EXPECT_EQ(player->Coins, 99);
    EXPECT_FALSE(player->IsHeadPurchased("Bald"));
    EXPECT_EQ(Played("error"), errors + 2) << "the sound, then the shaking counter's";

    player->Coins = 100;
    Tap(Custom().buyBtn.Get());
    EXPECT_EQ(player->Coins, 0);
    EXPECT_TRUE(player->IsHeadPurchased("Bald"));
    EXPECT_FALSE(Shown(Custom().buyBtn.Get()));
    ASSERT_TRUE(Shown(Custom().equipBtn.Get()));
    // The record is read before the item is worn, which shows that the purchase is saved by
    // itself.
    std::shared_ptr<PlayerData> bought = SavedRecord();
    ASSERT_NE(bought, nullptr);
    EXPECT_TRUE(Holds(bought->purchasedHeads ? &*bought->purchasedHeads : nullptr, "Bald"));
    EXPECT_EQ(bought->coins, 0);

    Tap(Custom().equipBtn.Get());
    EXPECT_TRUE(Shown(Custom().equippedPanel));
    EXPECT_EQ(player->CurrentCustomization.HeadName, "Bald");
    Tap(Custom().btnBack.Get());
    Tap(Custom().btnBackToFishing.Get());
    EXPECT_EQ(ShownName(Part::Head), "Bald");

    // The next start wears it in the boat.
    std::shared_ptr<PlayerData> saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    Boot(1280, 720);
    // After the boot the player's items come from the saved record, so the purchase, the coins and
    // the worn head must all have been in it.
    player->LoadPlayerData(saved);
    Step(2);
    AssetManager::PreloadAllAssets();
    EXPECT_TRUE(player->IsHeadPurchased("Bald"));
    EXPECT_EQ(player->Coins, 0);
    AddFish("GoldfishRedPlain");
    OpenArrived("river");
    EXPECT_EQ(ShownName(Part::Head), "Bald");
}

// Pearls: the item is the player's only once the backend took them; a refused or failed spend
// leaves nothing owned or worn; two buys cannot share one balance.
TEST_F(CharacterCustomizerTest, APearlItemIsGrantedOnlyOnceTheBackendTookThePearls) {
    // The backend holds 500 from the start while the player shows 499, so the first refusal comes
    // from the local check and no spend is sent.
    ConnectBackend(500);
    OpenArrived("river");
    player->Pearls = 499;
    OpenCustomizer();
    Tap(Custom().headBtn.Get());
    BrowseTo("ChickenHead");
    Tap(Custom().buyBtn.Get());
    Settle();
    EXPECT_FALSE(player->IsHeadPurchased("ChickenHead")) << "499 pearls do not buy a 500 pearl hat";
    EXPECT_FALSE(server->Called("SubtractUserVirtualCurrency"));

    player->Pearls = 500;
    Tap(Custom().buyBtn.Get());
    EXPECT_FALSE(player->IsHeadPurchased("ChickenHead")) << "not before the backend's answer";
    EXPECT_FALSE(Shown(Custom().buyBtn.Get())) << "no second buy of it while the first is on its way";
    // The suit as well, before the answer: the 500 pearls are spoken for.
    Tap(Custom().btnBack.Get());
    // The hat's 500 pearls are still in flight, so nothing is left for the suit: 500 held less 500
    // promised is 0. The suit is refused like a plain lack of money, with the same two error
    // sounds, and a single spend reaches the backend.
    Tap(Custom().topBtn.Get());
    BrowseTo("ChickenSuit");
    const int errors = Played("error");
    Tap(Custom().buyBtn.Get());
    EXPECT_EQ(Played("error"), errors + 2);
    Settle();
    EXPECT_TRUE(player->IsHeadPurchased("ChickenHead"));
    EXPECT_FALSE(player->IsTopPurchased("ChickenSuit"));
    EXPECT_EQ(player->Pearls, 0);
    EXPECT_EQ(server->SentAs("SubtractUserVirtualCurrency").size(), 1u);
    std::shared_ptr<PlayerData> saved = SavedRecord();
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(Holds(saved->purchasedHeads ? &*saved->purchasedHeads : nullptr, "ChickenHead"));
}

// Both cases pass the local check, as the player shows 500 pearls, and fail at the backend: one
// because the account holds 0, the other because no answer comes. Either way the slot must end as
// it was before the purchase.
TEST_F(CharacterCustomizerTest, APearlSpendTheBackendRefusesOrNeverAnswersLeavesNothingOwnedOrWorn) {
    struct Case {
        const char* name;
        std::function<void()> backend;
    };
    const Case cases[] = {
        // The shown balance is stale: the backend holds none.
        {"refused", [] {}},
        {"unreachable", [&] { server->SetReachable(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectBackend(0);
        player->Pearls = 500;
        OpenArrived("river");
        OpenCustomizer();
        // The server goes out of reach only after the login and the opening, so that it is the
        // spend that fails.
        c.backend();
        Tap(Custom().topBtn.Get());
        BrowseTo("ChickenSuit");
        Tap(Custom().buyBtn.Get());
        Settle();
        EXPECT_FALSE(player->IsTopPurchased("ChickenSuit"));
        EXPECT_FALSE(Shown(Custom().equipBtn.Get()));
        EXPECT_TRUE(Shown(Custom().buyBtn.Get())) << "the buy button comes back";
        EXPECT_EQ(player->CurrentCustomization.TopName, "BasicTop");
        EXPECT_EQ(Message() != nullptr, true) << "the player is told";
        // The message is closed and the server made reachable again so that the next round does
        // not start with either left over.
        CloseMessage();
        server->SetReachable(true);
    }
}

// Item names come from the save (or a friend's record): one the tables do not know shows nothing
// and is never looked up in the asset cache.
TEST_F(CharacterCustomizerTest, SavedItemNamesTheTablesDoNotKnowShowNothing) {
    // The log capture and the names are set before the scene opens, so that they cover the
    // dressing of the angler on the way in.
    engine::LogCapture log;
    player->CurrentCustomization.HeadName = "../Tops/ChickenSuit";
    player->CurrentCustomization.TopName = "ChickenHead";  // a head, not a top
    player->CurrentCustomization.BoatName = "Art/Fish/GoldfishRedPlain";
    OpenArrived("river");
    EXPECT_EQ(ShownName(Part::Head), "<none>");
    EXPECT_EQ(ShownName(Part::Top), "<none>");
    EXPECT_EQ(ShownName(Part::Boat), "<none>");
    EXPECT_EQ(ShownName(Part::Face), "ToneLight");
    // The cache logs a line with the name when a lookup finds nothing, so the absence of that line
    // shows that the name was not asked for.
    for (const char* name : {"../Tops/ChickenSuit", "Art/Fish/GoldfishRedPlain"})
        EXPECT_FALSE(log.Contains(std::string("not found in cache for name: ") + name)) << name;
    EXPECT_FALSE(log.Contains("Top sprite not found in cache for name: ChickenHead"));

    // The same dressing on an interface image, as a panel draws someone's character.
    engine::UiNode canvas = engine::UiNode::Canvas("Preview", 3);
    auto* look = canvas.go()->AddComponent<CharacterLook>();
    look->figure.image = canvas.Child("Figure").Size(32, 40).Image().Get<engine::Image>();
    // The arguments run top, head, boat, face, eye colour. The unknown name is thus the top, which
    // stays empty, while Crown is found as a head and the figure is still drawn.
    look->Wear(Config::CharacterCustomizationData("../../x", "Crown", "BasicBoat", "ToneMed", Color(1, 0, 0, 1)));
    EXPECT_EQ(Utility::RemoveNumbers(look->Shown(Part::Head)->name()), "Crown");
    EXPECT_EQ(look->Shown(Part::Top), nullptr);
    ASSERT_NE(look->figure.image->sprite(), nullptr);
    EXPECT_TRUE(look->figure.image->enabled());
    // Nothing to draw: an empty image would show as a white box.
    look->Wear(Config::CharacterCustomizationData("", "", "", "", Color(1, 0, 0, 1)));
    EXPECT_FALSE(look->figure.image->enabled());
}

TEST_F(CharacterCustomizerTest, PicturesOfEachSlotAndOfTheAnglerWearingABoughtOutfit) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2560, 1080}, std::pair{720, 1280}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        Reboot(w, h);
        // The reboot starts a new world, so the look, the coins and the counter hook have to be
        // set again for each window size.
        NewGameLook();
        player->Coins = 2000;
        player->hooks.counter = CurrencyCounters::Write;
        player->UnlockHead("FishBlue");
        OpenArrived("river");
        OpenCustomizer();
        Screenshot("character_slots_" + size);
        struct Shot {
            engine::Button* slot;
            const char* item;
            const char* file;
        };
        // The buttons belong to the scene just opened, so the table is built anew for each size. A
        // null item means one step to the right instead of a search by name.
        const Shot shots[] = {{Custom().eyesBtn.Get(), nullptr, "eyes"},
                              {Custom().faceBtn.Get(), "ToneAsiatic", "face"},
                              {Custom().headBtn.Get(), "FishermanHat", "head"},
                              {Custom().topBtn.Get(), "FishermanJacket", "top"}};
        for (const Shot& s : shots) {
            Tap(s.slot);
            if (s.item)
                BrowseTo(s.item);
            else
                Tap(Custom().arrowRightBtn.Get());
            // Faces and eye colours are free and show no buy button; hat and jacket have to be
            // bought, out of the 2000 coins, before they can be equipped.
            if (Shown(Custom().buyBtn.Get())) Tap(Custom().buyBtn.Get());
            Tap(Custom().equipBtn.Get());
            Step();
            Screenshot(std::string("character_") + s.file + "_" + size);
            Tap(Custom().btnBack.Get());
        }
        Tap(Custom().headBtn.Get());
        // FishBlue is just previewed for the picture and neither bought nor worn, so HeadName
        // below is still FishermanHat.
        BrowseTo("FishBlue");
        Step();
        Screenshot("character_head_pearls_" + size);
        Tap(Custom().btnBack.Get());
        Tap(Custom().btnBackToFishing.Get());
        // Waits until the camera is back out, so the last picture shows the normal fishing view.
        ASSERT_TRUE(StepUntil([&] { return !Custom().IsCustomizerActive(); }, 3));
        EXPECT_EQ(player->CurrentCustomization.HeadName, "FishermanHat");
        EXPECT_EQ(player->CurrentCustomization.TopName, "FishermanJacket");
        Screenshot("character_in_boat_" + size);
    }
}

}  // namespace
