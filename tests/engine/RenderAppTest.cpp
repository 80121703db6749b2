// The aquarium executable run headless: flags, exit codes, and a screenshot whose pixels show
// the demo scene's sprites where its camera puts them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/DemoScene.h"
#include "engine/render/Projection.h"
#include "engine/render/Texture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class RenderAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("aquarium-app-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Exit code of the executable with these arguments (stderr kept quiet).
    int Run(const std::string& args, const std::string& prefix = "") {
        std::string cmd = prefix + "'" + AQUARIUM_BINARY_DIR + "/app/aquarium' " + args + " 2>" +
                          (dir / "stderr.txt").string() + " >/dev/null";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
};

uint32_t Rgba(Color c) {
    uint32_t v = 0;
    for (float ch : {c.r, c.g, c.b, c.a}) v = (v << 8) | uint32_t(std::lround(ch * 255));
    return v;
}

TEST_F(RenderAppTest, HeadlessScreenshotShowsTheDemoSpritesWhereTheCameraPutsThem) {
    const fs::path shot = dir / "shot.png";
    ASSERT_EQ(Run("--headless --frames 30 --scene EngineDemo --screenshot '" + shot.string() + "' --data-dir '" +
                  (dir / "data").string() + "'"),
              0);
    auto image = Texture::Load(shot);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width(), 1280);
    ASSERT_EQ(image->height(), 720);
    Projection cam;  // the demo's camera: at (0, 0, -10) with its size, on a 1280x720 view
    cam.size = DemoScene::kCameraSize;
    for (const auto& s : DemoScene::kShapes) {
        SCOPED_TRACE(s.name);
        const Vector2 centre = cam.WorldToDevice(s.position);
        // A quarter unit left of the centre lies inside the sprite's body colour.
        const Vector2 inside = cam.WorldToDevice(s.position + Vector3{-0.25f, 0, 0});
        EXPECT_EQ(image->GetPixelRGBA(int(inside.x), int(inside.y)), Rgba(s.color));
        // Just past the sprite's edge (2 units wide: 1 unit from the centre) is the background.
        const Vector2 outside = cam.WorldToDevice(s.position + Vector3{1.1f, 0, 0});
        EXPECT_EQ(image->GetPixelRGBA(int(outside.x), int(outside.y)), Rgba(DemoScene::kBackground));
        EXPECT_GT(centre.x, 0);
    }
    EXPECT_EQ(image->GetPixelRGBA(5, 715), Rgba(DemoScene::kBackground));
}

TEST_F(RenderAppTest, StopSignalEndsAnEndlessHeadlessRunThroughTheNormalQuit) {
    const fs::path shot = dir / "last.png";
    // No frame limit: it keeps to real time until told to stop; then it still writes the last frame.
    // The signal comes late enough that a sanitized build on a busy machine has started by then.
    EXPECT_EQ(Run("--headless --screenshot '" + shot.string() + "' --data-dir '" + (dir / "data").string() + "'",
                  "timeout --preserve-status -s TERM 6 "),
              0);
    EXPECT_TRUE(fs::exists(shot));
}

TEST_F(RenderAppTest, CommandLineChecks) {
    struct Case {
        std::string args;
        int exitCode;
    };
    const Case cases[] = {
        {"--headless --frames 3", 0},
        {"--headless --seconds 0.1", 0},
        {"--headless --frames 2 --scene EngineDemo", 0},
        {"--help", 0},
        {"--headless --frames 2 --scene NoSuchScene", 1},
        {"--headless --frames", 2},
        {"--headless --frames -4", 2},
        {"--headless --frames 3x", 2},
        {"--headless --seconds nan", 2},
        {"--headless --bogus", 2},
        {"--headless --frames 1 --screenshot ''", 2},
        {"--headless --frames 1 --screenshot /nonexistent-folder/x.png", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(Run(c.args + " --data-dir '" + (dir / "data").string() + "'"), c.exitCode);
    }
}

}  // namespace
