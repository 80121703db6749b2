/*
 * Gives interface tests an engine, a render target, a player and the built interface, made afresh
 * for each test. A test changes something, steps a frame so that it takes effect, then reads the
 * objects or takes a picture. Drawing is switched off for stepped frames, and a screenshot draws
 * its own frame on demand.
 */
#pragma once
// A headless engine on the real asset tree with an offscreen target, the persistent interface
// built as the first scene has it, and taps through the real pointer routing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestHarness.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiBuilder.h"
#include "game/Core/Save/Player.h"
#include "game/Prefabs/InterfacePrefabs.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/UIAnimationUtility.h"
#include "game/UI/UiPlayer.h"
#include "tests/support/Tap.h"

namespace uitestgame {

// The object at a slash-separated child path ("Panel/BtnOk"), or null.
inline engine::GameObject* FindChild(engine::GameObject* root, const std::string& path) {
    // A null root gives null, so lookups can be nested without a check between them.
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

class InterfaceFixture : public ::testing::Test {
protected:
    void SetUp() override { Boot(1280, 720); }
    void TearDown() override {
        UiPlayer::SetCurrent(nullptr);
        // The render system was given the harness's engine, so it goes first.
        render.reset();
        harness.reset();
        engine::Input::Reset();
        UIAnimationUtility::lastShakeTime() = 0;
    }
    // May be called again within a test for another window size. That ends the old engine, so
    // object pointers taken before are no longer valid, while the player keeps its coins and
    // recorded hints.
    void Boot(int width, int height) {
        render.reset();
        harness.reset();
        engine::Input::Reset();
        engine::TestHarness::Options o;
        o.assetRoot = AQUARIUM_BINARY_DIR "/assets";
        harness = std::make_unique<engine::TestHarness>(o);
        graphics = engine::OffscreenGraphics::Create(width, height);
        render = std::make_unique<engine::RenderSystem>(harness->engine(), graphics.get());
        render->SetDrawing(false);
        // Set after the old harness is gone, because an ending engine clears the current player,
        // and before the interface is built, so that its parts can find the player.
        UiPlayer::SetCurrent(&player);
        canvas = InterfacePrefabs::BuildPersistentInterface();
        Step();
    }
    void Step(int frames = 1) { harness->StepFrames(frames); }
    static engine::Vector2 CentreOf(engine::GameObject* go) { return testsupport::ScreenPointOf(*go); }
    void Tap(const engine::GameObject* go) { testsupport::Tap(*harness, go); }
    void Tap(const engine::Component* c) { testsupport::Tap(*harness, c); }
    UISoundManager& sounds() { return *UISoundManager::Instance(); }
    // Writes build/screenshots/<name>.png and returns its path.
    std::filesystem::path Screenshot(const std::string& name) {
        std::filesystem::path dir = AQUARIUM_BINARY_DIR "/screenshots";
        std::filesystem::create_directories(dir);
        // The picture starts from a plain blue, which shows wherever nothing is drawn over it.
        graphics->Clear(engine::Color(0.16f, 0.42f, 0.62f, 1));
        render->DrawFrame();
        std::filesystem::path file = dir / (name + ".png");
        EXPECT_TRUE(graphics->SaveScreenshot(file.string()));
        return file;
    }

    // Members are destroyed in reverse order, so the render system goes before the target and
    // engine it uses, and the player outlives them all.
    Player player;
    std::unique_ptr<engine::TestHarness> harness;
    std::unique_ptr<engine::OffscreenGraphics> graphics;
    std::unique_ptr<engine::RenderSystem> render;
    engine::GameObject* canvas = nullptr;
};

}  // namespace uitestgame
