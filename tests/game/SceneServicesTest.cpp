// The game's own scenes as a player gets them: the services the start scene leaves running,
// what the tank scene does when the app goes away, and the tank's settings button at every
// window shape.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>
#include <memory>
#include <string>
#include <utility>

#include "StartupTestSupport.h"
#include "engine/core/LocalNotifications.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SecureStore.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Ui.h"
#include "game/Core/AchievementNotifier.h"
#include "game/Core/Data/Config.h"
#include "game/Core/AssetManager.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameServices.h"
#include "game/Core/NotificationManager.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Core/SceneTransitionManager.h"
#include "game/Prefabs/LoadingScreen.h"
#include "game/Scenes/GameScenes.h"
#include "game/UI/HintManager.h"
#include "game/UI/SettingsManager.h"
#include "tests/support/Tap.h"

namespace fs = std::filesystem;
using namespace engine;
using startuptest::StepUntil;

namespace {

class SceneServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        SecureStore::UseMemoryOnly(true);
    }
    void TearDown() override {
        backend.Disconnect();
        render.reset();
        harness.reset();
        Input::Reset();
        Log::SetQuiet(false);
    }
    // A run of the game in a window of this size, up to the tank with the loading screen gone.
    void StartAndLand(int width = 1280, int height = 720) {
        harness = std::make_unique<TestHarness>();
        graphics = OffscreenGraphics::Create(width, height);
        render = std::make_unique<RenderSystem>(harness->engine(), graphics.get());
        render->SetDrawing(false);
        backend.Connect();
        GameScenes::RegisterAll();
        ASSERT_TRUE(harness->LoadScene(GameScenes::kStartScene));
        ASSERT_TRUE(StepUntil(*harness, [] {
            return SceneManager::GetActiveScene().name == GameScenes::kTankScene && !LoadingScreen::IsShown() &&
                   !SaveSystem::IsSaving();
        }));
    }
    // Waits (bounded) until a save has written the local file.
    bool LocalSaveWritten(LogCapture& log) {
        return StepUntil(*harness, [&] { return log.Contains(LogLevel::Info, "ZOK: Local save completed"); }, 20);
    }
    void Tap(GameObject* go) { testsupport::Tap(*harness, go); }

    startuptest::EmbeddedBackend backend;
    std::unique_ptr<TestHarness> harness;
    std::unique_ptr<OffscreenGraphics> graphics;
    std::unique_ptr<RenderSystem> render;
};

TEST_F(SceneServicesTest, StartSceneLeavesEveryPersistentServiceRunning) {
    StartAndLand();
    EXPECT_NE(SceneTransitionManager::Instance(), nullptr);
    EXPECT_NE(NotificationManager::Instance(), nullptr);
    EXPECT_NE(AssetManager::Instance(), nullptr);
    EXPECT_NE(AchievementNotifier::Instance(), nullptr);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_NE(GameManager::Instance()->GetLevel(), nullptr);
    EXPECT_TRUE(GameManager::Instance()->backgroundTank);
}

TEST_F(SceneServicesTest, StartRecordsTheOpeningAndSchedulesTheComeBackReminder) {
    StartAndLand();
    EXPECT_FALSE(PlayerPrefs::GetString(NotificationManager::LAST_OPENED_KEY, "").empty());
    int reminders = 0;
    for (const auto& n : LocalNotifications::Scheduled())
        if (n.notification.title == "Your Fish Are Lonely!" && n.channelId == NotificationManager::kChannelId) ++reminders;
    EXPECT_EQ(reminders, 1);
}

TEST_F(SceneServicesTest, QuittingTheTankSavesAndSaysHowLongItRan) {
    StartAndLand();
    LogCapture log;
    harness->engine().Quit();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Application ending after "));
    EXPECT_TRUE(LocalSaveWritten(log));
}

// After the quit the save and the statistics upload get their answers, within a short wait.
TEST_F(SceneServicesTest, QuitWaitsBrieflyForTheSaveAndTheStatistics) {
    StartAndLand();
    LogCapture log;
    harness->engine().Quit();
    EXPECT_TRUE(GameServices::FinishAtQuit(std::chrono::milliseconds(30000)));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "ZOK: Local save completed"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Successfully saved all statistics"));
}

// A backend that stops answering does not hold the quit: the wait ends at its limit.
TEST_F(SceneServicesTest, QuitDoesNotHangOnABackendThatStopsAnswering) {
    // The game's own service in process, behind a gate that can swallow calls.
    struct Gate : backend::Transport {
        std::shared_ptr<backend::Transport> next;
        std::atomic<bool> silent{false};
        std::mutex mutex;
        std::vector<Done> held;
        void Send(std::string op, std::string ticket, std::string body, Done done) override {
            if (silent) {
                std::lock_guard lock(mutex);
                held.push_back(std::move(done));
                return;
            }
            next->Send(std::move(op), std::move(ticket), std::move(body), std::move(done));
        }
        bool WaitIdle(std::chrono::milliseconds timeout) override {
            if (!next->WaitIdle(timeout)) return false;
            std::lock_guard lock(mutex);
            return held.empty();
        }
    };
    const fs::path folder = fs::temp_directory_path() / ("aquarium-gate-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    backend::ServiceConfig config;
    config.databasePath = (folder / "backend.sqlite").string();
    config.titleId = PlayFabAuthManager::kTitleId;
    config.passwordCost = backend::PasswordCost::Minimum();
    auto gate = std::make_shared<Gate>();
    gate->next = std::make_shared<backend::EmbeddedTransport>(std::make_shared<backend::Service>(config));
    {
        backend::Client client(PlayFabAuthManager::kTitleId, gate, [](std::function<void()> f) { MainThread::Post(std::move(f)); });
        harness = std::make_unique<TestHarness>();
        GameBackend::SetClient(&client);
        GameScenes::RegisterAll();
        ASSERT_TRUE(harness->LoadScene(GameScenes::kStartScene));
        ASSERT_TRUE(StepUntil(*harness, [] {
            return SceneManager::GetActiveScene().name == GameScenes::kTankScene && !SaveSystem::IsSaving();
        }));
        gate->silent = true;
        LogCapture log;
        harness->engine().Quit();
        EXPECT_FALSE(GameServices::FinishAtQuit(std::chrono::milliseconds(200)));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "ZOK: Local save completed"));
        EXPECT_FALSE(gate->held.empty());  // the statistics went out and got no answer
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Quitting with a save or an upload still under way"));
        harness.reset();
        GameBackend::SetClient(nullptr);
        gate->held.clear();
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

TEST_F(SceneServicesTest, GoingToTheBackgroundSaves) {
    StartAndLand();
    LogCapture log;
    harness->engine().SendApplicationPause(true);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Application going to background, saving data"));
    EXPECT_TRUE(LocalSaveWritten(log));
}

// A cloud save shows the saving indicator, confirms it was saved and takes the indicator away.
TEST_F(SceneServicesTest, CloudSaveShowsTheInterfacesIndicatorAndConfirmation) {
    StartAndLand();
    harness->StepSeconds(SaveSystem::CLOUD_SAVE_COOLDOWN + 1);  // the first cloud save waits a minute
    LogCapture log;
    Player::Instance()->SavePlayerAsync();
    GameObject* indicator = GameObject::Find("SavingIndicator(Clone)");
    ASSERT_NE(indicator, nullptr);
    // "Saving..." reads whole: inside the view, beside its clock rather than over it.
    harness->StepFrames(1);
    auto* text = indicator->transform()->Find("Text")->GetComponent<Text>();
    const Rect words = text->GetComponent<RectTransform>()->worldRect();
    const Rect clock = indicator->transform()->Find("Icon")->GetComponent<RectTransform>()->worldRect();
    EXPECT_EQ(text->text(), "Saving...");
    EXPECT_LE(words.xMax(), clock.xMin());
    EXPECT_GE(words.xMin(), 0);
    EXPECT_LE(clock.xMax(), 1280);
    const float scale = words.width / text->GetComponent<RectTransform>()->size().x;
    EXPECT_LE(text->preferredWidth() * scale, words.width);
    const fs::path dir = AQUARIUM_BINARY_DIR "/screenshots";
    fs::create_directories(dir);
    render->DrawFrame();
    EXPECT_TRUE(graphics->SaveScreenshot((dir / "saving_indicator.png").string()));
    ASSERT_TRUE(StepUntil(*harness, [&] { return log.Contains(LogLevel::Info, "Hiding saving indicator"); }, 20));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Showing saved confirmation"));
    harness->StepFrames(1);
    EXPECT_EQ(GameObject::Find("SavingIndicator(Clone)"), nullptr);
}

TEST_F(SceneServicesTest, AnUnlockedAchievementShowsItsBannerOnce) {
    StartAndLand();
    const auto& [id, row] = *Config::AchievementsDict().begin();
    auto notices = [] {
        int n = 0;
        for (Canvas* c : FindObjectsOfType<Canvas>())
            if (c->gameObject()->name() == "AchievementNotice(Clone)" && !c->gameObject()->IsPendingDestroy()) ++n;
        return n;
    };
    Player::Instance()->UnlockAchievement(id);
    Player::Instance()->UnlockAchievement(id);  // already unlocked: nothing more
    harness->StepFrames(1);
    ASSERT_EQ(notices(), 1);
    GameObject* notice = GameObject::Find("AchievementNotice(Clone)");
    EXPECT_EQ(notice->GetComponentInChildren<Text>(true)->text(), row.Name);
    auto* panel = notice->transform()->Find("MainPanel")->GetComponent<RectTransform>();
    auto* notifier = AchievementNotifier::Instance();
    harness->StepSeconds(notifier->animationDuration + 0.1f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 7);
    const Rect shown = panel->worldRect();
    EXPECT_GE(shown.yMin(), 0);
    // Up for three seconds from the start of its slide in, then half a second sliding out.
    harness->StepSeconds(notifier->notificationDuration - notifier->animationDuration - 0.3f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 7);
    harness->StepSeconds(0.8f);
    EXPECT_EQ(notices(), 0);
}

// The settings button opens the window, and every control of it lies inside the view.
TEST_F(SceneServicesTest, SettingsButtonOpensTheWindowWhollyInViewOnEveryShape) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2560, 1080}, std::pair{720, 1280}, std::pair{400, 1000}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        backend.Disconnect();
        render.reset();
        harness.reset();
        StartAndLand(w, h);
        // A new game greets the player with a hint over everything; it is put away first.
        if (Transform* hints = HintManager::Instance()->transform()->Find("Hints"))
            for (Transform* hint : hints->children())
                if (hint->gameObject()->activeSelf()) HintManager::Instance()->HideHint(hint->gameObject());
        GameObject* button = GameObject::Find("BtnSettings");
        ASSERT_NE(button, nullptr);
        const Rect view{0, 0, float(w), float(h)};
        auto inside = [&](const Rect& r) {
            return r.xMin() >= view.xMin() - 0.5f && r.yMin() >= view.yMin() - 0.5f && r.xMax() <= view.xMax() + 0.5f &&
                   r.yMax() <= view.yMax() + 0.5f;
        };
        EXPECT_TRUE(inside(button->GetComponent<RectTransform>()->worldRect()));
        Tap(button);
        SettingsManager* settings = SettingsManager::Instance();
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(settings->IsSettingsOpen());
        EXPECT_TRUE(settings->settingsPanel->activeInHierarchy());
        int controls = 0;
        for (Selectable* s : settings->settingsPanel->GetComponentsInChildren<Selectable>(false)) {
            SCOPED_TRACE(s->gameObject()->name());
            EXPECT_TRUE(inside(s->GetComponent<RectTransform>()->worldRect()));
            ++controls;
        }
        EXPECT_GE(controls, 4);  // two sliders, an account button, delete, close
        const fs::path dir = AQUARIUM_BINARY_DIR "/screenshots";
        fs::create_directories(dir);
        render->DrawFrame();
        EXPECT_TRUE(graphics->SaveScreenshot((dir / ("settings_" + std::to_string(w) + "x" + std::to_string(h) + ".png")).string()));
        // The close button is reachable: a tap on it closes the window.
        Tap(settings->closeBtn->gameObject());
        EXPECT_FALSE(settings->IsSettingsOpen());
    }
}

}  // namespace
