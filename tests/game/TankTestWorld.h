/*
 * Builds a complete run of the tank scene for each test and takes it down again afterwards. SetUp
 * calls Boot, which sets the clock, save services, engine, player and scene in that order. A test
 * then writes records through AddFish and AddDec, and Loaded() tells the game to build the tank
 * from them. From there the helpers step frames, tap the screen and look up what is live. Much of
 * the state is static and outlives a run, so Shutdown resets it both before each Boot and after
 * each test.
 */
#pragma once
// The game's own "TankScene" in a headless engine on the real asset tree, with the persistent
// player state and interface the start scene leaves behind, an offscreen target of a chosen size
// (drawing only for screenshots) and taps through the real pointer routing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/Core/AchievementNotifier.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Fish/FishInfo.h"
#include "game/Prefabs/InterfacePrefabs.h"
#include "game/Scenes/GameScenes.h"
#include "game/Sound/UISoundManager.h"
#include "game/Tanks/Food/FishFoodBehaviour.h"
#include "game/Tanks/TankManager.h"
#include "game/Tanks/TankNavigation.h"
#include "game/UI/HintManager.h"
#include "game/UI/UIAnimationUtility.h"
#include "game/Utils/Helpers/DateTime.h"
#include "game/Utils/Helpers/Utility.h"
#include "tests/support/Tap.h"
#include "TankShowcase.h"

namespace tanktest {

// A fixed "now" for stored times: 2026-06-01 12:00 UTC.
inline DateTime Noon() { return DateTime(2026, 6, 1, 12, 0, 0, DateTimeKind::Utc); }
// Takes fractions and gives the text form used in saves: HoursAgo(0.5) is 11:30 on the fixed day.
// As the clock does not move, the same call gives the same text throughout a test.
inline std::string HoursAgo(double h) { return Utility::FormatDateForStorage(Noon().AddHours(-h)); }

class TankFixture : public ::testing::Test {
protected:
    void SetUp() override { Boot(1280, 720); }
    void TearDown() override { Shutdown(); }

    void Shutdown() {
        // The render system was built on the harness's engine, so it goes first. On the first Boot
        // both pointers are still null and the resets do nothing.
        render.reset();
        harness.reset();
        // Drops jobs still queued for the main thread, which could otherwise run in the next test
        // against objects that are gone.
        engine::MainThread::DropAll();
        // These are static and not owned by the harness. A clock, hook or panel left over here
        // would carry into the next test and make its result depend on the order of the tests.
        SaveSystem::ResetForTests();
        AssetManager::ResetForTests();
        DateTime::SetNowForTests(std::nullopt);
        DateTime::SetLocalOffsetForTests(std::nullopt);
        FishInfo::panel() = {};
        TankManager::hooks() = {};
        FishFoodBehaviour::recordFriendFeeding() = nullptr;
        engine::Input::Reset();
        engine::Log::SetQuiet(false);
    }

    // A new run at this window size, in the tank scene before the player state is loaded.
    void Boot(int width, int height) {
        Shutdown();
        engine::Log::SetQuiet(true);
        DateTime::SetNowForTests(Noon());
        DateTime::SetLocalOffsetForTests(0);
        SaveSystem::Services services;
        // Worker jobs run within the call that starts them and delays are skipped, so a save is
        // complete when that call returns and tests need no waiting.
        services.runOnWorker = [](std::function<void()> job) { job(); };
        services.delayRealtime = [](double, std::function<void()> job) { job(); };
        SaveSystem::Configure(std::move(services), {}, nullptr);
        engine::TestHarness::Options o;
        o.assetRoot = AQUARIUM_BINARY_DIR "/assets";
        harness = std::make_unique<engine::TestHarness>(o);
        // Needs the harness for its data folder and the services set just above, so it cannot move
        // up.
        SaveSystem::Initialize(harness->dataFolder());
        graphics = engine::OffscreenGraphics::Create(width, height);
        render = std::make_unique<engine::RenderSystem>(harness->engine(), graphics.get());
        render->SetDrawing(false);
        // A fixed seed makes random choices repeat from run to run.
        engine::Random::Seed(1234);
        auto* go = engine::GameObject::Create("Persistent");
        player = go->AddComponent<Player>();
        // Replaces the loading of all art with nothing, which keeps each start short.
        player->loadHooks.preloadAllAssets = [] {};
        go->AddComponent<AchievementNotifier>();
        go->AddComponent<AssetManager>();
        InterfacePrefabs::BuildPersistentInterface();
        GameScenes::RegisterAll();
        // The player, the managers and the persistent interface must exist before this, as the
        // scene expects to find them. A failed load ends Boot here, without the first tank.
        ASSERT_TRUE(harness->LoadScene(GameScenes::kTankScene));
        Step();
        player->OwnedTanks.insert_or_assign(0, Config::TankData("Seabed", "My First Tank"));
        // A player past the lessons: no hint panel covers the tank.
        for (const std::string& key : FirstTimeActionKeys::All()) player->MarkActionCompleted(key);
    }

    void Step(int frames = 1) { harness->StepFrames(frames); }
    void StepSeconds(float s) { harness->StepSeconds(s); }

    // The player state announces it was loaded; the tank is built.
    void Loaded() {
        // Write the records before this call: the tank is built from what the player holds when
        // the announcement is made. The one frame lets the new objects start.
        player->NotifyDataLoaded();
        Step();
    }

    std::string AddFish(const std::string& type, int tank = 0, bool isNew = false, const std::string& fed = "",
                        const std::string& played = "") {
        // Writes only the record; an object appears when the tank is built. Fish and decorations
        // draw on one counter, so a fish, a decoration and a fish become fish0, dec1 and fish2.
        const std::string uid = "fish" + std::to_string(next_++);
        player->OwnedFish.insert_or_assign(uid, Config::OwnedFishData(tank, 1, type, "Name" + uid, fed, played,
                                                                      HoursAgo(48), isNew));
        return uid;
    }
    std::string AddDec(const std::string& name, engine::Vector3 pos, int tank = 0, int order = 0, float opacity = 1) {
        const std::string uid = "dec" + std::to_string(next_++);
        player->PlacedDecs.insert_or_assign(uid, Config::PlacedDecData(name, tank, Config::SerializableVector3(pos),
                                                                       order, opacity, std::nullopt));
        return uid;
    }

    // A full tank: 19 fish of eleven species (shoalers, a jellyfish, an octopus, a pufferfish) and
    // 25 decorations across the floor, shadows included.
    void FillShowcase() {
        for (const char* type : TankShowcase::kFish) AddFish(type, 0, false, HoursAgo(1), HoursAgo(1));
        int i = 0;
        for (const char* dec : TankShowcase::kDecorations) {
            // Spreads 25 pieces evenly from -6 to 6: index 0 is at -6, index 12 at 0 and index 24
            // at 6. A list of another length would need another divisor to end at the same edge.
            const float x = -6.0f + 12.0f * static_cast<float>(i) / 24.0f;
            const float y = std::string(dec).rfind("Shadow", 0) == 0 ? 0.1f : 0.3f + 0.25f * static_cast<float>(i % 3);
            // Depth grows by 0.02 a piece and the order runs from -2 to 2 over and over. Index 2,
            // a shadow, gets x -5, y 0.1, depth 0.54, order 0 and half opacity; pieces that are no
            // shadow stand at 0.3, 0.55 or 0.8 and are opaque.
            AddDec(dec, {x, y, 0.5f + 0.02f * static_cast<float>(i)}, 0, i % 5 - 2, std::string(dec).rfind("Shadow", 0) == 0 ? 0.5f : 1.0f);
            ++i;
        }
    }

    TankManager& Tanks() { return *TankManager::Instance(); }
    // What the scene's navigation opens.
    TankNavigation& Navigation() { return *engine::FindObjectOfType<TankNavigation>(); }
    engine::Transform* Group(const std::string& name) {
        return engine::GameObject::Find("Level")->transform()->Find(name);
    }
    std::vector<engine::GameObject*> Live(const std::string& group) {
        std::vector<engine::GameObject*> out;
        // A destroyed object can still hang under its group for a while, so it is left out of the
        // count.
        for (engine::Transform* t : Group(group)->children())
            if (!t->gameObject()->IsPendingDestroy()) out.push_back(t->gameObject());
        return out;
    }
    engine::GameObject* FishObject(const std::string& uid) { return Tanks().FindFishObject(uid); }
    UISoundManager& Sounds() { return *UISoundManager::Instance(); }
    // A running total, so take it before an action and compare afterwards.
    int Played(const std::string& sound) { return Sounds().CountPlayed(sound); }

    engine::Vector2 ScreenOf(engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Whether a world box lies wholly inside the main camera's view.
    bool WhollyInView(const engine::Bounds& box) {
        const engine::Rect view = engine::Camera::main()->projection().worldView();
        // A small slack in world units, so rounding at the border does not fail a box that fits
        // exactly.
        constexpr float e = 0.01f;
        return box.min().x >= view.xMin() - e && box.max().x <= view.xMax() + e && box.min().y >= view.yMin() - e &&
               box.max().y <= view.yMax() + e;
    }
    // Whether a spot's picture, with the edges that extend it, covers the whole view, and the
    // picture itself and every layer of the spot lie wholly inside it (their landmarks are whole).
    void ExpectTheWholeSpotInView() {
        const engine::Rect view = engine::Camera::main()->projection().worldView();
        engine::GameObject* picture = engine::GameObject::Find("Background");
        ASSERT_NE(picture, nullptr);
        // Starts from the picture's own box and grows by each edge piece. Everything else on the
        // Background layer must fit inside the view, while the edges are there to reach beyond it.
        engine::Bounds covered = picture->GetComponent<engine::SpriteRenderer>()->bounds();
        for (auto* r : engine::Renderer::SortedForDrawing()) {
            if (r->sortingLayerName() != "Background") continue;
            const std::string& name = r->gameObject()->name();
            if (name.rfind("Edge", 0) == 0) {
                covered.Encapsulate(r->bounds().min());
                covered.Encapsulate(r->bounds().max());
            } else {
                EXPECT_TRUE(WhollyInView(r->bounds())) << name;
            }
        }
        // The test is turned round here: the joined box has to reach the view's border on all four
        // sides, or an empty strip would show.
        EXPECT_LE(covered.min().x, view.xMin() + 0.01f);
        EXPECT_GE(covered.max().x, view.xMax() - 0.01f);
        EXPECT_LE(covered.min().y, view.yMin() + 0.01f);
        EXPECT_GE(covered.max().y, view.yMax() - 0.01f);
    }
    void TapAt(engine::Vector2 screen) { testsupport::TapAt(*harness, screen); }
    void Tap(const engine::GameObject* go) { testsupport::Tap(*harness, go); }
    void Tap(const engine::Component* c) { testsupport::Tap(*harness, c); }
    void TapUi(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        Tap(go);
    }
    // The message window on show, if any.
    engine::GameObject* Message() {
        engine::GameObject* errors = engine::GameObject::Find("ErrorMessages");
        // Skips a message that is already on its way out, which is why CloseMessage can expect
        // null straight after its tap.
        for (engine::Transform* t : errors->transform()->children())
            if (!t->gameObject()->IsPendingDestroy()) return t->gameObject();
        return nullptr;
    }
    std::string MessageText() {
        engine::GameObject* m = Message();
        return m ? m->GetComponentInChildren<engine::Text>(true)->text() : std::string();
    }
    void CloseMessage() {
        engine::GameObject* m = Message();
        ASSERT_NE(m, nullptr);
        Tap(m->transform()->Find("Panel/BtnOk")->gameObject());
        EXPECT_EQ(Message(), nullptr);
    }
    // Whether the one-time hint `key` is on show.
    bool HintShown(const std::string& key) {
        HintManager* hints = HintManager::Instance();
        // Without a hint manager or a panel of that name, the answer is simply no.
        engine::Transform* t = hints ? hints->transform()->Find("Hints/" + key) : nullptr;
        return t && t->gameObject()->activeInHierarchy();
    }
    // Writes build/screenshots/<name>.png.
    void Screenshot(const std::string& name) {
        std::filesystem::path dir = AQUARIUM_BINARY_DIR "/screenshots";
        std::filesystem::create_directories(dir);
        // Boot switched drawing off for ordinary frames, so the picture is drawn here on request,
        // in the state of the last step. A file of the same name is overwritten.
        render->DrawFrame();
        EXPECT_TRUE(graphics->SaveScreenshot((dir / (name + ".png")).string()));
    }

    // Members are destroyed from the last to the first, so the render system goes before the
    // graphics it draws with, and both before the harness.
    std::unique_ptr<engine::TestHarness> harness;
    std::unique_ptr<engine::OffscreenGraphics> graphics;
    std::unique_ptr<engine::RenderSystem> render;
    // Borrowed: the component belongs to the "Persistent" object of the current run. Every Boot
    // sets a new one, so keep no copy of the pointer across Boot or Shutdown.
    Player* player = nullptr;

private:
    // Not set back by Boot, so ids stay unique within a test even when it starts several runs.
    int next_ = 0;
};

}  // namespace tanktest
