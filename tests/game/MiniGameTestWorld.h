/*
 * Runs the whole game inside a test so that minigames are reached through the same screens as in
 * play. Start builds a run from an engine harness, an offscreen renderer and the fixture's
 * backend, and the helpers that step, tap or look things up work on that run. Those helpers step
 * frames themselves, because input, scene changes and backend answers take effect only as frames
 * pass. The backend lives for the whole test while Stop ends just the run, so a second Start meets
 * the same backend again.
 */
#pragma once
// The game as a player starts it, for the minigames: the start scene on the real backend service
// (in process, with the game's score bounds), a logged-in account, the tank reached, and from
// there the fish panel, the chooser and the games, tapped through the real pointer routing on an
// offscreen target (drawn only for pictures).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SecureStore.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Ui.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Fish/FishInfoHandler.h"
#include "game/Fish/Move.h"
#include "game/MiniGames/CavernDash/CavernDashMiniGame.h"
#include "game/MiniGames/CavernDash/HoldReleaseMovement.h"
#include "game/MiniGames/MiniGameSelect.h"
#include "game/MiniGames/ScoreBounds.h"
#include "game/Prefabs/LoadingScreen.h"
#include "game/Scenes/GameScenes.h"
#include "game/Sound/UISoundManager.h"
#include "game/Tanks/TankManager.h"
#include "game/UI/HintManager.h"
#include "game/Utils/Helpers/DateTime.h"
#include "game/Utils/Helpers/Utility.h"
#include "tests/game/StartupTestSupport.h"

namespace minigametest {

using engine::GameObject;
using engine::Vector2;

inline constexpr const char* kUser = "Finley";
inline constexpr const char* kPassword = "reef-keeper-7";

struct WorldOptions {
    int width = 1280, height = 720;
    // With false, Start stores no credentials and expects the tank to be reached without full
    // authentication.
    bool fullLogin = true;
    float frameTime = 1.0f / 60.0f;
};

class MiniGameWorld : public ::testing::Test {
protected:
    using Options = WorldOptions;

    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::SecureStore::UseMemoryOnly(true);
        backend = std::make_unique<startuptest::EmbeddedBackend>([](backend::ServiceConfig& c) {
            // The limits come from the game's own table, so a changed bound reaches the tests
            // without an edit here.
            for (const ScoreBounds::Bound& b : ScoreBounds::kAll) c.statisticBounds[b.statistic] = {b.min, b.max};
        });
        backend->AddAccount(kUser, kPassword);
    }
    void TearDown() override {
        // Stop uses the backend to disconnect, so the backend may go only afterwards.
        Stop();
        backend.reset();
        engine::Log::SetQuiet(false);
        DateTime::SetNowForTests(std::nullopt);
    }
    // The cavern's curve is drawn from the wall clock: a fixed one gives every run the same cavern.
    void FixWallClock() { DateTime::SetNowForTests(DateTime(2026, 6, 1, 12, 0, 0, DateTimeKind::Utc)); }

    // A run of the game from its start scene to the loaded tank, past every lesson.
    void Start(Options o = {}) {
        // Ends an earlier run first, which makes a second Start in one test a restart of the game.
        // On the first call there is no harness and Stop returns at once.
        Stop();
        engine::TestHarness::Options h;
        h.assetRoot = AQUARIUM_BINARY_DIR "/assets";
        h.frameTime = o.frameTime;
        harness = std::make_unique<engine::TestHarness>(h);
        graphics = engine::OffscreenGraphics::Create(o.width, o.height);
        render = std::make_unique<engine::RenderSystem>(harness->engine(), graphics.get());
        // Frames are stepped without being drawn; Screenshot draws the one it needs.
        render->SetDrawing(false);
        engine::Random::Seed(20260601);
        // The connection, the registered scenes and the stored credentials must all be in place
        // before the start scene loads, since the login happens on the way from there to the tank.
        backend->Connect();
        GameScenes::RegisterAll();
        if (o.fullLogin) {
            engine::PlayerPrefs::SetString(PlayFabAuthManager::kUsernameKey, kUser);
            engine::SecureStore::Set(PlayFabAuthManager::kPasswordSecret, kPassword);
        }
        ASSERT_TRUE(harness->LoadScene(GameScenes::kStartScene));
        // The active scene's name alone is not enough: the tank manager must be initialized, the
        // loading screen gone and the save finished, or the first taps and edits of a test would
        // race with loading.
        ASSERT_TRUE(Until([] {
            TankManager* tanks = TankManager::Existing();
            return engine::SceneManager::GetActiveScene().name == GameScenes::kTankScene && tanks &&
                   tanks->isInitialized && !LoadingScreen::IsShown() && !SaveSystem::IsSaving();
        })) << "the tank was not reached";
        ASSERT_EQ(PlayFabAuthManager::Instance()->IsFullyAuthenticated(), o.fullLogin);
        // The lessons are marked as done only now, when the player is loaded. The tank's first
        // hint may already be showing by then, so it is hidden by hand.
        for (const std::string& key : FirstTimeActionKeys::All()) player().MarkActionCompleted(key);
        if (HintManager* hints = HintManager::Instance())
            if (GameObject* shown = GameObject::Find("FirstTimeTank")) hints->HideHint(shown);
        Step();
    }
    // Ends the run but keeps the backend and its accounts. The order matters: a running save gets
    // up to 30 seconds while frames can still be stepped, then the backend is disconnected, and
    // the renderer goes before the harness whose engine it was built on.
    void Stop() {
        if (!harness) return;
        Until([] { return !SaveSystem::IsSaving(); }, 30);
        backend->Disconnect();
        render.reset();
        harness.reset();
        // Work still queued for the main thread belongs to the ended run and must not be carried
        // out in the next one.
        engine::MainThread::DropAll();
        SaveSystem::ResetForTests();
        engine::Input::Reset();
    }

    Player& player() { return *Player::Instance(); }
    std::string Scene() { return engine::SceneManager::GetActiveScene().name; }
    void Step(int frames = 1) { harness->StepFrames(frames); }
    void StepSeconds(float s) { harness->StepSeconds(s); }
    // Frames until `done` holds (answers from the backend come from its own thread).
    bool Until(const std::function<bool()>& done, double seconds = 60) {
        return startuptest::StepUntil(*harness, done, seconds);
    }
    // Also waits for saving to end, so that the next step does not begin in the middle of a save.
    bool InScene(const std::string& name) {
        return Until([&] { return Scene() == name && !SaveSystem::IsSaving(); }, 30);
    }

    // A fish in the tank on show, last played `hoursAgo` hours before now, held still for taps.
    std::string AddFish(const std::string& type, double hoursAgo) {
        // The counter gives each fish of a test its own id, so several can be in the tank
        // together.
        const std::string uid = "minigame-fish-" + std::to_string(next_++);
        const std::string played = Utility::FormatDateForStorage(DateTime::UtcNow().AddHours(-hoursAgo));
        player().AddAndPlaceFish(uid, "Bubbles", TankManager::Existing()->currentTankNumber, 1, type, false);
        // A copy of the record is taken, and its own values are passed back so that only the two
        // times change. With hoursAgo 5 both become five hours before now.
        Config::OwnedFishData fish = *player().OwnedFish.get(uid);
        player().UpdateFish(uid, fish.Name, fish.TankNumber, fish.Type, played, played, fish.CreationDate);
        Step();
        GameObject* go = TankManager::Existing()->FindFishObject(uid);
        // An expectation rather than an assertion, because gtest's ASSERT macros need a function
        // that returns void.
        EXPECT_NE(go, nullptr);
        if (go) {
            // A swimming fish could leave the spot between working out its screen position and the
            // tap. The depth is kept as it was.
            go->GetComponent<Move>()->SetEnabled(false);
            go->transform()->SetPosition({-1, 0, go->transform()->position().z});
        }
        Step();
        return uid;
    }

    // The fish panel's play action for that fish, tapped: the chooser opens.
    void PlayWith(const std::string& uid) {
        GameObject* fish = TankManager::Existing()->FindFishObject(uid);
        ASSERT_NE(fish, nullptr);
        // The fish lives in the world and not in the UI, so its position goes through the main
        // camera to become a screen point.
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(fish->transform()->position());
        TapAt({s.x, s.y});
        // Gives the panel half a second to open before its buttons are tapped.
        StepSeconds(0.5f);
        ASSERT_TRUE(FishInfoHandler::Instance()->infoPaneOpen);
        TapUi("BtnNextInfo");
        TapUi("BtnPlay");
        ASSERT_TRUE(InScene(GameScenes::kMiniGameSelect));
    }

    // From the tank, with that fish (or, with none, through the games button), through the chooser
    // paged to `game`, into its scene.
    void EnterGame(const std::string& uid, const std::string& game) {
        if (uid.empty()) {
            TapUi("BtnMiniGames");
            ASSERT_TRUE(InScene(GameScenes::kMiniGameSelect));
        } else {
            PlayWith(uid);
        }
        // A message on show is closed before the chooser's buttons are tapped.
        if (!MessageText().empty()) CloseMessage();
        MiniGameSelect& chooser = *engine::FindObjectOfType<MiniGameSelect>();
        // Pages backwards until the name matches, with three taps at most. A game two pages back
        // takes two taps, one already showing takes none, and an unknown name ends in the
        // assertion below.
        for (int i = 0; i < 3 && chooser.minigameName != game; ++i) Tap(chooser.prevBtn);
        ASSERT_EQ(chooser.minigameName, game);
        Tap(chooser.playBtn);
        ASSERT_TRUE(InScene(game));
        Step();
    }
    // The statistic the backend keeps for the player (0 stands for none: the scores posted here
    // are above it).
    std::optional<int> Posted(const std::string& statistic) {
        std::optional<int> value;
        bool done = false;
        // Asks for a single row around the player. Both callbacks set `done`, so a refused request
        // ends the wait too and gives an empty result.
        backend->client()->GetLeaderboardAroundPlayer(
            {statistic, 1, std::nullopt},
            [&](const backend::GetLeaderboardResult& r) {
                if (!r.Leaderboard.empty() && r.Leaderboard[0].StatValue != 0) value = r.Leaderboard[0].StatValue;
                done = true;
            },
            [&](const backend::PlayFabError&) { done = true; });
        EXPECT_TRUE(Until([&] { return done; }));
        return value;
    }

    // Steers a cavern run for `seconds` with a finger at `at`: held while the fish is below the
    // middle of the gap a little ahead (from the walls' points). True while the run goes on.
    bool SteerCavern(CavernDashMiniGame& game, Vector2 at, float seconds) {
        using State = CavernDashMiniGame::GameState;
        HoldReleaseMovement& fish = *game.playerMovement;
        // Finds the two neighbouring wall points around x and interpolates both walls between
        // them. With points at x 2 and 4, tops 3 and 5 and bottoms 1 and 1, x 3 gives t 0.5, top
        // 4, bottom 1 and middle 2.5. The points are walked through Order() because their index
        // order need not be their order along x. Outside every pair the answer is 0.
        auto middleAhead = [&](float ahead) {
            const CavernCurve& c = game.curve;
            const float x = fish.transform()->position().x + ahead;
            const std::vector<int> order = c.Order();
            for (size_t k = 0; k + 1 < order.size(); ++k) {
                const size_t a = static_cast<size_t>(order[k]), b = static_cast<size_t>(order[k + 1]);
                if (c.xPositions[a] <= x && x <= c.xPositions[b]) {
                    const float t = (x - c.xPositions[a]) / (c.xPositions[b] - c.xPositions[a]);
                    const float top = c.topYPositions[a] + (c.topYPositions[b] - c.topYPositions[a]) * t;
                    const float bottom = c.bottomYPositions[a] + (c.bottomYPositions[b] - c.bottomYPositions[a]) * t;
                    return (top + bottom) / 2;
                }
            }
            return 0.0f;
        };
        bool held = false;
        // A second counts as 60 frames, which fits the default frameTime: 2 seconds are 120 steps,
        // fewer if the run ends.
        for (int i = 0; i < static_cast<int>(seconds * 60) && game.CurrentState() == State::Playing; ++i) {
            // The velocity term damps the steering. With the middle at 1 and a velocity of 2 the
            // target drops to 0.5, so the finger lifts before the fish overshoots.
            const float want = middleAhead(0.6f) - fish.currentVelocity * 0.25f;
            const bool hold = fish.transform()->position().y < want;
            // Only a change is injected, so a long hold is one press and not a new one each frame.
            if (hold != held) hold ? engine::Input::InjectDown(at) : engine::Input::InjectUp(at);
            held = hold;
            Step();
        }
        // Lifts a finger still down, so that later taps do not start from a held state.
        if (held) engine::Input::InjectUp(at);
        Step();
        return game.CurrentState() == State::Playing;
    }

    // Press and release fall in separate frames, so the game sees each of them; a tap costs two
    // frames.
    void TapAt(Vector2 screen) {
        engine::Input::InjectDown(screen);
        Step();
        engine::Input::InjectUp(screen);
        Step();
    }
    Vector2 Centre(const GameObject* go) {
        const engine::Rect r = go->GetComponent<engine::RectTransform>()->worldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void Tap(const engine::Component* c) {
        ASSERT_NE(c, nullptr);
        // Fails with the object's name instead of tapping a place where the hidden control cannot
        // answer.
        ASSERT_TRUE(c->gameObject()->activeInHierarchy()) << c->gameObject()->name();
        TapAt(Centre(c->gameObject()));
    }
    template <class T>
    void Tap(const engine::Ref<T>& c) {
        // The cast selects the plain pointer overload; without it the call could not reach that
        // function's null check.
        Tap(static_cast<const engine::Component*>(c.Get()));
    }
    void TapUi(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        TapAt(Centre(go));
    }
    int Played(const std::string& sound) { return UISoundManager::Instance()->CountPlayed(sound); }

    // The message window on show, or "".
    std::string MessageText() {
        GameObject* errors = GameObject::Find("ErrorMessages");
        if (!errors) return "";
        for (engine::Transform* t : errors->transform()->children())
            if (!t->gameObject()->IsPendingDestroy())
                return t->gameObject()->GetComponentInChildren<engine::Text>(true)->text();
        return "";
    }
    void CloseMessage() {
        GameObject* errors = GameObject::Find("ErrorMessages");
        ASSERT_NE(errors, nullptr);
        for (engine::Transform* t : errors->transform()->children()) {
            if (t->gameObject()->IsPendingDestroy()) continue;
            TapAt(Centre(t->Find("Panel/BtnOk")->gameObject()));
            return;
        }
        FAIL() << "no message";
    }

    // Writes build/screenshots/<name>.png.
    void Screenshot(const std::string& name) {
        std::filesystem::path dir = AQUARIUM_BINARY_DIR "/screenshots";
        std::filesystem::create_directories(dir);
        render->DrawFrame();
        EXPECT_TRUE(graphics->SaveScreenshot((dir / (name + ".png")).string()));
    }

    // Members are destroyed in reverse order, so the renderer goes before the graphics and the
    // harness it was given, and the backend goes last.
    std::unique_ptr<startuptest::EmbeddedBackend> backend;
    std::unique_ptr<engine::TestHarness> harness;
    std::unique_ptr<engine::OffscreenGraphics> graphics;
    std::unique_ptr<engine::RenderSystem> render;

private:
    int next_ = 0;
};

}  // namespace minigametest
