/*
 * Exercises the game's static helpers for breeding, tank space, play needs, prices, camera size,
 * colours, random points and fish sounds, mostly through tables of inputs and expected results.
 * Fish helpers get an explicit map of owned fish here, so no live player is needed. Several
 * helpers read process-wide state such as the clock, screen size, number separator or resource
 * root; those tests set it, run their cases and then put it back, and an early exit in between
 * would leak into later tests.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/TestHarness.h"
#include "engine/render/Screen.h"
#include "game/Sound/UISoundManager.h"
#include "game/Utils/Helpers/Utility.h"

namespace {

using Types = std::vector<std::string>;

// Just the tank, type and last-played text matter to these tests; an empty last-played text counts
// as never played.
Config::OwnedFishData Fish(int tank, const std::string& type, const std::string& lastPlayed = "") {
    return Config::OwnedFishData(tank, 1, type, "Finn", "", lastPlayed, "", false);
}

TEST(UtilityHelpersTest, OffspringCombinations) {
    struct Case {
        const char* a;
        const char* b;
        Types offspring;
    };
    // The first word is shared and the second and third words are crossed, in parent order. Red
    // and Blue with Striped and Lightfins give RedStriped, RedLightfins, BlueStriped,
    // BlueLightfins; the vectors are compared in that order. Equal words are not repeated, so two
    // identical parents give one result. A fourth word counts towards the length check but is
    // dropped from the offspring.
    const Case cases[] = {
        {"GoldfishRedStriped", "GoldfishBlueStriped", {"GoldfishRedStriped", "GoldfishBlueStriped"}},
        {"GoldfishRedStriped", "GoldfishRedStriped", {"GoldfishRedStriped"}},
        {"GoldfishRedStriped", "GoldfishBlueLightfins",
         {"GoldfishRedStriped", "GoldfishRedLightfins", "GoldfishBlueStriped", "GoldfishBlueLightfins"}},
        {"GoldfishRedStriped", "GoldfishRedLightfins", {"GoldfishRedStriped", "GoldfishRedLightfins"}},
        {"GoldfishRedStripedExtra", "GoldfishBlueStripedMore", {"GoldfishRedStriped", "GoldfishBlueStriped"}},
        {"GoldfishRedStriped", "UniqueTurtle", {}},  // different word counts
        {"GoldfishRed", "GoldfishBlue", {}},         // too short to combine
        {"", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::GenerateOffspringCombinations(c.a, c.b), c.offspring) << c.a << " x " << c.b;
    }
}

TEST(UtilityHelpersTest, BreedingTimeOfOwnedFish) {
    Utility::OwnedFishMap owned;
    owned.emplace("a", Fish(0, "KoiRedLightbody"));
    owned.emplace("b", Fish(0, "UniqueTurtleGreen"));
    owned.emplace("c", Fish(0, "MysteryFish"));
    // The key is the fish's UID, not its type: the type is read from the map entry and leads to
    // the species time. An unknown species, an unknown UID and an empty UID all come back as 1
    // rather than 0.
    EXPECT_FLOAT_EQ(Utility::GetBreedingTimeForFish("a", owned), 480);
    EXPECT_FLOAT_EQ(Utility::GetBreedingTimeForFish("b", owned), 1440);
    EXPECT_FLOAT_EQ(Utility::GetBreedingTimeForFish("c", owned), 1);  // no species row
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(Utility::GetBreedingTimeForFish("zz", owned), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ZOK: GetBreedingTimeForFish: Fish with UID zz not found in owned fish"));
    EXPECT_FLOAT_EQ(Utility::GetBreedingTimeForFish("", owned), 1);
}

TEST(UtilityHelpersTest, FilterBySpeciesAndRoomInTank) {
    std::vector<Utility::FishPair> list = {
        {"1", Fish(0, "GoldfishRedStriped")},
        {"2", Fish(0, "GuppyRedDarkfins")},
        {"3", Fish(0, "GoldfishBlueLightfins")},
    };
    auto goldfish = Utility::FilterFishBySpecies(list, "Goldfish");
    ASSERT_EQ(goldfish.size(), 2u);
    EXPECT_EQ(goldfish[0].first, "1");
    EXPECT_EQ(goldfish[1].first, "3");
    // The species comparison respects case.
    EXPECT_TRUE(Utility::FilterFishBySpecies(list, "goldfish").empty());

    Utility::OwnedFishMap owned;
    // Tank 1 gets one fish fewer than the limit, so it has room until "t1-last" fills it. The fish
    // in tank 0 must not count towards tank 1.
    for (int i = 0; i < Config::TankLimit - 1; ++i) owned.emplace("t1-" + std::to_string(i), Fish(1, "GuppyRedDarkfins"));
    owned.emplace("t0", Fish(0, "GuppyRedDarkfins"));
    EXPECT_TRUE(Utility::HasSpaceInCurrentTank(owned, 1));
    owned.emplace("t1-last", Fish(1, "GuppyRedDarkfins"));
    EXPECT_FALSE(Utility::HasSpaceInCurrentTank(owned, 1));
    EXPECT_TRUE(Utility::HasSpaceInCurrentTank(owned, 0));
}

TEST(UtilityHelpersTest, PlayNeedStartsAtThreeFullHours) {
    // The clock is pinned so that the border can be hit to the minute, and the local offset is not
    // zero so that mixing up local time and UTC would move the 179 and 180 minute cases.
    DateTime::SetLocalOffsetForTests(60);
    DateTime now = *DateTime::TryCreate(2026, 5, 5, 12, 0, 0, 0, DateTimeKind::Utc);
    DateTime::SetNowForTests(now);
    struct Case {
        std::string lastPlayed;
        bool needsPlay;
    };
    // With now at 12:00 UTC, play at 09:01 is still recent enough and play at 09:00 is not, so the
    // border itself counts as needing play. A time in the future gives no need, while empty or
    // unreadable text does.
    const Case cases[] = {
        {Utility::FormatDateForStorage(now.AddMinutes(-179).ToLocalTime()), false},
        {Utility::FormatDateForStorage(now.AddMinutes(-180).ToLocalTime()), true},
        {Utility::FormatDateForStorage(now.AddHours(-1000)), true},
        {Utility::FormatDateForStorage(now.AddHours(5)), false},  // a clock set back
        {"", true},
        {"garbage", true},
    };
    for (const auto& c : cases) {
        Utility::OwnedFishMap owned;
        owned.emplace("f", Fish(0, "GoldfishRedStriped", c.lastPlayed));
        EXPECT_EQ(Utility::NeedsPlayWellbeing("f", owned), c.needsPlay) << c.lastPlayed;
    }
    DateTime::SetNowForTests(std::nullopt);
    DateTime::SetLocalOffsetForTests(std::nullopt);
}

TEST(UtilityHelpersTest, TotalFishTypes) {
    EXPECT_EQ(Utility::GetTotalFishTypes(), 319);
    // Numbers and underscores are stripped before counting distinct types: the two striped
    // goldfish become one, and "UniqueGar_0" and "UniqueGar2" both become UniqueGar, which makes
    // 2.
    EXPECT_EQ(Utility::GetTotalFishTypes({"GoldfishRedStriped_0", "GoldfishRedStriped_1", "UniqueGar_0", "UniqueGar2"}), 2);
    // An empty list gives 0, unlike the call without arguments above, which counts the whole
    // table.
    EXPECT_EQ(Utility::GetTotalFishTypes(std::vector<std::string>{}), 0);
}

TEST(UtilityHelpersTest, FormatPriceNumber) {
    struct Case {
        int number;
        const char* text;
    };
    // Shortening starts at 10000 with k and at 1000000 with M, and negative numbers stay as they
    // are. The unit is chosen before rounding, so 999999 becomes 999.999, rounds to 1000 and reads
    // "1000k" rather than "1M". A zero decimal is left out: 1049999 rounds to 1.0 and reads "1M".
    const Case cases[] = {
        {0, "0"},          {9999, "9999"},      {10000, "10k"},      {10050, "10.1k"},
        {12345, "12.3k"},  {999999, "1000k"},   {1000000, "1M"},     {1500000, "1.5M"},
        {1049999, "1M"},   {2147483647, "2147.5M"},                  {-5, "-5"},
        {-2000000, "-2000000"},
        // Seven significant digits first, then halves away from zero: 99.95 and 1.05 are stored
        // a little below their decimal text but read as it.
        {12250, "12.3k"},  {10750, "10.8k"},    {99950, "100k"},     {1050000, "1.1M"},
        {99999, "100k"},   {1250000, "1.3M"},
    };
    // Pinned so that the expected texts do not depend on the locale of the machine running the
    // test.
    Utility::SetNumberDecimalSeparatorForTests('.');
    for (const auto& c : cases) EXPECT_EQ(Utility::FormatPriceNumber(c.number), c.text) << c.number;
    // Where the locale writes a comma, so does the text; whole numbers have no separator.
    Utility::SetNumberDecimalSeparatorForTests(',');
    EXPECT_EQ(Utility::FormatPriceNumber(12345), "12,3k");
    EXPECT_EQ(Utility::FormatPriceNumber(1500000), "1,5M");
    EXPECT_EQ(Utility::FormatPriceNumber(10000), "10k");
    Utility::SetNumberDecimalSeparatorForTests(0);
}

TEST(UtilityHelpersTest, CameraSizeAtAspectBorders) {
    struct Case {
        float width;
        float height;
        float size;
    };
    // The ratio of width to height picks the size. Above 2 it is 3, so 2001 by 1000 qualifies but
    // 2000 by 1000 does not; from 1.5 up to and including 2 it is 3.6875; below 1.5, as with 1499
    // by 1000, it is 6.
    const Case cases[] = {
        {2100, 1000, 3},  {2001, 1000, 3},  {2000, 1000, 3.6875f}, {1600, 900, 3.6875f},
        {1500, 1000, 3.6875f}, {1499, 1000, 6}, {1330, 1000, 6}, {1000, 1000, 6},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Utility::GetCameraOrthoSize(c.width, c.height), c.size) << c.width;
    // The current screen's shape decides.
    int w = engine::Screen::width();
    int h = engine::Screen::height();
    engine::Screen::SetSize(2100, 1000);
    EXPECT_FLOAT_EQ(Utility::GetCameraOrthoSize(), 3);
    engine::Screen::SetSize(1333, 1000);
    EXPECT_FLOAT_EQ(Utility::GetCameraOrthoSize(), 6);
    engine::Screen::SetSize(w, h);
}

TEST(UtilityHelpersTest, ColoursFromHtmlText) {
    EXPECT_EQ(Utility::ParseHtmlColor("#FF8000"), engine::Color::FromBytes(255, 128, 0));
    EXPECT_EQ(Utility::ParseHtmlColor("#ff800080"), engine::Color::FromBytes(255, 128, 0, 128));
    // Short forms double each digit: F, 8, 0 become FF, 88, 00, which is 255, 136, 0. The fourth
    // digit of "#F008" gives an alpha of 136 the same way.
    EXPECT_EQ(Utility::ParseHtmlColor("#F80"), engine::Color::FromBytes(255, 136, 0));
    EXPECT_EQ(Utility::ParseHtmlColor("red"), engine::Color::FromBytes(255, 0, 0));
    // Rejected text yields an empty result rather than a default colour: digits outside hex, a
    // missing hash sign and a length of five all fail.
    EXPECT_FALSE(Utility::ParseHtmlColor("#GG0000"));
    EXPECT_FALSE(Utility::ParseHtmlColor("FF0000"));
    EXPECT_FALSE(Utility::ParseHtmlColor("#FF000"));
    EXPECT_EQ(Utility::ParseHtmlColor("#F008"), engine::Color::FromBytes(255, 0, 0, 136));
    engine::Random::Seed(3);
    // With nothing usable to pick from, the random choice falls back to white, a colour neither
    // list contains.
    EXPECT_EQ(Utility::GetRandomColorFromHexArray({"not a colour"}), engine::Color::White());
    EXPECT_EQ(Utility::GetRandomColorFromHexArray({}), engine::Color::White());
    for (int i = 0; i < 20; ++i) {
        engine::Color c = Utility::GetRandomColorFromHexArray({"#000000", "#0000FF"});
        EXPECT_TRUE(c == engine::Color::Black() || c == engine::Color::Blue());
    }
}

TEST(UtilityHelpersTest, RandomPointStaysOneUnitInside) {
    engine::Random::Seed(11);
    for (int i = 0; i < 200; ++i) {
        // An area of 10 by 4 reaches 5 and 2 from its centre; the margin of one unit leaves 4 and
        // 1.
        engine::Vector2 p = Utility::GetRandomPosInBounds({10, 4});
        EXPECT_GE(p.x, -4);
        EXPECT_LE(p.x, 4);
        EXPECT_GE(p.y, -1);
        EXPECT_LE(p.y, 1);
    }
    engine::BoxCollider2D box;
    // Half of 4 by 6 is 2 and 3, so the same margin leaves 1 and 2.
    box.size = {4, 6};
    for (int i = 0; i < 50; ++i) {
        engine::Vector2 p = Utility::GetRandomPosInBounds(box);
        EXPECT_LE(std::abs(p.x), 1.0f);
        EXPECT_LE(std::abs(p.y), 2.0f);
    }
}

TEST(UtilityHelpersTest, ClosestNumber) {
    const std::vector<int> numbers = {5, 1, 9, 3, 7, 3};
    // The flag picks the side: true looks among larger numbers, false among smaller ones. For 4
    // that is 5 out of 5, 9, 7 and 3 out of 1, 3, 3. The list need not be sorted and may hold
    // repeats.
    EXPECT_EQ(Utility::GetClosestNumber(numbers, 4, true), 5);
    EXPECT_EQ(Utility::GetClosestNumber(numbers, 4, false), 3);
    EXPECT_EQ(Utility::GetClosestNumber(numbers, 5, true), 7);  // strictly greater
    EXPECT_EQ(Utility::GetClosestNumber({6, 2}, 4, true), 6);
    EXPECT_EQ(Utility::GetClosestNumber({2, 6, 4}, 4, false), 2);
    engine::LogCapture log;
    // Nothing is above the largest entry and an empty list has no entries, so both return no value
    // and log once each.
    EXPECT_FALSE(Utility::GetClosestNumber(numbers, 9, true));
    EXPECT_FALSE(Utility::GetClosestNumber({}, 0, false));
    EXPECT_EQ(log.Count("No numbers in the list match the criteria."), 2u);
}

TEST(UtilityHelpersTest, FishSoundIsTheSpeciesClipOrTheFallback) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("fishsounds-" + std::to_string(::getpid()));
    fs::create_directories(root / "Sound/SFX/fishsounds");
    // Goldfish and goldfish differ just in case: the first is the species clip, the second the
    // fallback. The content is a dummy because the test compares clip names and plays nothing.
    for (const char* clip : {"UniqueTurtleGreen.wav", "Goldfish.wav", "goldfish.wav"}) {
        std::ofstream(root / "Sound/SFX/fishsounds" / clip) << "x";
    }
    fs::path previous = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    struct Case {
        const char* type;
        const char* clip;
    };
    const Case cases[] = {
        {"UniqueTurtleGreen", "fishsounds/UniqueTurtleGreen"},  // the whole unique type
        {"GoldfishRedStriped", "fishsounds/Goldfish"},          // capital G, not the fallback
        {"GuppyRedDarkfins", "fishsounds/goldfish"},            // no clip of its own
        {"../../etc/passwd", "fishsounds/goldfish"},            // not a species
    };
    for (const auto& c : cases) EXPECT_EQ(Utility::FishSoundClip(c.type), c.clip) << c.type;
    // The old root goes back before the folder is deleted, so resources never point at a removed
    // directory.
    engine::Resources::SetRoot(previous);
    fs::remove_all(root);
}

TEST(UtilityHelpersTest, PlayFishSoundGoesThroughTheInterfaceSoundPlayer) {
    engine::TestHarness::Options o;
    o.assetRoot = AQUARIUM_BINARY_DIR "/assets";
    engine::TestHarness harness(o);
    auto* sounds = engine::GameObject::Create("UISoundManager")->AddComponent<UISoundManager>();
    for (auto [type, clip] : {std::pair{"GoldfishRedStriped", "fishsounds/Goldfish"},
                              std::pair{"NotAFish", "fishsounds/goldfish"}}) {
        Utility::PlayFishSound(type);
        ASSERT_FALSE(sounds->history().empty());
        // The history grows with each pass, so the last entry is the one this call made.
        EXPECT_EQ(sounds->history().back().name, clip) << type;
        EXPECT_EQ(sounds->history().back().volume, 1.0f);
        EXPECT_EQ(sounds->history().back().pitch, 1.0f);
    }
}

}  // namespace
