// The loading screen through the headless engine: bar, messages with dots, the connection error,
// and its picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Time.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/Texture.h"
#include "game/Backend/LoadingUI.h"
#include "game/Prefabs/InterfacePrefabs.h"
#include "game/Prefabs/LoadingScreen.h"
#include "game/UI/UIFunctions.h"

namespace {

class StartupLoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::Seed(7);
        InterfacePrefabs::Register();
        LoadingScreen::Register();
        // The interface service owns the shown screen.
        engine::GameObject::Create("UI")->AddComponent<UIFunctions>();
    }
    LoadingUI& Show() {
        LoadingScreen::Show();
        return *LoadingUI::Instance();
    }
    std::string Label() { return LoadingUI::Instance()->loadingText ? LoadingUI::Instance()->loadingText->text() : ""; }
    engine::TestHarness harness;
};

bool IsMessage(const std::string& s) {
    for (const char* m : LoadingUI::loadingMessages)
        if (s == m) return true;
    return false;
}

TEST_F(StartupLoadingScreenTest, ProgressIsClampedAndStartsEmpty) {
    LoadingUI& ui = Show();
    EXPECT_EQ(ui.progress(), 0.0f);
    for (auto [in, out] : {std::pair{-0.5f, 0.0f}, {0.4f, 0.4f}, {1.7f, 1.0f}, {0.0f, 0.0f}}) {
        ui.UpdateProgress(in);
        EXPECT_EQ(ui.progress(), out) << in;
    }
    ui.progressBar = nullptr;  // a screen without a bar ignores progress
    ui.UpdateProgress(0.7f);
    EXPECT_EQ(ui.progress(), 0.0f);
}

TEST_F(StartupLoadingScreenTest, MessageCyclesItsDotsUntilTheBarIsFull) {
    Show();
    harness.StepFrames(1);  // Start: label found, first step at once
    const std::string first = Label();
    ASSERT_TRUE(first.ends_with(".") && !first.ends_with(".."));
    const std::string base = first.substr(0, first.size() - 1);
    EXPECT_TRUE(IsMessage(base)) << base;
    std::vector<std::string> seen{first};
    for (int i = 0; i < 3; ++i) {
        harness.StepSeconds(0.5f);
        seen.push_back(Label());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{base + ".", base + "..", base + "...", base + "."}));

    LoadingUI::Instance()->UpdateProgress(1.0f);
    harness.StepSeconds(0.5f);
    const std::string last = Label();
    harness.StepSeconds(1.5f);
    EXPECT_EQ(Label(), last) << "a full bar ends the sequence";
}

// The dots keep the game's clock: with time stopped they stand still, and go on when it runs.
TEST_F(StartupLoadingScreenTest, DotsFollowScaledTime) {
    Show();
    harness.StepFrames(1);
    const std::string first = Label();
    engine::Time::SetTimeScale(0);
    harness.StepSeconds(1.2f);
    EXPECT_EQ(Label(), first);
    engine::Time::SetTimeScale(1);
    harness.StepSeconds(0.5f);
    EXPECT_EQ(Label(), first + ".");
}

TEST_F(StartupLoadingScreenTest, ConnectionErrorRaisedBeforeStartShowsAtTheFirstStep) {
    LoadingUI& ui = Show();
    ui.ShowConnectionError();  // not started: no label yet
    EXPECT_FALSE(ui.loadingText);
    harness.StepFrames(1);
    EXPECT_EQ(Label(), "Please check internet connection..");
    harness.StepSeconds(1.2f);
    EXPECT_EQ(Label(), "Please check internet connection..");
    EXPECT_TRUE(ui.isErrorState);
}

TEST_F(StartupLoadingScreenTest, TextWithPercentStaysWhileTheSequenceRuns) {
    Show();
    harness.StepFrames(1);
    LoadingUI::Instance()->loadingText->SetText("Downloading 40%");
    harness.StepSeconds(1.6f);
    EXPECT_EQ(Label(), "Downloading 40%");
}

TEST_F(StartupLoadingScreenTest, OneScreenAtATimeAndCallsOnARemovedScreenDoNothing) {
    engine::GameObject* a = LoadingScreen::Show();
    EXPECT_EQ(LoadingScreen::Show(), a);
    LoadingScreen::Hide();
    harness.StepSeconds(0.5f);
    EXPECT_FALSE(LoadingScreen::IsShown());
    EXPECT_FALSE(LoadingUI::Instance());
    // Calls through the removed screen's instance are harmless.
    if (LoadingUI* ui = LoadingUI::Instance()) ui->UpdateProgress(0.5f);
    engine::GameObject* b = LoadingScreen::Show();
    ASSERT_TRUE(b);
    EXPECT_EQ(LoadingUI::Instance()->progress(), 0.0f) << "a new screen starts empty";
}

TEST_F(StartupLoadingScreenTest, PictureShowsBackgroundBarAndLabel) {
    auto graphics = engine::OffscreenGraphics::Create(640, 360);
    ASSERT_TRUE(graphics);
    engine::RenderSystem render(harness.engine(), graphics.get());
    LoadingUI& ui = Show();
    harness.StepFrames(1);
    ui.UpdateProgress(0.5f);
    render.DrawFrame();
    auto pixels = graphics->ReadPixels();
    ASSERT_TRUE(pixels);
    const std::filesystem::path shots = AQUARIUM_BINARY_DIR "/screenshots";  // for looking at, never in the sources
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(graphics->SaveScreenshot((shots / "loading_screen.png").string()));
    // The bar: gold on its left half, the dark track on its right half (pixel rows count from the top).
    const engine::Rect bar = ui.progressBar->GetComponent<engine::RectTransform>()->worldRect();
    const int barY = 360 - int(bar.center().y);
    const engine::Color filled = pixels->GetPixel(int(bar.x + bar.width * 0.2f), barY);
    const engine::Color empty = pixels->GetPixel(int(bar.x + bar.width * 0.8f), barY);
    EXPECT_GT(filled.r, 0.9f);
    EXPECT_LT(empty.r, 0.3f);
    EXPECT_FALSE(Label().empty());
}

// On every window shape the spot covers the screen with its proportions kept, the fish (even the
// tallest) swims below the highest horizon of the spots and above the bar, and the bar and the
// label's opaque band stay on screen.
TEST_F(StartupLoadingScreenTest, EveryWindowShapeShowsTheWholeScreen) {
    for (const auto& [w, h] : {std::pair{2560, 1080}, std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{720, 1280},
                               std::pair{400, 1000}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        auto graphics = engine::OffscreenGraphics::Create(w, h);
        engine::RenderSystem render(harness.engine(), graphics.get());
        LoadingUI& ui = Show();
        harness.StepFrames(1);
        ui.fishImage->SetSprite(engine::SpriteAssets::Load("Art/Fish/UniqueSunfish"));
        ui.fishImage->SetNativeSize();
        harness.StepFrames(1);

        auto rectOf = [](const engine::Component* c) { return c->GetComponent<engine::RectTransform>()->worldRect(); };
        const engine::Rect bg = rectOf(ui.bgImage.Get());
        EXPECT_LE(bg.xMin(), 0.5f);
        EXPECT_LE(bg.yMin(), 0.5f);
        EXPECT_GE(bg.xMax(), w - 0.5f);
        EXPECT_GE(bg.yMax(), h - 0.5f);
        EXPECT_NEAR(bg.width / bg.height, 320.0f / 180.0f, 0.01f);

        const float highestHorizon = bg.yMax() - bg.height * 104.0f / 180.0f;
        const engine::Rect fish = rectOf(ui.fishImage.Get());
        const engine::Rect bar = rectOf(ui.progressBar->transform()->parent()->GetComponent<engine::RectTransform>());
        const engine::Rect band = rectOf(ui.loadingText->transform()->parent()->GetComponent<engine::RectTransform>());
        EXPECT_LE(fish.yMax(), highestHorizon);
        EXPECT_GE(fish.yMin(), bar.yMax());
        EXPECT_GE(bar.yMin(), band.yMax());
        EXPECT_GE(band.yMin(), 0);
        EXPECT_GE(band.xMin(), 0);
        EXPECT_LE(band.xMax(), float(w));
        EXPECT_EQ(ui.loadingText->transform()->parent()->GetComponent<engine::Image>()->color().a, 1.0f);

        engine::Destroy(LoadingScreen::Show());
        harness.StepFrames(1);
    }
}

}  // namespace
