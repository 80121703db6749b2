/*
 * Drives the player bar with stepped game time and a simulated tap, then reads back positions,
 * colours, text and active flags. The shake tests rest on one cool-down, shared by the coin and
 * pearl texts and measured in game time, so the length of each step decides which shake is taken.
 * One fixture first moves the clock past that cool-down; the other stays at the start of the run
 * to see the refusal. The remaining tests switch layouts, shorten large pearl counts and follow a
 * tap to the pearl window callback.
 */
#include "InterfaceTestSupport.h"
#include "engine/core/Time.h"
#include "game/UI/PlayerBar.h"

using namespace engine;
using uitestgame::InterfaceFixture;

namespace {

class PlayerBarTest : public InterfaceFixture {
protected:
    PlayerBar& bar() { return *PlayerBar::Instance(); }
    static Vector2 Pos(const Ref<GameObject>& go) { return go->GetComponent<RectTransform>()->anchoredPosition(); }
    static Color ColorOf(const Ref<GameObject>& go) { return go->GetComponent<Text>()->color(); }
    // Without this step the first shake would fall in the opening half second and be refused, and
    // the test that expects movement would fail.
    void SetUp() override {
        InterfaceFixture::SetUp();
        harness->StepSeconds(0.6f);  // past the start of the clock
    }
};

TEST_F(PlayerBarTest, CoinsShakeOnceWithinTheCooldownButTheErrorPlaysEachTime) {
    const Vector2 home = Pos(bar().txtCoins);
    const Color colour = ColorOf(bar().txtCoins);
    bar().ShakeCoinsText();
    harness->StepSeconds(0.1f);
    EXPECT_NE(Pos(bar().txtCoins), home);  // moving
    const Color flashed = ColorOf(bar().txtCoins);
    EXPECT_GT(flashed.r - flashed.g, 0.1f);  // turning red
    harness->StepSeconds(0.2f);
    bar().ShakeCoinsText();   // 0.3 s later: refused
    bar().ShakePearlsText();  // also refused: the cool-down is shared
    // Two calls for coins and one for pearls make three sounds, though just the first call moved a
    // text.
    EXPECT_EQ(sounds().CountPlayed("error"), 3);
    EXPECT_EQ(Pos(bar().txtPearls), Vector2(8.8f, -0.23f));

    // The clock is now 0.1 + 0.2 + 0.4 = 0.7 s past the first shake, so the movement is over and
    // the text must sit exactly where it began.
    harness->StepSeconds(0.4f);
    EXPECT_EQ(Pos(bar().txtCoins), home);
    const Color back = ColorOf(bar().txtCoins);
    EXPECT_NEAR(back.r, colour.r, 1e-4f);
    EXPECT_NEAR(back.g, colour.g, 1e-4f);
    EXPECT_NEAR(back.b, colour.b, 1e-4f);

    // After the cool-down the next shake is taken.
    EXPECT_TRUE(UIAnimationUtility::ShakeText(bar().txtPearls.Get(), 0.5f, 2));
}

// The cool-down counts from game time 0, so a shake in the first half second of a run is
// refused; its sound still plays.
class PlayerBarAtStartTest : public InterfaceFixture {};

TEST_F(PlayerBarAtStartTest, ShakeIsRefusedInTheFirstHalfSecondThenTaken) {
    GameObject* coins = PlayerBar::Instance()->txtCoins.Get();
    ASSERT_LT(Time::time(), 0.5f);
    const Vector3 home = coins->transform()->localPosition();
    EXPECT_FALSE(UIAnimationUtility::ShakeText(coins, 0.5f, 2));
    PlayerBar::Instance()->ShakeCoinsText();
    harness->StepSeconds(0.1f);
    EXPECT_EQ(coins->transform()->localPosition(), home);
    EXPECT_EQ(sounds().CountPlayed("error"), 1);
    // Steps just the time that is left, about 0.4 s after the 0.1 s above, so the last check sits
    // on the boundary: at 0.5 s a shake is already accepted.
    harness->StepSeconds(0.5f - Time::time());
    EXPECT_TRUE(UIAnimationUtility::ShakeText(coins, 0.5f, 2));
}

TEST_F(PlayerBarTest, LayoutsSwitchElementsAndRestorePlaces) {
    struct Case {
        void (PlayerBar::*layout)();
        bool coins, pearls;
        float width;
    };
    // The bar is 33 wide for one currency and 55 for both. The cases run on the same bar, so each
    // layout must also undo what the one before it switched off.
    const Case cases[] = {
        {&PlayerBar::ShowPearlsOnly, false, true, 33},
        {&PlayerBar::ShowCoinsAndPearls, true, true, 55},
        {&PlayerBar::ShowCoinsOnly, true, false, 33},
    };
    const Vector2 coinsHome = Pos(bar().txtCoins);
    for (const Case& c : cases) {
        (bar().*c.layout)();
        EXPECT_EQ(bar().txtCoins->activeSelf(), c.coins);
        EXPECT_EQ(bar().imgCoins->activeSelf(), c.coins);
        EXPECT_EQ(bar().txtPearls->activeSelf(), c.pearls);
        EXPECT_EQ(bar().imgPearls->activeSelf(), c.pearls);
        EXPECT_EQ(bar().playerBar->GetComponent<RectTransform>()->sizeDelta(), Vector2(c.width, 13));
        EXPECT_EQ(Pos(bar().txtCoins), coinsHome);
    }
    // The pearl elements move left when they stand alone and must return to their first places
    // when the coins come back.
    bar().ShowPearlsOnly();
    EXPECT_EQ(Pos(bar().txtPearls), Vector2(-4.5f, -0.23f));
    EXPECT_EQ(Pos(bar().imgPearls), Vector2(24.32f, 0));
    bar().ShowCoinsAndPearls();
    EXPECT_EQ(Pos(bar().txtPearls), Vector2(8.8f, -0.23f));
    EXPECT_EQ(Pos(bar().imgPearls), Vector2(48.1f, 0));
}

TEST_F(PlayerBarTest, PearlsTextAndTheTapOnTheBar) {
    struct Case {
        int pearls;
        const char* shown;
    };
    // 9999 is still shown whole and 10000 is the first to be shortened: 12500 gives 12.5k and
    // 2500000 gives 2.5M.
    for (Case c : {Case{0, "0"}, Case{40, "40"}, Case{9999, "9999"}, Case{10000, "10k"}, Case{12500, "12.5k"},
                   Case{2500000, "2.5M"}}) {
        player.Pearls = c.pearls;
        bar().UpdatePearlsText();
        EXPECT_EQ(bar().txtPearls->GetComponent<Text>()->text(), c.shown) << c.pearls;
    }

    LogCapture log;
    int opened = 0;
    PlayerBar::openPearlWindow() = [&] { ++opened; };
    Tap(bar().playerBar.Get());
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "PearlsClicked"));
    // The callback is static and refers to a local of this test, so it is cleared before the test
    // ends. With none set, a click logs an error.
    PlayerBar::openPearlWindow() = nullptr;
    bar().PearlsClicked();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PearlShopUI"));
}

}  // namespace
