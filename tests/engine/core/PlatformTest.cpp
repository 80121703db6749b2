/*
 * Exercises the state an installation keeps on disk (preferences, a device id, the data folder)
 * and the filter on outgoing links. Each test makes a TestHarness, whose dataFolder() is where the
 * code under test reads and writes, so a test can plant files there or inspect what was left.
 * Preferences, log quieting and environment variables belong to the whole process, so a test that
 * changes the last two switches them back before it goes on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/TestHarness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(PlayerPrefs, TypedValuesSurviveSaveAndReload) {
    TestHarness h;
    PlayerPrefs::SetInt("LastTankNumber", 3);
    PlayerPrefs::SetFloat("SFXVolume", 0.25f);
    // Embedded quotes and a two-byte UTF-8 character must come back byte for byte, which a writer
    // that did not escape the quotes would break.
    PlayerPrefs::SetString("PlayFabUsername", "fin \"fan\" \xc3\xa9");
    PlayerPrefs::SetString("LastMiniGameFishUID", "x");
    PlayerPrefs::DeleteKey("LastMiniGameFishUID");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Reload drops the values held in memory, so the reads below prove what reached the file.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("LastTankNumber"), 3);
    // The default differs from the stored 0.25, so a lost key would show up as 1.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFXVolume", 1), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("PlayFabUsername"), "fin \"fan\" \xc3\xa9");
    EXPECT_FALSE(PlayerPrefs::HasKey("LastMiniGameFishUID"));
    // Another type than the stored one reads as the default.
    EXPECT_EQ(PlayerPrefs::GetInt("SFXVolume", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("LastTankNumber", "none"), "none");
    // Only the store itself is left in the folder (no temporary files).
    std::vector<std::string> files;
    for (auto& e : fs::directory_iterator(h.dataFolder())) files.push_back(e.path().filename().string());
    EXPECT_EQ(files, (std::vector<std::string>{"prefs.json"}));
    PlayerPrefs::DeleteAll();
    // Without this save, Reload would bring the earlier saved keys back.
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("LastTankNumber"));
}

TEST(PlayerPrefs, UnsavedChangesAreLostAndAnUnreadableFileIsSetAside) {
    TestHarness h;
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    std::ofstream(h.dataFolder() / "prefs.json") << "{not json";
    PlayerPrefs::Reload();
    LogCapture logs;
    Log::SetQuiet(true);
    // The capture starts after Reload, so the expected warning has to come from this first read,
    // which is when the broken file is parsed.
    EXPECT_EQ(PlayerPrefs::GetInt("a", 5), 5);
    Log::SetQuiet(false);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Preference store"));
    EXPECT_TRUE(fs::exists(h.dataFolder() / "prefs.json.corrupt"));
}

TEST(Application, DataFolderFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Application::DefaultDataFolder(), fs::path("/tmp/xdg-test/aquarium"));
    // The XDG rules accept only absolute paths, so a relative value falls back to the folder under
    // HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(Application::DefaultDataFolder(), fs::path(home) / ".local/share/aquarium");
    }
    // The pointer, not the copy, tells an unset variable from one set to an empty text.
    if (oldXdg)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    TestHarness h;
    EXPECT_EQ(Application::persistentDataPath(), h.dataFolder().string());
}

TEST(Application, DeviceIdIsStoredOnceAndReadBack) {
    TestHarness h;
    std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
    EXPECT_EQ(ReadWholeFile(h.dataFolder() / "device-id"), id + "\n");
    // Another install folder with a stored id reads that id; a damaged one is replaced.
    TestHarness other;
    // The newest harness supplies the data folder even though the earlier one is still alive.
    std::ofstream(other.dataFolder() / "device-id") << "0123456789abcdef0123456789abcdef\n";
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "0123456789abcdef0123456789abcdef");
    TestHarness damaged;
    // Wrong in both length and characters, so a new 32-character id has to take its place.
    std::ofstream(damaged.dataFolder() / "device-id") << "../../etc";
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier().size(), 32u);
    EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), "../../etc");
}

TEST(Application, OnlyWebAndMailLinksOpenAndHeadlessRunsLogThem) {
    TestHarness h;
    struct Case {
        const char* url;
        bool ok;
    };
    // The upper-case HTTP row shows that the scheme is matched without regard to case. The row
    // with a line break shows that a good scheme alone is not enough.
    const Case cases[] = {{"https://example.org/privacy", true}, {"HTTP://example.org", true},
                          {"mailto:team@example.org", true},     {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},        {"--help", false},
                          {"https://x.org/\nrm", false},         {"", false}};
    LogCapture logs;
    Log::SetQuiet(true);
    for (const Case& c : cases) EXPECT_EQ(Application::OpenURL(c.url), c.ok) << c.url;
    Log::SetQuiet(false);
    EXPECT_TRUE(logs.Contains(LogLevel::Info, "Open URL: https://example.org/privacy"));
    EXPECT_FALSE(logs.Contains(LogLevel::Info, "Open URL: file:"));
}

}  // namespace
