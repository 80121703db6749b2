// The rewarded-ad stand-in on its screen: what the player does there and what the ad's owner hears.
#include <cstdlib>
#include <memory>
#include <string>

#include "UiTestSupport.h"
#include "engine/core/RewardedAds.h"
#include "engine/ui/RewardedAdScreen.h"

namespace {

using namespace uitest;

class RewardedAdScreenTest : public UiFixture {
protected:
    // Taps on the skip and close buttons take their point from the live object, so the test
    // doesn't depend on where the screen places them.
    Vector2 Centre(GameObject* go) { return testsupport::ScreenPointOf(*go); }
};

TEST_F(RewardedAdScreenTest, TheScreenPlaysTheAdAndRewardsOnlyAWatchedOne) {
    enum class Player { WatchesThenCloses, SkipsHalfWay, Waits };
    struct Case {
        const char* what;
        RewardedAd::Outcome outcome;
        Player player;
        const char* heard;
    };
    const Case cases[] = {
        {"watched", RewardedAd::Outcome::Rewarded, Player::WatchesThenCloses, "reward closed"},
        {"skipped", RewardedAd::Outcome::Rewarded, Player::SkipsHalfWay, "closed"},
        {"broken off", RewardedAd::Outcome::FailsMidPlay, Player::Waits, "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RewardedAdScreen::Install();
        RewardedAd::SetStandIn({false, c.outcome, 2});
        // The count is taken before loading and compared after Destroy, so ads that were already
        // outstanding don't matter.
        const int outstanding = RewardedAd::Outstanding();
        // Something under the screen that must not be reachable while the ad plays.
        GameObject* canvas = MakeCanvas("Game");
        int clicked = 0;
        // This button fills the canvas, so a tap anywhere would raise the count if the ad's screen
        // let it through.
        UiNode(canvas).Child("Under").Fill().Image().Button([&] { ++clicked; });

        std::shared_ptr<RewardedAd> ad;
        RewardedAd::Load("unit", [&](std::shared_ptr<RewardedAd> a, const std::string&) { ad = a; });
        Step();
        ASSERT_NE(ad, nullptr);
        std::string heard;
        // The space is added only after an earlier event, so the string records order too: "reward
        // closed" for a watched ad, "closed" for a skipped one.
        ad->OnAdFullScreenContentClosed.Subscribe([&] { heard += heard.empty() ? "closed" : " closed"; });
        ad->OnAdFullScreenContentFailed.Subscribe([&](const std::string&) { heard += "failed"; });
        ad->Show([&](const AdReward&) { heard += "reward"; });
        // Read without a Step in between: Show puts the screen up and starts playing before it
        // returns.
        RewardedAdScreen* screen = RewardedAdScreen::Current();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(ad->state(), RewardedAd::State::Playing);
        Tap({640, 360});
        EXPECT_EQ(clicked, 0);

        // Not yet half of the 2 seconds, so even the ad that breaks off has reported nothing.
        harness->StepSeconds(0.9f);
        EXPECT_TRUE(heard.empty());
        if (c.player == Player::SkipsHalfWay) Tap(Centre(screen->skipButton.Get()));
        // 0.9 + 1.5 = 2.4 seconds, past the end of the ad.
        harness->StepSeconds(1.5f);
        // The screen pointer is used here only for the player who is still on the screen. In the
        // other cases the ad has already ended, and the screen may be gone with it.
        if (c.player == Player::WatchesThenCloses) {
            EXPECT_EQ(heard, "reward");  // the reward comes at the end; the close when the player leaves
            ASSERT_TRUE(screen->closeButton->activeInHierarchy());
            EXPECT_FALSE(screen->skipButton->activeInHierarchy());
            Tap(Centre(screen->closeButton.Get()));
        }
        Step();
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(RewardedAdScreen::Current(), nullptr);
        EXPECT_FALSE(ad->CanShowAd());
        EXPECT_EQ(clicked, 0);
        ad->Destroy();
        EXPECT_EQ(RewardedAd::Outstanding(), outstanding);
        // The canvas goes before the next round builds another with the same name, so no button
        // from this case is left under the next ad.
        Destroy(canvas);
        Step();
    }
}

TEST_F(RewardedAdScreenTest, AGivenBackAdTakesItsScreenWithItAndRewardsNothing) {
    RewardedAdScreen::Install();
    RewardedAd::SetStandIn({false, RewardedAd::Outcome::Rewarded, 1});
    std::shared_ptr<RewardedAd> ad;
    RewardedAd::Load("unit", [&](std::shared_ptr<RewardedAd> a, const std::string&) { ad = a; });
    Step();
    ASSERT_NE(ad, nullptr);
    bool rewarded = false, closed = false;
    ad->OnAdFullScreenContentClosed.Subscribe([&] { closed = true; });
    ad->Show([&](const AdReward&) { rewarded = true; });
    ASSERT_NE(RewardedAdScreen::Current(), nullptr);
    ad->Destroy();
    // Twice the ad's length, so a reward or close still pending after Destroy would have arrived
    // by now.
    harness->StepSeconds(2);
    EXPECT_EQ(RewardedAdScreen::Current(), nullptr);
    EXPECT_FALSE(rewarded);
    EXPECT_FALSE(closed);
}

// A person trying the game sets the stand-in's behaviour from the environment; each engine starts
// from it, and anything unknown keeps ads playing to their end.
TEST(RewardedAdStandIn, TheEnvironmentChoosesWhatTheNextAdsDo) {
    struct Case {
        const char* ads;
        const char* seconds;
        bool loadsFail;
        RewardedAd::Outcome outcome;
        float length;
    };
    // A length of 0 is accepted as given, while "601" and "3s" fall back to 30 rather than being
    // clamped or read in part. An unknown ads word gives the same result as an unset one.
    const Case cases[] = {
        {"fail-load", nullptr, true, RewardedAd::Outcome::Rewarded, 30},
        {"fail-show", "2.5", false, RewardedAd::Outcome::FailsToShow, 2.5f},
        {"fail-mid", "0", false, RewardedAd::Outcome::FailsMidPlay, 0},
        {"skip", "601", false, RewardedAd::Outcome::Skipped, 30},
        {"anything", "3s", false, RewardedAd::Outcome::Rewarded, 30},
        {nullptr, nullptr, false, RewardedAd::Outcome::Rewarded, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads ? c.ads : "unset");
        c.ads ? setenv("AQUARIUM_ADS", c.ads, 1) : unsetenv("AQUARIUM_ADS");
        c.seconds ? setenv("AQUARIUM_AD_SECONDS", c.seconds, 1) : unsetenv("AQUARIUM_AD_SECONDS");
        {
            // The first engine makes a choice that no case expects and then ends. If that choice
            // outlived it, the checks on the second engine would fail.
            TestHarness ending;
            RewardedAd::SetStandIn(true, RewardedAd::Outcome::FailsToShow);  // this engine's own choice
        }
        TestHarness h;
        const RewardedAd::StandIn s = RewardedAd::standIn();
        EXPECT_EQ(s.loadsFail, c.loadsFail);
        EXPECT_EQ(s.outcome, c.outcome);
        // Exact comparison works because 0, 2.5 and 30 have exact float values.
        EXPECT_EQ(s.length, c.length);
    }
    // The environment belongs to the whole process, so it is cleared for tests that run later.
    unsetenv("AQUARIUM_ADS");
    unsetenv("AQUARIUM_AD_SECONDS");
}

}  // namespace
