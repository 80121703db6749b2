// Sprites by resource path: single files, sheets, folders, interning and refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteAssets.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Looks up sprites by resource path, without extension, in a throwaway folder tree. The fixture
// writes the pictures and one slicing file, points the static Resources root at the tree and
// empties the sprite cache; teardown undoes this so that no sprite or root carries over to another
// test. The process ID in the folder name keeps parallel runs apart.
class RenderSpriteAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = Resources::Root();
        root = fs::temp_directory_path() / ("render-sprite-assets-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Art/Fish/Deep");
        Png("Art/Fish/Goldfish.png", 32, 16);
        std::ofstream(root / "Art/Fish/Goldfish.json") << R"({"grid":{"w":16,"h":16}})";
        Png("Art/Fish/Angelfish.png", 16, 16);
        Png("Art/Fish/Deep/Anglerfish.png", 16, 16);
        std::ofstream(root / "Art/Fish/notes.txt") << "not a picture";
        Resources::SetRoot(root);
        SpriteAssets::ClearCache();
    }
    void TearDown() override {
        SpriteAssets::ClearCache();
        Resources::SetRoot(previous);
        fs::remove_all(root);
    }
    // A failed ASSERT returns from this helper only, so SetUp would carry on, with the failure
    // recorded.
    void Png(const char* path, int w, int h) { ASSERT_TRUE(Texture::Create(w, h, Color::Red())->SavePng(root / path)); }
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<Sprite>>& sprites) {
        std::vector<std::string> out;
        for (auto& s : sprites) out.push_back(s->name());
        return out;
    }
    fs::path root, previous;
};

TEST_F(RenderSpriteAssetsTest, LoadsFilesSheetsAndFolders) {
    auto first = SpriteAssets::Load("Art/Fish/Goldfish");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Goldfish_0");
    EXPECT_EQ(Names(SpriteAssets::LoadAll("Art/Fish/Goldfish")), (std::vector<std::string>{"Goldfish_0", "Goldfish_1"}));
    // A folder: every picture below it, sorted by path, each sheet's frames in order.
    EXPECT_EQ(Names(SpriteAssets::LoadAll("Art/Fish")),
              (std::vector<std::string>{"Angelfish", "Anglerfish", "Goldfish_0", "Goldfish_1"}));
    // Interned: the same objects every time.
    EXPECT_EQ(SpriteAssets::Load("Art/Fish/Goldfish"), first);
    // Paths, not names, set the order: Angelfish, Deep/Anglerfish, Goldfish. The first Goldfish
    // frame is therefore at index 2.
    EXPECT_EQ(SpriteAssets::LoadAll("Art/Fish")[2], first);
    SpriteAssets::ClearCache();
    // first still holds the old sprite, so its address cannot be reused and a different pointer
    // proves a fresh load.
    EXPECT_NE(SpriteAssets::Load("Art/Fish/Goldfish"), first);
    EXPECT_EQ(first->rect().width, 16);  // still usable after the cache let go
}

TEST_F(RenderSpriteAssetsTest, MissingOrUnsafePathsGiveNothing) {
    // Covers a missing file, wrong case, a file that is no picture, a climb above the root, an
    // absolute path, and a ".." that would end at a real picture.
    const char* paths[] = {"Art/Fish/Nope", "art/fish/goldfish", "Art/Fish/notes", "../Art/Fish/Goldfish",
                           "/etc/passwd", "Art/Fish/Deep/../Goldfish"};
    for (const char* p : paths) {
        SCOPED_TRACE(p);
        LogCapture log;
        EXPECT_EQ(SpriteAssets::Load(p), nullptr);
        EXPECT_TRUE(SpriteAssets::LoadAll(p).empty());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no sprite"));
    }
}

}  // namespace
