// The fish panel in the real tank scene: tapped open on a fish (camera onto it, name, hearts,
// price), closed by a tap outside (camera back to the whole tank), selling with two taps and
// renaming.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "game/Fish/FishInfoHandler.h"
#include "game/Fish/Move.h"
#include "game/Tanks/TankView.h"
#include "game/UI/Components/FadeOutUI.h"
#include "game/UI/HintManager.h"
#include "tests/game/FishPanelTestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using tanktest::HoursAgo;

// Drives the fish info panel inside the real tank scene and checks the whole trip: open on a fish,
// show its data, take taps, close and bring the camera home. The class adds nothing of its own;
// taps, camera access and base prices come from FishPanelFixture. A typical test adds its fish and
// first-time flags, calls Loaded(), pins one fish with Still() so a tap can hit it, then works the
// panel through real taps or through OpenFishInfo and CloseFishInfo. The panel's flags change at
// once while the slide and the camera glide take time, so checks on the end of a movement come
// after StepSeconds.
class FishPanelTest : public tanktest::FishPanelFixture {};

TEST_F(FishPanelTest, ATappedFishOpensThePanelOnItAndATapOutsideClosesIt) {
    const std::string uid = AddFish("KoiRedLightbody", 0, false, tanktest::HoursAgo(1), tanktest::HoursAgo(1));
    // A second fish gives the next button something to step to; with a single fish it is not
    // interactable.
    AddFish("GoldfishRedStriped");
    Loaded();
    // Near the middle, so the view around it stays within the background.
    GameObject* fish = Still(uid, Vector3(-1, 0.5f, 0.7f));
    FishInfoHandler& p = Panel();
    ASSERT_FALSE(p.mainWindow->activeSelf());

    TapFish(fish);
    ASSERT_TRUE(p.infoPaneOpen);
    EXPECT_TRUE(p.mainWindow->activeInHierarchy());
    EXPECT_EQ(p.UIDSelected, uid);
    EXPECT_EQ(p.nameEditable->text(), "Name" + uid);
    EXPECT_EQ(p.speciesTxt->text(), Config::FishAttributesDict().find("Koi")->second.displayName);
    EXPECT_EQ(p.colorTxt->text(), "Red");
    EXPECT_EQ(p.textAge->text(), "2 days");
    EXPECT_EQ(p.textNumOwned->text(), "1");
    // Fed and played an hour ago, no decorations: two hearts, three times the base price.
    EXPECT_EQ(p.textPrice->text(), Utility::FormatPriceNumber(Base("Koi") * 3));
    // The heart's fill is compared with the hunger value itself, not with a whole-heart count, so
    // a partly filled heart has to show as such.
    EXPECT_FLOAT_EQ(p.hungerHeart->fillAmount(), Tanks().GetFishWellbeing(uid).HungerHearts);
    EXPECT_FLOAT_EQ(p.decHeart->fillAmount(), 0);
    EXPECT_TRUE(p.nextFishBtn->interactable());

    // The camera glides onto the fish, left of the pane, and zooms in.
    StepSeconds(2);
    // These hold only once the glide is over; right after the tap the camera is still on its way.
    EXPECT_NEAR(Cam().orthographicSize(), p.zoomedInSize, 0.02f);
    EXPECT_NEAR(Cam().transform()->position().y, 0.5f, 0.02f);
    const Vector2 onScreen = ScreenOf(fish->transform()->position());
    const engine::Rect pane = p.infoPaneRect->worldRect();
    // The free part of the view runs from 0 to the pane's left edge, so its middle is half of
    // pane.x: with a pane starting at 800 the fish belongs at 400, give or take 4 pixels.
    EXPECT_NEAR(onScreen.x, pane.x / 2, 4.0f) << "the fish in the middle of the view the pane leaves free";

    // Taps on the pane, the sell row's prices and the hearts keep it open.
    TapUi("Info Pane");
    TapUi("PriceBreakdown");
    TapUi("HungerHeart");
    EXPECT_TRUE(p.infoPaneOpen);
    // The heart explains itself; the message goes before the panel takes taps outside again.
    ASSERT_EQ(MessageText(), FishInfoHandler::kHungerInfo);
    CloseMessage();
    EXPECT_TRUE(p.infoPaneOpen);

    // Earlier steps may already have played this sound, so the check counts the increase, not the
    // total.
    const int clicks = Played("click2");
    TapOutside();
    // The open flag falls with the tap, but the window stays active until it has slid away, which
    // is why activeSelf is checked only after the two seconds.
    EXPECT_FALSE(p.infoPaneOpen);
    EXPECT_EQ(Played("click2"), clicks + 1);
    StepSeconds(2);
    EXPECT_FALSE(p.mainWindow->activeSelf());
    EXPECT_NEAR(Cam().transform()->position().x, 0, 0.02f);
    EXPECT_NEAR(Cam().transform()->position().y, 0, 0.02f);
    EXPECT_NEAR(Cam().orthographicSize(), Utility::GetCameraOrthoSize(), 0.02f);

    // By now the close has fully run its course, so the same fish must open the panel again and
    // make the window active again.
    TapFish(fish);
    EXPECT_TRUE(p.infoPaneOpen);
    EXPECT_TRUE(p.mainWindow->activeSelf());
}

TEST_F(FishPanelTest, PriceRowsFollowTheHearts) {
    struct Case {
        std::string fed, played;
        int hearts;
    };
    // An empty string stands for a fish never fed or never played with; each recent care adds one
    // whole heart.
    const Case cases[] = {{"", "", 0}, {tanktest::HoursAgo(1), "", 1}, {tanktest::HoursAgo(1), tanktest::HoursAgo(1), 2}};
    std::vector<std::string> uids;
    for (const Case& c : cases) uids.push_back(AddFish("DiscusBlueStriped", 0, false, c.fed, c.played));
    Loaded();
    const int base = Base("Discus");
    for (size_t i = 0; i < uids.size(); ++i) {
        SCOPED_TRACE(i);
        // Checks the hearts before the price, so a wrong heart count stops the test here and is
        // not mistaken for a pricing error.
        ASSERT_EQ(Tanks().GetFishWellbeing(uids[i]).WholeHearts, cases[i].hearts);
        Panel().OpenFishInfo(uids[i]);
        FishInfoHandler& p = Panel();
        // The price is the base times one more than the whole hearts: the plain base at none,
        // three times the base at two.
        EXPECT_EQ(p.adjustedPrice, base * (cases[i].hearts + 1));
        EXPECT_EQ(p.textPrice->text(), Utility::FormatPriceNumber(base * (cases[i].hearts + 1)));
        const engine::Text* rows[] = {p.txtPrice1.Get(), p.txtPrice2.Get(), p.txtPrice3.Get()};
        for (int r = 0; r < 3; ++r) {
            // The three rows list the prices for one, two and three hearts, so row 0 shows twice
            // the base and row 2 four times.
            EXPECT_EQ(rows[r]->text(), Utility::FormatPriceNumber(base * (r + 2)));
            // Row r is lit once the fish has r + 1 hearts. With two hearts rows 0 and 1 are at
            // full alpha and row 2 is at 0.3; no case here reaches three hearts, so the last row
            // stays dim throughout.
            EXPECT_FLOAT_EQ(rows[r]->color().a, cases[i].hearts >= r + 1 ? 1.0f : 0.3f) << r;
        }
        // The next round opens another fish with no time stepped in between, and its price and
        // rows must be right at once.
        p.CloseFishInfo(false);
    }
}

TEST_F(FishPanelTest, ARareFishShowsTheGoldPaneWithoutColourOrMarkings) {
    const std::string uid = AddFish("UniquePufferfish");
    Loaded();
    Panel().OpenFishInfo(uid);
    FishInfoHandler& p = Panel();
    EXPECT_EQ(p.colorTxt->text(), "N/A");
    EXPECT_EQ(p.markingsTxt->text(), "N/A");
    EXPECT_EQ(p.infoPaneImage->sprite(), engine::SpriteAssets::Load("Art/UI/Sliced/PanelGold"));
    // A rare fish is looked up under its whole name, unlike an ordinary one, where
    // "KoiRedLightbody" is found under "Koi".
    EXPECT_EQ(p.speciesTxt->text(), Config::FishAttributesDict().find("UniquePufferfish")->second.displayName);
    EXPECT_FALSE(p.nextFishBtn->interactable()) << "one fish: nothing to step to";
}

TEST_F(FishPanelTest, ATapJustAfterClosingDoesNotReopen) {
    const std::string uid = AddFish("KoiRedLightbody");
    Loaded();
    GameObject* fish = Still(uid, Vector3(-2, 0, 0.7f));
    FishInfoHandler& p = Panel();
    TapFish(fish);
    ASSERT_TRUE(p.infoPaneOpen);
    // Closed with the camera put home at once, so the next tap lands on the fish.
    p.CloseFishInfo(false);
    // The glide flag, the panel's own size value and the camera all have to agree on the resting
    // view. If only the camera were moved, a glide still marked as running could carry it on and
    // the tap would no longer test the pause alone.
    p.isTransitioningCamera = false;
    p.currentOrthoSize = p.targetOrthoSize;
    Cam().SetOrthographicSize(p.targetOrthoSize);
    // Only x and y go home; z keeps its value, because the camera's depth is not part of the glide
    // being skipped.
    Cam().transform()->SetPosition(Vector3(0, 0, Cam().transform()->position().z));
    // No time is stepped between the close and this tap, so it falls into the short pause in which
    // the panel ignores fish.
    TapFish(fish);
    EXPECT_FALSE(p.infoPaneOpen);
    // A quarter of a second is enough to outlast that pause, so the same tap now opens the panel.
    StepSeconds(0.25f);
    TapFish(fish);
    EXPECT_TRUE(p.infoPaneOpen);
}

TEST_F(FishPanelTest, SellingTakesTwoTapsAndPaysOnceEvenWhenTappedAgainDuringTheSlide) {
    const std::string uid = AddFish("KoiRedLightbody", 0, false, tanktest::HoursAgo(1), tanktest::HoursAgo(1));
    const std::string other = AddFish("GoldfishRedStriped");
    Loaded();
    GameObject* fish = Still(uid, Vector3(2, 1, 0.7f));
    FishInfoHandler& p = Panel();
    TapFish(fish);
    ASSERT_TRUE(p.infoPaneOpen);
    // Kept in a local because adjustedPrice follows the selected fish, and the test steps to
    // another one before it sells.
    const int price = p.adjustedPrice;
    ASSERT_EQ(price, Base("Koi") * 3);
    StepSeconds(0.5f);  // the pane has slid in

    // The first tap only swaps the price text for the confirmation; the fish and the coins must be
    // untouched.
    TapUi("SellBtn");
    EXPECT_TRUE(p.ConfirmText->activeSelf());
    EXPECT_FALSE(p.textPrice->gameObject()->activeSelf());
    EXPECT_TRUE(player->OwnedFish.contains(uid));
    EXPECT_EQ(player->Coins, 0);

    // Stepping to another fish cancels the waiting confirmation.
    TapUi("BtnNextFish");
    EXPECT_EQ(p.UIDSelected, other);
    EXPECT_FALSE(p.ConfirmText->activeSelf());
    TapUi("BtnPrevFish");
    ASSERT_EQ(p.UIDSelected, uid);

    // Stepping away dropped the confirmation, and coming back does not restore it, so the sale
    // needs both taps again.
    TapUi("SellBtn");
    TapUi("SellBtn");
    EXPECT_FALSE(player->OwnedFish.contains(uid));
    EXPECT_TRUE(player->OwnedFish.contains(other));
    // The coins were 0 before the sale, so the total equals exactly one payment.
    EXPECT_EQ(player->Coins, price);
    EXPECT_FALSE(p.infoPaneOpen);
    // The sale removes the swimming fish from the scene as well as the record from the player's
    // collection.
    EXPECT_EQ(FishObject(uid), nullptr);

    // The pane is still sliding away and on screen: more taps on sell do nothing.
    ASSERT_TRUE(p.mainWindow->activeSelf());
    TapUi("SellBtn");
    TapUi("SellBtn");
    EXPECT_EQ(player->Coins, price);
    EXPECT_EQ(player->OwnedFish.size(), 1u);
    StepSeconds(1);
    EXPECT_FALSE(p.mainWindow->activeSelf());
}

// The hint comes with the sell button's confirmation, so the player can still keep the fish.
TEST_F(FishPanelTest, ALowPriceSaleShowsItsHintBeforeTheSaleTheFirstTimeOnly) {
    struct Case {
        std::string fed, played;
        bool hint;
    };
    // The hint belongs to sales below two whole hearts. No hearts and one heart, which sell at one
    // and two times the base, show it; two hearts, at three times the base, do not.
    const Case cases[] = {{"", "", true}, {tanktest::HoursAgo(1), "", true}, {tanktest::HoursAgo(1), tanktest::HoursAgo(1), false}};
    for (const Case& c : cases) {
        // Each case boots again because the last check compares the coins with this one sale's
        // price, which needs a player starting with none.
        Boot(1280, 720);
        const std::string uid = AddFish("DiscusBlueStriped", 0, false, c.fed, c.played);
        // A value of true means the action is still to be done, so IsFirstTime reports it until
        // the hint is closed. It is set before Loaded().
        player->FirstTimeActions.insert_or_assign("FirstTimeSellFishBadPrice", true);
        Loaded();
        FishInfoHandler& p = Panel();
        p.OpenFishInfo(uid);
        const int price = p.adjustedPrice;
        p.SellBtnClicked();
        Step();
        // The panel is looked up by its path under the hint manager, and it must be found in the
        // case without a hint too, where it is inactive.
        engine::Transform* hint = HintManager::Instance()->transform()->Find("Hints/FirstTimeSellFishBadPrice");
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->gameObject()->activeInHierarchy(), c.hint) << price;
        EXPECT_TRUE(player->OwnedFish.contains(uid)) << "not sold yet";
        if (c.hint) TapUi("BtnOk");
        // After a shown hint the flag must be cleared. In the case without a hint the condition is
        // false whatever the flag says, so nothing is demanded of it there.
        EXPECT_FALSE(player->IsFirstTime("FirstTimeSellFishBadPrice") && c.hint);
        // This second click is the confirmation: it sells the fish, and must not bring the hint up
        // again.
        p.SellBtnClicked();
        Step();
        EXPECT_FALSE(hint->gameObject()->activeInHierarchy()) << "once is enough";
        EXPECT_FALSE(player->OwnedFish.contains(uid));
        EXPECT_EQ(player->Coins, price);
    }
}

TEST_F(FishPanelTest, ATypedNameIsTrimmedCutToTheLimitAndShownAsTyped) {
    struct Case {
        std::string typed, stored;
    };
    // Names are stripped of outer blanks and held to 20 characters. The alphabet stops at T, and
    // the two-byte UTF-8 characters count as one each, so 20 of them, 40 bytes, are kept with none
    // cut in half. Markup gets no special treatment: its 22 characters lose the last two. A name
    // of blanks alone is stored empty.
    const Case cases[] = {
        {"  Bubbles  ", "Bubbles"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"<color=red>Red</color>", "<color=red>Red</colo"},
        {"   ", ""},
    };
    const std::string uid = AddFish("KoiRedLightbody");
    Loaded();
    GameObject* fish = Still(uid, Vector3(2, 1, 0.7f));
    FishInfoHandler& p = Panel();
    TapFish(fish);
    ASSERT_TRUE(p.infoPaneOpen);
    StepSeconds(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TapUi("NameField");
        // The field still holds the previous name, so it is emptied first. Forty presses are twice
        // the name limit, and each one needs its own release and frame to count as a new press.
        // The assert after the loop confirms that nothing is left.
        for (int i = 0; i < 40; ++i) {
            engine::Input::InjectKey(engine::KeyCode::Backspace, true);
            Step();
            engine::Input::InjectKey(engine::KeyCode::Backspace, false);
            Step();
        }
        ASSERT_EQ(p.nameEditable->text(), "");
        engine::Input::InjectText(c.typed);
        Step();
        // Return ends the edit; only after it is the stored name compared, along with the field,
        // which must show the trimmed and cut version.
        engine::Input::InjectKey(engine::KeyCode::Return, true);
        Step();
        engine::Input::InjectKey(engine::KeyCode::Return, false);
        Step();
        EXPECT_EQ(player->OwnedFish.find(uid)->second.Name, c.stored);
        EXPECT_EQ(p.nameEditable->text(), c.stored);
        EXPECT_TRUE(p.infoPaneOpen);
    }
    // With rich text off, the tags in the markup case are drawn as letters instead of styling the
    // name.
    EXPECT_FALSE(p.nameEditable->textComponent->supportRichText);
}

// Wherever the tapped fish swims, the camera keeps it whole in the part of the view the pane leaves
// open, at every window shape, and zooms in by the same step at each.
TEST_F(FishPanelTest, TheTappedFishStaysInTheOpenViewAtEveryShape) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2560, 1080}, std::pair{720, 1280}}) {
        const std::string shape = std::to_string(w) + "x" + std::to_string(h);
        for (float side : {-1.0f, 1.0f}) {
            SCOPED_TRACE(shape + (side > 0 ? " right" : " left"));
            // Each shape and side starts from a fresh scene, so the resting camera size read below
            // is not one left over from an earlier zoom.
            Boot(w, h);
            const std::string uid = AddFish("AngelBlueStriped", 0, false, tanktest::HoursAgo(1));
            Loaded();
            // Near the tank's edge, where the camera has the least room.
            const float x = side * (TankView::HalfWidth() - 1.5f);
            GameObject* fish = Still(uid, Vector3(x, 0.5f, 0.7f));
            // Read before the tap, because the resting size depends on the window's shape and the
            // zoom is checked as a ratio to it.
            const float restingSize = Cam().orthographicSize();
            TapFish(fish);
            ASSERT_TRUE(Panel().infoPaneOpen);
            StepSeconds(2.5f);
            // The ratio is about 0.81: a view with a resting size of 3.6875 zooms in to 3, and
            // other shapes shrink by the same factor.
            EXPECT_NEAR(Cam().orthographicSize() / restingSize, 3.0f / 3.6875f, 0.02f);
            const engine::Bounds b = fish->GetComponent<engine::SpriteRenderer>()->bounds();
            const engine::Vector2 lo = ScreenOf(b.min()), hi = ScreenOf(b.max());
            EXPECT_GE(lo.x, 0);
            EXPECT_LE(hi.x, static_cast<float>(w));
            EXPECT_GE(lo.y, 0);
            EXPECT_LE(hi.y, static_cast<float>(h));
            const engine::Rect pane = Panel().infoPaneRect->worldRect();
            // The two rectangles overlap only if they do so on both axes, so a fish beside the
            // pane or above it passes. A fish spanning 300 to 500 with a pane starting at 800
            // fails the first comparison and counts as clear.
            const bool underPane =
                hi.x > pane.x && lo.x < pane.x + pane.width && hi.y > pane.y && lo.y < pane.y + pane.height;
            EXPECT_FALSE(underPane) << "fish " << lo.x << ".." << hi.x << " pane from " << pane.x;
            if (side > 0) Screenshot("fish_panel_in_view_" + shape);
        }
    }
}

TEST_F(FishPanelTest, PicturesOfTheOpenPanel) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        Boot(w, h);
        const std::string uid = AddFish("AngelBlueStriped", 0, false, tanktest::HoursAgo(1));
        AddFish("UniquePufferfish");
        Loaded();
        GameObject* fish = Still(uid, Vector3(1, -1, 0.7f));
        TapFish(fish);
        ASSERT_TRUE(Panel().infoPaneOpen);
        StepSeconds(2);
        const engine::Rect pane = Panel().infoPaneRect->worldRect();
        EXPECT_NEAR(pane.x + pane.width, static_cast<float>(w), 1.0f) << "the pane against the right edge";
        Screenshot("fish_panel_" + std::to_string(w) + "x" + std::to_string(h));
        TapUi("BtnNextInfo");
        // Makes sure the arrow really turned the page, so the second picture cannot be another one
        // of page 1.
        ASSERT_TRUE(Panel().page2->activeInHierarchy());
        Screenshot("fish_panel_page2_" + std::to_string(w) + "x" + std::to_string(h));
    }
}

TEST_F(FishPanelTest, TheFirstCloseTeachesFeedingWithAFreeFeeding) {
    const std::string uid = AddFish("KoiRedLightbody");
    player->FirstTimeActions.insert_or_assign("FirstTimeFeeding1", true);
    player->Coins = 5;  // too few for a paid feeding
    Loaded();
    GameObject* fish = Still(uid, Vector3(2, 1, 0.7f));
    TapFish(fish);
    ASSERT_TRUE(Panel().infoPaneOpen);
    // Closing the panel is what brings up the feeding lesson.
    TapOutside();
    ASSERT_FALSE(Panel().infoPaneOpen);
    engine::Transform* hint = HintManager::Instance()->transform()->Find("Hints/FirstTimeFeeding1");
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->gameObject()->activeInHierarchy());
    // The food must wait for the lesson to be dismissed; it appears only after the OK tap and a
    // short while.
    EXPECT_TRUE(Live("Food").empty());
    TapUi("BtnOk");
    EXPECT_FALSE(hint->gameObject()->activeInHierarchy());
    EXPECT_FALSE(player->IsFirstTime("FirstTimeFeeding1"));
    StepSeconds(0.5f);
    EXPECT_FALSE(Live("Food").empty());
    // The purse is unchanged, which shows that this feeding cost nothing.
    EXPECT_EQ(player->Coins, 5);
}

TEST_F(FishPanelTest, ThePageArrowsSwitchPagesAndTheNextOpeningStartsOnTheFirst) {
    const std::string uid = AddFish("KoiRedLightbody");
    Loaded();
    GameObject* fish = Still(uid, Vector3(-1, 0, 0.7f));
    FishInfoHandler& p = Panel();
    TapFish(fish);
    ASSERT_TRUE(p.infoPaneOpen);
    StepSeconds(0.5f);
    // Returns the visible page's number, and on each call also checks that exactly one of the two
    // is active. It uses activeInHierarchy, so it is meaningful only while the panel is open.
    auto page = [&] {
        EXPECT_NE(p.page1->activeInHierarchy(), p.page2->activeInHierarchy()) << "one page at a time";
        return p.page1->activeInHierarchy() ? 1 : 2;
    };
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(p.pageNumberTxt->text(), "1/2");
    const int clicks = Played("click1");
    TapUi("BtnNextInfo");
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(p.pageNumberTxt->text(), "2/2");
    EXPECT_TRUE(engine::GameObject::Find("BtnPlay")->activeInHierarchy());
    TapUi("BtnPrevInfo");
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(Played("click1"), clicks + 2);
    EXPECT_TRUE(p.infoPaneOpen) << "the page arrows are inside the panel";

    // The panel is left on page 2 on purpose: reopening can only prove the return to page 1 if it
    // was closed on the other page.
    TapUi("BtnNextInfo");
    // A tap on page 2 between the buttons keeps the panel open too.
    const engine::Rect pane = p.infoPaneRect->worldRect();
    TapAt({pane.x + pane.width / 2, pane.y + pane.height * 0.3f});
    ASSERT_TRUE(p.infoPaneOpen);
    TapOutside();
    ASSERT_FALSE(p.infoPaneOpen);
    StepSeconds(1);
    p.OpenFishInfo(uid);
    EXPECT_EQ(page(), 1);
}

TEST_F(FishPanelTest, EachHeartExplainsItselfAndTheMessageHoldsThePanelOpen) {
    struct Case {
        const char* heart;
        const char* text;
    };
    const Case cases[] = {{"HungerHeart", FishInfoHandler::kHungerInfo},
                          {"PlayHeart", FishInfoHandler::kPlayInfo},
                          {"DecHeart", FishInfoHandler::kDecorInfo}};
    const std::string uid = AddFish("KoiRedLightbody");
    Loaded();
    GameObject* fish = Still(uid, Vector3(-1, 0, 0.7f));
    FishInfoHandler& p = Panel();
    TapFish(fish);
    StepSeconds(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heart);
        TapUi(c.heart);
        EXPECT_EQ(MessageText(), c.text);
        // Taken with the message already up. The later comparison is exact, so the camera has to
        // stand still under the message, not merely drift slowly.
        const Vector3 camera = Cam().transform()->position();
        TapOutside();
        EXPECT_TRUE(p.infoPaneOpen) << "a tap on the message does not close the panel";
        StepSeconds(0.2f);
        EXPECT_EQ(Cam().transform()->position(), camera) << "nor does the camera move under it";
        CloseMessage();
        Step();
    }
    // The same tap that failed under each message now closes the panel, so it was the message that
    // held it open.
    TapOutside();
    EXPECT_FALSE(p.infoPaneOpen);
}

TEST_F(FishPanelTest, TheFirstOpeningShowsTwoLessonsThatHoldThePanelOpen) {
    const std::string uid = AddFish("KoiRedLightbody");
    // Both lessons are marked as still to come before the scene loads; the first OK must lead
    // straight on to the second.
    player->FirstTimeActions.insert_or_assign("FirstTimeFishInfo", true);
    player->FirstTimeActions.insert_or_assign("FirstTimeFishInfo2", true);
    Loaded();
    GameObject* fish = Still(uid, Vector3(-1, 0, 0.7f));
    FishInfoHandler& p = Panel();
    TapFish(fish);
    ASSERT_TRUE(p.infoPaneOpen);
    engine::Transform* hints = HintManager::Instance()->transform();
    engine::GameObject* first = hints->Find("Hints/FirstTimeFishInfo")->gameObject();
    engine::GameObject* second = hints->Find("Hints/FirstTimeFishInfo2")->gameObject();
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_TRUE(p.hintPanelOpen);
    TapOutside();
    EXPECT_TRUE(p.infoPaneOpen);
    TapUi("BtnOk");
    EXPECT_FALSE(first->activeInHierarchy());
    EXPECT_TRUE(second->activeInHierarchy());
    // The flag stays set across the change from one lesson to the next. A gap here would let a tap
    // outside close the panel between them.
    EXPECT_TRUE(p.hintPanelOpen);
    TapUi("BtnOk");
    EXPECT_FALSE(second->activeInHierarchy());
    EXPECT_FALSE(p.hintPanelOpen);
    EXPECT_TRUE(p.infoPaneOpen);
    TapOutside();
    EXPECT_FALSE(p.infoPaneOpen);
    StepSeconds(1);
    p.OpenFishInfo(uid);
    EXPECT_FALSE(p.hintPanelOpen) << "the lessons come once";
}

// Past the background's right edge only the strip the open pane covers, which hides it.
TEST_F(FishPanelTest, TheCameraFollowingAFishNeverShowsPastTheBackground) {
    // One spot near each corner, so the camera is pushed against two edges of the background at a
    // time.
    const Vector3 spots[] = {{6.2f, 3.3f, 0.7f}, {-6.2f, -3.3f, 0.7f}, {6.2f, -3.3f, 0.7f}, {-6.2f, 3.3f, 0.7f}};
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2100, 1000}}) {
        for (const Vector3& at : spots) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(at.x) + "," +
                         std::to_string(at.y));
            Boot(w, h);
            const std::string uid = AddFish("KoiRedLightbody");
            Loaded();
            Still(uid, at);
            const engine::Bounds bg =
                engine::GameObject::Find("BackgroundTank")->GetComponent<engine::SpriteRenderer>()->bounds();
            FishInfoHandler& p = Panel();
            p.OpenFishInfo(uid);
            // Every frame of the glide in, the stay and the glide back.
            for (int frame = 0; frame < 240; ++frame) {
                if (frame == 150) p.CloseFishInfo(false);
                Step();
                const Vector3 c = Cam().transform()->position();
                // The orthographic size is half the view's height, and the window's shape gives
                // the width: a size of 3 at 1280x720 makes halfW about 5.33.
                const float halfH = Cam().orthographicSize(), halfW = halfH * float(w) / float(h);
                // Turns the pane's cover from pixels into world units, as a share of the full view
                // width: 320 of 1280 pixels is a quarter, or about 2.67 units of a view 10.67
                // wide. It is read again in each frame, so the limit follows the pane as it
                // slides.
                const float covered = p.PaneCover() / float(w) * 2 * halfW;
                ASSERT_GE(c.x - halfW, bg.min().x - 1e-3f) << frame;
                // Only the right edge gets this allowance; the other three must stay within the
                // background apart from rounding.
                ASSERT_LE(c.x + halfW - covered, bg.max().x + 1e-3f) << frame;
                ASSERT_GE(c.y - halfH, bg.min().y - 1e-3f) << frame;
                ASSERT_LE(c.y + halfH, bg.max().y + 1e-3f) << frame;
                // The last frame before the close. Without this check a camera that never left the
                // middle would pass all the edge checks.
                if (frame == 149) {
                    EXPECT_NEAR(halfH, p.zoomedInSize, 0.02f) << "zoomed in on the fish";
                }
            }
            EXPECT_NEAR(Cam().transform()->position().x, 0, 0.02f);
            EXPECT_NEAR(Cam().transform()->position().y, 0, 0.02f);
        }
    }
}

TEST_F(FishPanelTest, TheTankControlsHideWhileThePanelIsOpen) {
    const std::string uid = AddFish("KoiRedLightbody");
    Loaded();
    const char* controls[] = {"Btn Fishing", "SpawnFood", "Nav Bar", "BtnSettings", "BtnCompletion", "BtnHideUI"};
    // The controls are looked up while visible and the references kept, so the later checks reach
    // the same objects once they are hidden.
    std::vector<engine::Ref<GameObject>> objects;
    for (const char* name : controls) {
        objects.emplace_back(engine::GameObject::Find(name));
        ASSERT_TRUE(objects.back()) << name;
        EXPECT_TRUE(objects.back()->activeSelf()) << name;
    }
    engine::Ref<GameObject> filter(engine::GameObject::Find("FilterToggle"));
    ASSERT_TRUE(filter);
    GameObject* fish = Still(uid, Vector3(-1, 0, 0.7f));
    TapFish(fish);
    ASSERT_TRUE(Panel().infoPaneOpen);
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_FALSE(objects[i]->activeSelf()) << controls[i];
    // The filter is checked with activeInHierarchy, which is also false when only a parent has
    // been switched off.
    EXPECT_FALSE(filter->activeInHierarchy()) << "the filter goes with the feeder";
    // The outer call gives the hook and the second pair of brackets asks it; the hook is checked
    // first because an unset one cannot be called.
    ASSERT_TRUE(FadeOutUI::isFishPanelOpen());
    EXPECT_TRUE(FadeOutUI::isFishPanelOpen()()) << "the fading controls hold still meanwhile";
    TapOutside();
    // The controls are back right after the closing tap, with no wait for the pane to finish
    // sliding.
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_TRUE(objects[i]->activeSelf()) << controls[i];
    EXPECT_TRUE(filter->activeInHierarchy());
    EXPECT_FALSE(FadeOutUI::isFishPanelOpen()());
}

TEST_F(FishPanelTest, ANameWithMarkupIsShownAsTypedNotAsMarkup) {
    const std::string uid = AddFish("KoiRedLightbody");
    // Written straight into the fish's record, so the markup reaches the panel as a loaded name,
    // without passing through the typing field.
    player->OwnedFish.find(uid)->second.Name = "<b>Bold</b>";
    Loaded();
    FishInfoHandler& p = Panel();
    p.OpenFishInfo(uid);
    engine::Text& shown = *p.nameEditable->textComponent;
    EXPECT_EQ(shown.text(), "<b>Bold</b>");
    // The text comparison alone would not show how the name is drawn; this flag decides whether
    // the tags are read as styling.
    EXPECT_FALSE(shown.supportRichText);
}

}  // namespace
