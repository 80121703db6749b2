/*
 * Checks lookups in the asset tree: which paths are accepted, how an extension is chosen, what
 * listings contain and how symbolic links are treated. The fixture builds a small tree of real
 * files in the harness's data folder and points the shared Resources root at it for the length of
 * one test. Lookup paths are relative to that root, use forward slashes and leave out the
 * extension. A refused or missing path gives an empty result.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Resources.h"
#include "engine/core/TestHarness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    // Each asset file holds its own relative path as its text, so a read test knows the expected
    // content and size from the name alone.
    void SetUp() override {
        // The root is shared by the whole process, so the old one is kept for TearDown to put
        // back.
        previous_ = Resources::Root();
        root_ = h.dataFolder() / "assets";
        for (const char* f : {"Art/Fish/GoldfishRedStriped.png", "Art/Fish/Angelfish.png", "Art/Fish/Angelfish.json",
                              "Art/Fish/Clownfish.png", "Sound/SFX/error.wav", "Data/FishNames.txt", "Art/.hidden"}) {
            fs::create_directories((root_ / f).parent_path());
            std::ofstream(root_ / f) << f;
        }
        // An empty folder: it shows up in a plain listing but adds nothing to a recursive one.
        fs::create_directories(root_ / "Art/Fish/Sub");
        std::ofstream(h.dataFolder() / "secret.txt") << "outside";
        // The target exists and only lies outside the root, so a refusal must come from where the
        // link leads and not from a missing file.
        fs::create_symlink(h.dataFolder() / "secret.txt", root_ / "Data/Escape.txt");
        Resources::SetRoot(root_);
    }
    void TearDown() override { Resources::SetRoot(previous_); }
    TestHarness h;
    fs::path root_, previous_;
};

TEST_F(ResourcesTest, PathsThatCouldLeaveTheTreeAreRefused) {
    // The explicit length 5 keeps the zero byte and the x after it. Built from the literal alone,
    // the string would end at "Art", which is an acceptable path.
    const std::string refused[] = {"/etc/passwd",  "../secret",   "Art/../../secret", "Art\\Fish", "Art//Fish",
                                   "./Art",        "Art/Fish/",   "Art/./Fish",       std::string("Art\0x", 5)};
    for (const auto& p : refused) {
        EXPECT_FALSE(Resources::IsValidPath(p)) << p;
        EXPECT_FALSE(Resources::Resolve(p, {".png", ".txt"})) << p;
    }
    EXPECT_TRUE(Resources::IsValidPath("Art/Fish/GoldfishRedStriped"));
    // A link inside the tree that points out of it is refused too.
    EXPECT_FALSE(Resources::ReadText("Data/Escape"));
}

TEST_F(ResourcesTest, ExtensionsResolveInOrderAndNamesAreCaseSensitive) {
    EXPECT_EQ(Resources::Resolve("Art/Fish/GoldfishRedStriped", {".png"})->filename(), "GoldfishRedStriped.png");
    // Both Angelfish.json and Angelfish.png exist, so the order of the extension list alone
    // decides which one is found.
    EXPECT_EQ(Resources::Resolve("Art/Fish/Angelfish", {".json", ".png"})->filename(), "Angelfish.json");
    // There is no .ogg file, so the search moves on to the second extension.
    EXPECT_EQ(Resources::Resolve("Sound/SFX/error", {".ogg", ".wav"})->filename(), "error.wav");
    // The wrong case must fail even on a file system that ignores case itself.
    EXPECT_FALSE(Resources::Resolve("art/fish/goldfishredstriped", {".png"}));
    EXPECT_FALSE(Resources::Resolve("Sound/SFX/missing", {".wav"}));
    EXPECT_EQ(Resources::ReadText("Data/FishNames"), "Data/FishNames.txt");
    auto bytes = Resources::ReadBytes("Sound/SFX/error", {".wav"});
    ASSERT_TRUE(bytes);
    // The content is the 19 characters of the path, so the size is 19.
    EXPECT_EQ(bytes->size(), std::string("Sound/SFX/error.wav").size());
}

TEST_F(ResourcesTest, FolderListingsAreSortedAndSkipHiddenFiles) {
    std::vector<std::string> names;
    for (auto& e : Resources::List("Art/Fish")) names.push_back(e.name + e.extension + (e.isFolder ? "/" : ""));
    // Files that share a name are ordered by extension, and the folder is listed along with the
    // files.
    EXPECT_EQ(names, (std::vector<std::string>{"Angelfish.json", "Angelfish.png", "Clownfish.png",
                                               "GoldfishRedStriped.png", "Sub/"}));
    // The path carries no extension, so it can be handed straight back to Resolve.
    EXPECT_EQ(Resources::List("Art/Fish")[2].path, "Art/Fish/Clownfish");
    std::vector<std::string> all;
    for (auto& e : Resources::ListRecursive("Art")) all.push_back(e.path + e.extension);
    EXPECT_EQ(all, (std::vector<std::string>{"Art/Fish/Angelfish.json", "Art/Fish/Angelfish.png",
                                             "Art/Fish/Clownfish.png", "Art/Fish/GoldfishRedStriped.png"}));
    EXPECT_TRUE(Resources::List("../").empty());
    EXPECT_TRUE(Resources::List("Nope").empty());
}

TEST_F(ResourcesTest, LinkedFoldersCountOnlyWhileTheyStayInsideTheTree) {
    fs::create_directories(h.dataFolder() / "outside");
    std::ofstream(h.dataFolder() / "outside/Shark.png") << "outside";
    fs::create_directory_symlink(h.dataFolder() / "outside", root_ / "Art/Out");
    fs::create_directory_symlink(root_ / "Art/Fish", root_ / "Art/Alias");
    // The folders on the way have been looked at already: links among them are still followed.
    ASSERT_TRUE(Resources::Resolve("Art/Fish/Clownfish", {".png"}));
    // The result is the real file under Art/Fish, not the path through the link.
    EXPECT_EQ(Resources::Resolve("Art/Alias/Clownfish", {".png"}), fs::canonical(root_ / "Art/Fish/Clownfish.png"));
    EXPECT_TRUE(Resources::IsFolder("Art/Alias"));
    EXPECT_FALSE(Resources::Resolve("Art/Out/Shark", {".png"}));
    EXPECT_FALSE(Resources::IsFolder("Art/Out"));
    EXPECT_TRUE(Resources::List("Art/Out").empty());
    std::vector<std::string> all;
    for (auto& e : Resources::ListRecursive("Art")) all.push_back(e.path + e.extension);
    // The same four files appear twice because each listed path keeps the name it was reached by,
    // while Art/Out adds nothing.
    EXPECT_EQ(all, (std::vector<std::string>{"Art/Alias/Angelfish.json", "Art/Alias/Angelfish.png",
                                             "Art/Alias/Clownfish.png", "Art/Alias/GoldfishRedStriped.png",
                                             "Art/Fish/Angelfish.json", "Art/Fish/Angelfish.png",
                                             "Art/Fish/Clownfish.png", "Art/Fish/GoldfishRedStriped.png"}));
    // A listed file is the file itself, as a lookup gives it, through a link or not.
    for (auto& e : Resources::ListRecursive("Art"))
        EXPECT_EQ(e.file, Resources::Resolve(e.path, {e.extension})) << e.path;
}

}  // namespace
