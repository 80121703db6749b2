#pragma once
// The game's "FishingScene" opened from a loaded tank the way the location screen opens it (the
// player's current location set, then a direct load), with the stand-in reel-in game and result
// unless a test sets others, and taps through the real pointer routing.
#include <functional>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/Core/SceneTransitionManager.h"
#include "game/Fishing/FishingManager.h"
#include "game/Fishing/LineRendererFishing.h"
#include "game/Fishing/StandInReelInGame.h"
#include "game/LineRenderer2D/MultiLineRenderer2D.h"
#include "tests/game/TankTestWorld.h"

namespace fishtest {

class FishingFixture : public tanktest::TankFixture {
protected:
    void SetUp() override {
        TankFixture::SetUp();
        Prepare();
    }
    // A new run at another window size, prepared as SetUp prepares the first.
    void Reboot(int width, int height) {
        Boot(width, height);
        Prepare();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        TankFixture::TearDown();
    }

    void Open(const std::string& location) {
        player->currentLocationName = location;
        ASSERT_TRUE(harness->LoadScene(GameScenes::kFishingScene));
        Step();
        ASSERT_NE(Manager(), nullptr);
    }
    // Opens the spot and waits for the boat to arrive.
    void OpenArrived(const std::string& location, float maxBiteWait = 1) {
        Open(location);
        ASSERT_TRUE(StepUntil([&] { return Manager()->IsBoatAnimFinished(); }, 3));
        // A bite wait of exactly 1 s after the 1 s settle, unless the test asks for more.
        Manager()->SetMaxBiteWaitTime(maxBiteWait);
    }

    FishingManager* Manager() { return FishingManager::Instance(); }

private:
    // The loaded tank with one fish, the start scene's scene switcher and the stand-ins.
    void Prepare() {
        // Whatever reel-in game the build registers, these tests decide rounds themselves.
        ReelInHooks::game() = nullptr;
        ReelInHooks::results() = nullptr;
        engine::GameObject::Find("Persistent")->AddComponent<SceneTransitionManager>();
        Loaded();
        AssetManager::PreloadAllAssets();
        AddFish("GoldfishRedPlain");
    }

protected:
    StandInReelInGame* ReelIn() { return engine::FindObjectOfType<StandInReelInGame>(); }

    // Steps frames until `done` holds, at most `seconds` of game frames; false when it never did.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds / harness->frameTime()) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    engine::Vector2 Centre() { return {640, 300}; }
    // A tap on the water: the fish button takes it.
    void TapWater() { TapAt(Centre()); }
    void Press() {
        engine::Input::InjectDown(Centre());
        Step();
    }
    void Release() {
        engine::Input::InjectUp(Centre());
        Step();
    }
    // A cast from idle; the line is out when it returns.
    void Cast() {
        TapWater();
        ASSERT_TRUE(Manager()->IsFishing());
    }
    bool Biting() {
        engine::GameObject* mark = engine::GameObject::Find("exclamation");
        return mark && mark->GetComponent<engine::SpriteRenderer>()->enabled();
    }
    bool WaitForBite(float seconds = 4) { return StepUntil([&] { return Biting(); }, seconds); }

    engine::Vector3 Pos(const char* object) {
        engine::GameObject* go = engine::GameObject::Find(object);
        return go ? go->transform()->position() : engine::Vector3(-999, -999, -999);
    }
    engine::Button* ButtonNamed(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    MultiLineRenderer2D* Line() { return engine::FindObjectOfType<MultiLineRenderer2D>(); }
};

}  // namespace fishtest
