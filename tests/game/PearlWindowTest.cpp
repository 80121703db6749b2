// The pearl window on the real tank scene, its rewarded ads on the stand-in's screen and the
// pearls they bring from the real backend service (in the process, with a one-second ad length on
// its clock): taps through the pointer routing, bounded waits.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "TankTestWorld.h"
#include "backend/client/Client.h"
#include "backend/client/Transport.h"
#include "backend/server/Service.h"
#include "engine/core/RewardedAds.h"
#include "engine/ui/RewardedAdScreen.h"
#include "engine/ui/Ui.h"
#include "game/Backend/GameBackend.h"
#include "game/Prefabs/PearlWindow.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/UIFunctions.h"

namespace {

using engine::GameObject;
using engine::RewardedAd;
using engine::RewardedAdScreen;

class PearlWindowTest : public tanktest::TankFixture {
protected:
    void SetUp() override {
        TankFixture::SetUp();
        Connect(20);
        Loaded();
    }
    void TearDown() override {
        Disconnect();
        TankFixture::TearDown();
    }

    // A backend whose ads are rewarded one second after they start, at most `perDay` a day, and a
    // player logged in to it.
    void Connect(int perDay) {
        Disconnect();
        backend::ServiceConfig config;
        config.databasePath = (harness->dataFolder() / "backend.sqlite").string();
        config.adRewardLength = std::chrono::seconds(1);
        config.adRewardsPerDay = perDay;
        transport = std::make_shared<backend::EmbeddedTransport>(config);
        client = std::make_unique<backend::Client>(
            "", transport, [](std::function<void()> f) { engine::MainThread::Post(std::move(f)); });
        bool in = false;
        client->LoginWithCustomID({"device-pearls", true}, [&](const backend::LoginResult&) { in = true; },
                                  [](const backend::PlayFabError& e) { FAIL() << e.ErrorMessage; });
        ASSERT_TRUE(Until([&] { return in; }));
        GameBackend::SetClient(client.get());
        player->hooks.pearls = GameBackend::Pearls();
    }
    void Disconnect() {
        if (!client) return;
        client->WaitForPending(std::chrono::milliseconds(30000));
        if (GameBackend::Client() == client.get()) GameBackend::SetClient(nullptr);
        player->hooks.pearls = nullptr;
        client.reset();
        transport.reset();
    }

    // Steps frames (answers come through the main-thread queue) until `done`, for at most `seconds` of real time.
    bool Until(const std::function<bool()>& done, double seconds = 10) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            if (transport) transport->WaitIdle(std::chrono::milliseconds(20));
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Steps for `seconds` of real time, whatever happens.
    void For(double seconds) { Until([] { return false; }, seconds); }

    int BackendPearls() {
        int balance = -1;
        bool done = false;
        client->GetUserInventory({}, [&](const backend::GetUserInventoryResult& r) {
            balance = r.VirtualCurrency.count("PL") ? static_cast<int>(r.VirtualCurrency.at("PL")) : 0;
            done = true;
        }, [&](const backend::PlayFabError&) { done = true; });
        EXPECT_TRUE(Until([&] { return done; }));
        return balance;
    }

    PearlShopUI& Window() { return *PearlShopUI::Instance(); }
    void TapBar() { Tap(PlayerBar::Instance()->playerBar.Get()); }
    // The window open and its ad loaded.
    void OpenWithAd() {
        TapBar();
        ASSERT_TRUE(Window().IsPearlsWindowActive());
        ASSERT_TRUE(Until([&] { return Window().rewardedAd != nullptr; }));
    }
    bool ButtonShown(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go && go->activeInHierarchy();
    }

    std::shared_ptr<backend::EmbeddedTransport> transport;
    std::unique_ptr<backend::Client> client;
};

TEST_F(PearlWindowTest, TheBarOpensTheWindowOverTheDimmedTankAndCloseRestoresTheBar) {
    const int outstanding = RewardedAd::Outstanding();
    PlayerBar& bar = *PlayerBar::Instance();
    EXPECT_FALSE(Window().IsPearlsWindowActive());
    TapBar();
    EXPECT_TRUE(Window().IsPearlsWindowActive());
    EXPECT_TRUE(UIFunctions::Instance()->blueScreen->enabled());
    EXPECT_FALSE(bar.txtCoins->activeSelf());
    EXPECT_TRUE(bar.txtPearls->activeSelf());
    EXPECT_EQ(Played("open"), 1);
    EXPECT_TRUE(UIFunctions::Instance()->isUIWindowOpen());
    Step();
    EXPECT_NE(Window().rewardedAd, nullptr);
    EXPECT_EQ(RewardedAd::Outstanding(), outstanding + 1);
    Screenshot("pearl_window_1280x720");

    TapUi("BtnClose");
    EXPECT_FALSE(Window().IsPearlsWindowActive());
    EXPECT_FALSE(UIFunctions::Instance()->blueScreen->enabled());
    EXPECT_TRUE(bar.txtCoins->activeSelf());
    EXPECT_TRUE(bar.txtPearls->activeSelf());
    EXPECT_EQ(Played("close"), 1);
    EXPECT_FALSE(UIFunctions::Instance()->isUIWindowOpen());
}

TEST_F(PearlWindowTest, AnAdWatchedToTheEndGivesTenPearlsOnceAndTheNextAdLoads) {
    RewardedAd::SetStandIn({false, RewardedAd::Outcome::Rewarded, 0.5f});
    engine::LogCapture log;
    OpenWithAd();
    TapUi("WatchAdBtn");
    ASSERT_TRUE(Until([] { return RewardedAdScreen::Current() != nullptr; }));
    EXPECT_EQ(Window().rewardedAd, nullptr);  // on the screen now
    EXPECT_TRUE(ButtonShown("SkipBtn"));
    EXPECT_FALSE(ButtonShown("CloseBtn"));
    StepSeconds(0.2f);
    Screenshot("ad_screen_playing_1280x720");
    // Taps under the ad reach nothing.
    TapUi("BtnClose");
    EXPECT_TRUE(Window().IsPearlsWindowActive());

    StepSeconds(0.4f);
    EXPECT_TRUE(log.Contains("User earned 10 pearls from watching an ad!"));
    EXPECT_TRUE(ButtonShown("CloseBtn"));
    EXPECT_FALSE(ButtonShown("SkipBtn"));
    Screenshot("ad_screen_watched_1280x720");
    TapUi("CloseBtn");
    Step();
    EXPECT_EQ(RewardedAdScreen::Current(), nullptr);
    // The next ad is on its way as soon as this one closed.
    ASSERT_TRUE(Until([&] { return Window().rewardedAd != nullptr; }));

    // The claim waits for the backend's second, then holds.
    ASSERT_TRUE(Until([&] { return log.Contains("Successfully added 10 Pearls"); }));
    For(1.5);
    EXPECT_EQ(player->Pearls, 10);
    EXPECT_FALSE(log.Contains("Failed to add Pearls"));
    EXPECT_EQ(BackendPearls(), 10);
}

TEST_F(PearlWindowTest, TheRewardOfAnAdWatchedJustBeforeLeavingTheTankStillArrives) {
    RewardedAd::SetStandIn({false, RewardedAd::Outcome::Rewarded, 0.2f});
    engine::LogCapture log;
    OpenWithAd();
    TapUi("WatchAdBtn");
    ASSERT_TRUE(Until([] { return RewardedAdScreen::Current() != nullptr; }));
    StepSeconds(0.3f);
    TapUi("CloseBtn");
    ASSERT_TRUE(log.Contains("User earned 10 pearls"));
    // Off to fishing before the backend's second has passed.
    ASSERT_FALSE(log.Contains("Successfully added"));
    ASSERT_TRUE(harness->LoadScene(GameScenes::kFishingScene));
    ASSERT_TRUE(Until([&] { return log.Contains("Successfully added 10 Pearls"); }));
    EXPECT_EQ(player->Pearls, 10);
    EXPECT_EQ(BackendPearls(), 10);
}

TEST_F(PearlWindowTest, AWindowClosedWhileTheAdStartsShowsNoAd) {
    OpenWithAd();
    // Pressed and closed in one frame, so the backend's answer surely comes after the close.
    Window().ShowRewardedAd();
    Window().ClosePearlsWindow();
    For(0.5);
    EXPECT_EQ(RewardedAdScreen::Current(), nullptr);
    EXPECT_NE(Window().rewardedAd, nullptr);  // kept for the next opening, which loads afresh
    EXPECT_EQ(player->Pearls, 0);
}

TEST_F(PearlWindowTest, AnAdThatFailsOrIsSkippedGivesNoPearls) {
    struct Case {
        const char* what;
        RewardedAd::StandIn standIn;
        bool screen;        // the ad reached the screen
        bool skip;          // the player taps Skip while it plays
        const char* ended;  // what the window logs when the ad is over
    };
    const Case cases[] = {
        {"fails to load", {true, RewardedAd::Outcome::Rewarded, 2}, false, false, "Rewarded ad not ready yet"},
        {"fails to show", {false, RewardedAd::Outcome::FailsToShow, 2}, false, false, "Rewarded ad failed to show"},
        {"breaks off while playing", {false, RewardedAd::Outcome::FailsMidPlay, 2}, true, false,
         "Rewarded ad failed to show: The stand-in ad stopped while playing"},
        {"skipped", {false, RewardedAd::Outcome::Rewarded, 2}, true, true, "Rewarded ad shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RewardedAd::SetStandIn(c.standIn);
        engine::LogCapture log;
        TapBar();
        ASSERT_TRUE(Window().IsPearlsWindowActive());
        Step(2);
        TapUi("WatchAdBtn");
        if (c.screen) {
            ASSERT_TRUE(Until([] { return RewardedAdScreen::Current() != nullptr; }));
        }
        if (c.skip) {
            ASSERT_TRUE(ButtonShown("SkipBtn"));
            TapUi("SkipBtn");
        }
        ASSERT_TRUE(Until([&] { return log.Contains(c.ended) && RewardedAdScreen::Current() == nullptr; }));
        // Past the backend's second: nothing was claimed, nothing shown, nothing granted.
        For(1.5);
        EXPECT_FALSE(log.Contains("User earned"));
        EXPECT_FALSE(log.Contains("Successfully added"));
        EXPECT_FALSE(log.Contains("Failed to add Pearls"));
        EXPECT_EQ(player->Pearls, 0);
        EXPECT_EQ(BackendPearls(), 0);
        TapUi("BtnClose");
        EXPECT_FALSE(Window().IsPearlsWindowActive());
    }
}

TEST_F(PearlWindowTest, OverlappingLoadsKeepTheLastAdAndGiveTheOthersBack) {
    const int outstanding = RewardedAd::Outstanding();
    engine::LogCapture log;
    TapBar();
    // Pressed before the first answer: each press asks again.
    Window().ShowRewardedAd();
    Window().ShowRewardedAd();
    EXPECT_EQ(Window().rewardedAd, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Rewarded ad not ready yet"));
    Step(2);
    ASSERT_NE(Window().rewardedAd, nullptr);
    EXPECT_EQ(RewardedAd::Outstanding(), outstanding + 1);
    EXPECT_FALSE(log.Contains("released without Destroy"));
    // Opening again throws the loaded ad away for a fresh one.
    std::weak_ptr<RewardedAd> first = Window().rewardedAd;
    TapUi("BtnClose");
    TapBar();
    Step(2);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(RewardedAd::Outstanding(), outstanding + 1);
    // The scene's end gives the last one back.
    ASSERT_TRUE(harness->LoadScene(GameScenes::kFishingScene));
    Step(2);
    EXPECT_EQ(RewardedAd::Outstanding(), outstanding);
    EXPECT_FALSE(log.Contains("released without Destroy"));
}

TEST_F(PearlWindowTest, WhenTheDaysAdsAreUsedUpTheAdIsNotShownAndThePlayerIsTold) {
    Connect(0);
    engine::LogCapture log;
    OpenWithAd();
    TapUi("WatchAdBtn");
    ASSERT_TRUE(Until([&] { return log.Contains("Rewarded ad not started"); }));
    Step();
    EXPECT_EQ(RewardedAdScreen::Current(), nullptr);
    bool told = false;
    for (engine::Text* text : engine::FindObjectsOfType<engine::Text>())
        told = told || text->text() == PearlShopUI::kNoMoreAdsMessage;
    EXPECT_TRUE(told);
    EXPECT_TRUE(log.Contains("No more ad rewards today"));
    Screenshot("pearl_window_no_more_ads_1280x720");
    EXPECT_EQ(Played("bitealert"), 1);
    EXPECT_FALSE(Window().IsPearlsWindowActive());
    EXPECT_EQ(player->Pearls, 0);
}

TEST_F(PearlWindowTest, InASceneWithoutAPearlWindowTheBarOpensNothing) {
    ASSERT_TRUE(harness->LoadScene(GameScenes::kFishingScene));
    Step(2);
    engine::LogCapture log;
    PlayerBar::Instance()->PearlsClicked();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No PearlShopUI found in scene!"));
    EXPECT_EQ(engine::FindObjectOfType<PearlShopUI>(true), nullptr);
}

}  // namespace
