// The fish detail windows in the real tank scene: the caught-fish window (facts, the badge for the
// first of a type, keep, a sale paid once) and the collection window (caught or not, last seen,
// the tinted picture), their flip-books, and the collection window opened from the fish panel.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <numbers>

#include "engine/core/Time.h"
#include "engine/render/SpriteAssets.h"
#include "game/UI/FishInfoWindowManager.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/UiTheme.h"
#include "tests/game/FishPanelTestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using State = Config::FishCollectionState;

// Drives both detail windows through their manager and reads the results back from the window
// objects themselves: row texts, panel sprite, picture and tint. The caught-fish window is opened
// by uid with callbacks for keep and sell, the collection window by fish type alone. Both feed one
// list of flip-books in the manager, so closing one window can affect the other's picture. Tests
// that loop over cases either Boot a new world each time or reset the collection states by hand,
// so one case does not leak into the next.
class FishDetailWindowTest : public tanktest::FishPanelFixture {
protected:
    // The instance is asked for on each call and not kept, because some tests Boot a new world
    // midway.
    FishInfoWindowManager& Windows() { return *FishInfoWindowManager::Instance(); }
    std::string Caught(const std::string& row) { return Value(Windows().fishInfoWindow.Get(), row); }
    std::string Entry(const std::string& row) { return Value(Windows().fishCollectionInfoWindow.Get(), row); }
    // Rows are paths below the attributes node, such as "RowAge/Age". A row that is not there
    // comes back as "<missing RowAge/Age>", so the comparison fails with the row's name instead of
    // dereferencing null.
    static std::string Value(GameObject* window, const std::string& row) {
        engine::Transform* t = window->transform()->Find("MainPanel/Info/Attributes/" + row);
        return t ? t->gameObject()->GetComponent<engine::Text>()->text() : "<missing " + row + ">";
    }
    static engine::Image* Picture(GameObject* window) {
        return window->transform()->Find("MainPanel/FishFrame/FishImg")->gameObject()->GetComponent<engine::Image>();
    }
    // Gives a bare pointer for comparing identity only; it keeps nothing alive. The comparisons
    // depend on SpriteAssets::Load handing out the same sprite object for the same path.
    static const engine::Sprite* PanelSprite(GameObject* window) {
        return window->transform()->Find("MainPanel")->gameObject()->GetComponent<engine::Image>()->sprite().get();
    }
    // Reads the bar's own active flag, which says nothing about whether its parents are active.
    bool BarCountersShown() { return PlayerBar::Instance()->playerBar->activeSelf(); }
    // The key must be in the attributes table, as the found entry is used without a check.
    // Ordinary fish are listed by species word ("Koi"), rare ones by their whole type
    // ("UniquePufferfish").
    int Base(const std::string& key) { return Config::FishAttributesDict().find(key)->second.basePrice; }
};

TEST_F(FishDetailWindowTest, TheCaughtWindowCountsTheFishHadBeforeAndBadgesTheFirstOfAType) {
    struct Case {
        int hadBefore;
        bool badge;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{3, false}}) {
        SCOPED_TRACE(c.hadBefore);
        // A new world for each case, so fish added for an earlier one do not count as had before.
        Boot(1280, 720);
        for (int i = 0; i < c.hadBefore; ++i) AddFish("KoiRedLightbody");
        const std::string uid = AddFish("KoiRedLightbody");
        Loaded();
        int kept = 0;
        Windows().ShowFishInfo(uid, [&] { ++kept; }, nullptr, "New Fish!");
        ASSERT_TRUE(Windows().IsFishInfoWindowActive());
        EXPECT_FALSE(BarCountersShown()) << "the counters are hidden behind the window";
        // The fish on show is left out of the count: with three had before the player owns four,
        // and the row reads 3.
        EXPECT_EQ(Caught("RowNumOwned/NumOwned"), std::to_string(c.hadBefore));
        EXPECT_EQ(Caught("RowAge/Age"), "0");
        EXPECT_EQ(Caught("RowSpecies/Species"), "Koi") << "the species word, not its display name";
        EXPECT_EQ(Caught("RowColor/Color"), "Red");
        EXPECT_EQ(Caught("RowMarkings/Markings"), Utility::FormatMarkings("Lightbody"));
        EXPECT_EQ(PanelSprite(Windows().fishInfoWindow.Get()), engine::SpriteAssets::Load(UiTheme::kPanel).get());
        EXPECT_EQ(Windows().newDiscovery->activeSelf(), c.badge);
        if (c.badge) {
            // Lets the badge move before its angle is compared with the clock.
            StepSeconds(0.3f);
            const float z = Windows().newDiscovery->transform()->localEulerAngles().z;
            // A swing of 5 degrees either way that repeats every 2 / 1.5 = 1.33 s. At a time of
            // 1/3 s the sine's argument is pi/2 and the angle is the full 5.
            const float expected = 5 * std::sin(engine::Time::time() * 1.5f * std::numbers::pi_v<float>);
            // The remainder brings the difference into -180..180, so an angle given as 357 and an
            // expected -3 count as equal.
            EXPECT_NEAR(std::remainder(z - expected, 360.0f), 0, 0.5f) << "the badge wobbles";
        }
        // Sounds are compared with the count just before the tap, since opening the window or
        // earlier steps may have played some.
        const int clicks = Played("click2");
        TapUi("BtnKeep");
        EXPECT_EQ(kept, 1);
        EXPECT_EQ(Played("click2"), clicks + 1);
        EXPECT_FALSE(Windows().IsFishInfoWindowActive());
        EXPECT_TRUE(BarCountersShown());
        EXPECT_TRUE(player->OwnedFish.contains(uid));
        // Keeping a fish pays nothing.
        EXPECT_EQ(player->Coins, 0);
    }
}

TEST_F(FishDetailWindowTest, SellingPaysTheBasePriceOnceAndTheFishLeaves) {
    // priceKey is the entry in the attributes table that holds the price, which differs from the
    // type for ordinary fish. callerRemoves says whether the sell callback erases the fish itself
    // or leaves that to the window.
    struct Case {
        const char* type;
        const char* priceKey;
        bool callerRemoves;
    };
    const Case cases[] = {{"KoiRedLightbody", "Koi", true}, {"UniquePufferfish", "UniquePufferfish", true},
                          {"GuppyYellowDarkfins", "Guppy", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Boot(1280, 720);
        const std::string uid = AddFish(c.type, 0, false, tanktest::HoursAgo(1), tanktest::HoursAgo(1));
        Loaded();
        int sold = 0;
        // The callback counts its calls, and in the Guppy case it leaves the owned fish alone, so
        // the removal checked below can only come from the window.
        std::function<void()> sell = [&] {
            ++sold;
            if (c.callerRemoves) player->OwnedFish.erase(uid);
        };
        Windows().ShowFishInfo(uid, nullptr, sell, "New Baby Fish!");
        const int base = Base(c.priceKey);
        // The price on the button has to match what the sale then pays.
        EXPECT_EQ(Windows().sellButton->gameObject()->GetComponentInChildren<engine::Text>(true)->text(),
                  std::to_string(base));
        TapUi("BtnSell");
        // Invoking the event skips the hit test, so it arrives although the window has closed. A
        // second payment would show as twice the base price and a sold count of 2.
        Windows().sellButton->onClick.Invoke();  // a second tap reaching it anyway
        EXPECT_EQ(player->Coins, base) << "the base price whatever the hearts, once";
        EXPECT_EQ(sold, 1);
        EXPECT_FALSE(player->OwnedFish.contains(uid));
        EXPECT_FALSE(Windows().IsFishInfoWindowActive());
        if (!c.callerRemoves) {
            // The owned record is gone at once, while the fish object is looked for one frame
            // later.
            Step();
            EXPECT_EQ(FishObject(uid), nullptr) << "the window takes the fish out of the tank when the caller did not";
        }
    }
}

TEST_F(FishDetailWindowTest, AFishThatCannotBeShownIsKeptAtOnce) {
    const std::string uid = AddFish("KoiRedLightbody");
    Loaded();
    int kept = 0;
    // With no fish to show, the keep callback runs inside the call itself, so a caller waiting for
    // an answer still gets one. The sell callback fails the test if it is ever reached, and the
    // counters stay up because no window opened.
    Windows().ShowFishInfo("no-such-fish", [&] { ++kept; }, [] { FAIL() << "nothing to sell"; }, "New Fish!");
    EXPECT_EQ(kept, 1);
    EXPECT_FALSE(Windows().IsFishInfoWindowActive());
    EXPECT_TRUE(BarCountersShown());
    EXPECT_TRUE(player->OwnedFish.contains(uid));
}

TEST_F(FishDetailWindowTest, ARareFishShowsItsNameOnGoldInBothWindows) {
    const std::string uid = AddFish("UniquePufferfish");
    player->FishCollectionStates.insert_or_assign("UniquePufferfish", Config::FishCollectionData(State::Owned, "ocean"));
    Loaded();
    Windows().ShowFishInfo(uid, nullptr, nullptr, "New Fish!");
    // An ordinary fish shows its species word here; a rare one shows the display name from the
    // attributes table, and has no colour or markings to give.
    EXPECT_EQ(Caught("RowSpecies/Species"), Config::FishAttributesDict().find("UniquePufferfish")->second.displayName);
    EXPECT_EQ(Caught("RowColor/Color"), "N/A");
    EXPECT_EQ(Caught("RowMarkings/Markings"), "N/A");
    EXPECT_EQ(PanelSprite(Windows().fishInfoWindow.Get()), engine::SpriteAssets::Load("Art/UI/Sliced/PanelGold").get());
    Windows().CloseWindow();
    // The collection window splits the type name instead, so the same fish is labelled by the part
    // after "Unique".
    Windows().ShowFishCollectionInfo("UniquePufferfish");
    EXPECT_EQ(Entry("RowSpecies/Species"), "Pufferfish") << "the word after Unique";
    EXPECT_EQ(Entry("RowColor/Color"), "N/A");
    EXPECT_EQ(Entry("RowMarkings/Markings"), "N/A");
    EXPECT_EQ(PanelSprite(Windows().fishCollectionInfoWindow.Get()),
              engine::SpriteAssets::Load("Art/UI/Sliced/PanelGold").get());
}

TEST_F(FishDetailWindowTest, TheCollectionWindowTellsCaughtOrNotAndTintsThePicture) {
    struct Case {
        std::optional<State> state;
        std::optional<std::string> lastSeen;
        const char* status;
        const char* shownLastSeen;
        engine::Color tint;
    };
    // An owned fish is drawn in full, a seen one in its own colours at half opacity, and an unseen
    // or unrecorded one as a half-opaque black shape.
    const Case cases[] = {
        {State::Owned, "river", "Caught", "River", {1, 1, 1, 1}},
        {State::Seen, "coast", "Uncaught", "Coast", {1, 1, 1, 0.5f}},
        {State::Seen, "", "Uncaught", "????", {1, 1, 1, 0.5f}},
        {State::Unseen, std::nullopt, "Uncaught", "????", {0, 0, 0, 0.5f}},
        {std::nullopt, std::nullopt, "Uncaught", "????", {0, 0, 0, 0.5f}},
    };
    Loaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status + std::string(" ") + c.shownLastSeen);
        // The world is shared by all the cases, so the states are emptied here. Without this the
        // last case, which inserts nothing, would still find the record of the one before.
        player->FishCollectionStates = {};
        if (c.state)
            player->FishCollectionStates.insert_or_assign("CarpBluePalebellied", Config::FishCollectionData(*c.state, c.lastSeen));
        const int clicks = Played("click1");
        Windows().ShowFishCollectionInfo("CarpBluePalebellied");
        EXPECT_EQ(Played("click1"), clicks + 1);
        EXPECT_EQ(Entry("RowStatus/Status"), c.status);
        EXPECT_EQ(Entry("RowLastSeen/LastSeen"), c.shownLastSeen);
        EXPECT_EQ(Entry("RowSpecies/Species"), "Carp");
        EXPECT_EQ(Entry("RowColor/Color"), "Blue");
        EXPECT_EQ(Picture(Windows().fishCollectionInfoWindow.Get())->color(), c.tint);
        const int closes = Played("close");
        TapUi("BtnClose");
        EXPECT_FALSE(Windows().fishCollectionInfoWindow->activeSelf());
        EXPECT_EQ(Played("close"), closes + 1);
    }
}

TEST_F(FishDetailWindowTest, ThePictureIsAFlipBookKeptWhileTheSameTypeIsShown) {
    Loaded();
    GameObject* window = Windows().fishCollectionInfoWindow.Get();
    // One Image is followed through the whole test, as the window reuses it for whichever type it
    // shows.
    engine::Image* picture = Picture(window);
    const auto frames = engine::SpriteAssets::LoadAll("Art/Fish/KoiRedLightbody");
    // An assertion, because frames[1] is read below and would be out of range with a single frame.
    ASSERT_GE(frames.size(), 2u);
    Windows().ShowFishCollectionInfo("KoiRedLightbody");
    EXPECT_EQ(picture->sprite(), frames[0]);
    // The picture takes the size of its first frame, so types with different frame sizes are not
    // stretched into one shape.
    EXPECT_EQ(picture->rectTransform()->sizeDelta(), engine::Vector2(frames[0]->rect().width, frames[0]->rect().height));
    ASSERT_EQ(Windows().fishAnimations.size(), 1u);
    // The handle is kept to tell a flip-book that went on from one that was started again.
    const engine::CoroutineHandle first = Windows().fishAnimations[0].data.AnimationCoroutine;
    // 0.7 s passes the change at 0.6 s but not the next at 1.2 s, so exactly the second frame is
    // due.
    StepSeconds(0.7f);
    EXPECT_EQ(picture->sprite(), frames[1]) << "one frame every 0.6 s";

    // Closing this window leaves its flip-book running. Opening the same type again finds that
    // entry and goes on from the current frame instead of jumping back to the first.
    Windows().CloseCollectionFishInfoWindow();
    Windows().ShowFishCollectionInfo("KoiRedLightbody");
    ASSERT_EQ(Windows().fishAnimations.size(), 1u);
    EXPECT_EQ(Windows().fishAnimations[0].data.AnimationCoroutine, first) << "the running flip-book goes on";
    EXPECT_EQ(picture->sprite(), frames[1]);

    Windows().ShowFishCollectionInfo("GuppyBlueDarkfins");
    // The new type takes over the window's single entry with a new coroutine. A second entry would
    // leave two flip-books writing to one picture.
    ASSERT_EQ(Windows().fishAnimations.size(), 1u);
    EXPECT_EQ(Windows().fishAnimations[0].data.CurrentFishType, "GuppyBlueDarkfins");
    EXPECT_NE(Windows().fishAnimations[0].data.AnimationCoroutine, first);
    EXPECT_EQ(picture->sprite(), engine::SpriteAssets::Load("Art/Fish/GuppyBlueDarkfins"));

    // Closing the caught-fish window stops every flip-book, the collection window's too.
    const std::string uid = AddFish("KoiRedLightbody");
    player->FishCollectionStates.insert_or_assign("KoiRedLightbody", Config::FishCollectionData(State::Owned, "lake"));
    Windows().ShowFishInfo(uid, nullptr, nullptr, "New Fish!");
    // One entry for each window, since the collection window's flip-book is still running.
    EXPECT_EQ(Windows().fishAnimations.size(), 2u);
    Windows().CloseWindow();
    EXPECT_TRUE(Windows().fishAnimations.empty());
    const auto shown = picture->sprite();
    StepSeconds(1.3f);
    EXPECT_EQ(picture->sprite(), shown) << "stopped";
}

TEST_F(FishDetailWindowTest, ThePanelsInfoButtonOpensTheFishsEntryOverThePanel) {
    const std::string uid = AddFish("KoiRedLightbody");
    player->FishCollectionStates.insert_or_assign("KoiRedLightbody", Config::FishCollectionData(State::Owned, "lake"));
    Loaded();
    GameObject* fish = Still(uid, Vector3(-1, 0, 0.7f));
    TapFish(fish);
    ASSERT_TRUE(Panel().infoPaneOpen);
    StepSeconds(0.5f);
    TapUi("BtnFishDetails");
    ASSERT_TRUE(Windows().fishCollectionInfoWindow->activeSelf());
    EXPECT_EQ(Entry("RowStatus/Status"), "Caught");
    EXPECT_EQ(Entry("RowLastSeen/LastSeen"), "Lake");
    // While the window is up, a tap outside must not reach the panel beneath. The same tap after
    // BtnClose does close the panel, which shows that the window was what held it back.
    TapOutside();  // on the window's dim layer
    EXPECT_TRUE(Panel().infoPaneOpen) << "the window takes its own taps";
    EXPECT_EQ(FishObject(uid)->GetComponent<FishInfo>()->UID(), uid);
    TapUi("BtnClose");
    EXPECT_FALSE(Windows().fishCollectionInfoWindow->activeSelf());
    EXPECT_TRUE(Panel().infoPaneOpen);
    TapOutside();
    EXPECT_FALSE(Panel().infoPaneOpen);
}

TEST_F(FishDetailWindowTest, PicturesOfBothWindows) {
    // Makes two pictures per screen size, with names such as "fish_detail_caught_1280x720". The
    // body compares no values itself; it only brings each window into a state worth looking at.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        Boot(w, h);
        const std::string uid = AddFish("ArapaimaBrownPalebellied");
        player->FishCollectionStates.insert_or_assign("UniquePufferfish", Config::FishCollectionData(State::Seen, "ocean"));
        Loaded();
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        Windows().ShowFishInfo(uid, nullptr, nullptr, "New Fish!");
        StepSeconds(0.2f);
        Screenshot("fish_detail_caught_" + size);
        // The caught-fish window is closed first, so the second picture shows the collection
        // window alone.
        Windows().CloseWindow();
        Windows().ShowFishCollectionInfo("UniquePufferfish");
        Step();
        Screenshot("fish_detail_collection_" + size);
    }
}

}  // namespace
