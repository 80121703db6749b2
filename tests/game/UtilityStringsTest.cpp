/*
 * Covers the helpers that take apart type names such as GoldfishRedStriped, where capital letters
 * mark the words for species, colour and markings. Small tables pin down the edge cases, then
 * loops over the Config tables check that the real names can be split and looked up the same way.
 * A new table entry that breaks the naming pattern therefore fails here. The last test swaps the
 * text loader to control the list of fish names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/Utils/Helpers/Utility.h"

namespace {

using Words = std::vector<std::string>;

TEST(UtilityStringsTest, SplitTypeAndWords) {
    struct Case {
        const char* text;
        Words words;
    };
    // Each capital starts a new word, and lower-case text before the first capital is a word of
    // its own. Empty text gives one empty word, not an empty list.
    const Case cases[] = {
        {"GoldfishRedStriped", {"Goldfish", "Red", "Striped"}},
        {"UniqueTurtleGreen", {"Unique", "Turtle", "Green"}},
        {"RockXsGrey", {"Rock", "Xs", "Grey"}},
        {"goldfishRed", {"goldfish", "Red"}},
        {"Kelp2Sm_1", {"Kelp2", "Sm_1"}},  // non-letters stay with the word before them
        {"ABC", {"A", "B", "C"}},
        {"", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(Utility::SplitType(c.text), c.words) << c.text;

    EXPECT_EQ(Utility::GetWordFromString("GoldfishRedStriped", 0), "Goldfish");
    EXPECT_EQ(Utility::GetWordFromString("GoldfishRedStriped", 2), "Striped");
    // An index past the end or below zero gives empty text instead of failing.
    EXPECT_EQ(Utility::GetWordFromString("GoldfishRedStriped", 3), "");
    EXPECT_EQ(Utility::GetWordFromString("GoldfishRedStriped", -1), "");
}

TEST(UtilityStringsTest, SpeciesAndLocationKeys) {
    struct Case {
        const char* type;
        const char* species;
        const char* locationKey;
    };
    // Regular types shorten to their first word as species and to the first two as location key;
    // unique types stay whole. A null key skips the location check.
    const Case cases[] = {
        {"GoldfishRedStriped", "Goldfish", "GoldfishRed"},
        {"ClownfishBlueDarkfins", "Clownfish", "ClownfishBlue"},
        {"UniqueTurtleGreen", "UniqueTurtleGreen", nullptr},
        {"uniqueodd", "uniqueodd", nullptr},  // any case of "unique" marks a unique type
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::GetFishType(c.type), c.species) << c.type;
        if (c.locationKey) {
            EXPECT_EQ(Utility::ProcessPascalCase(c.type, false), c.locationKey) << c.type;
        }
    }
    // A unique fish type names its own species row and its own location entry.
    for (const auto& [key, row] : Config::FishAttributesDict()) {
        if (key.rfind("Unique", 0) == 0) {
            EXPECT_EQ(Utility::GetFishType(key), key);
            EXPECT_TRUE(Config::FishLocations().contains(key));
        }
    }
    // Every regular fish type finds its species row and where it bites.
    for (const auto& type : Config::AllFishTypes()) {
        std::string species = Utility::GetFishType(type);
        EXPECT_TRUE(Config::FishAttributesDict().contains(species)) << type;
        // A type that equals its species is a unique one and is looked up whole. Otherwise the
        // markings word is dropped, so GoldfishRedStriped is looked up as GoldfishRed.
        std::string locationKey = species == type ? type : Utility::ProcessPascalCase(type, false);
        EXPECT_TRUE(Config::FishLocations().contains(locationKey)) << type;
    }
    EXPECT_EQ(Config::FishLocations().at(Utility::ProcessPascalCase("ClownfishBlueStriped", false))[0], "coast");
}

TEST(UtilityStringsTest, PascalCaseParts) {
    struct Case {
        const char* text;
        const char* front;
        const char* last;
        const char* withoutLast;
    };
    // The two ways of dropping the last word differ at the edges. For the single word "Castle" the
    // front part is empty, but RemoveLastPascalCasePart keeps the word. For "Kelp12Sm" the front
    // part keeps its digits, but RemoveLastPascalCasePart strips them. Text without a capital
    // comes back unchanged from all three calls.
    const Case cases[] = {
        {"GoldfishRedStriped", "GoldfishRed", "Striped", "GoldfishRed"},
        {"RockXsGrey", "RockXs", "Grey", "RockXs"},
        {"RockPlantSmPearlsPink", "RockPlantSmPearls", "Pink", "RockPlantSmPearls"},
        {"SandpaleMdHilly", "SandpaleMd", "Hilly", "SandpaleMd"},
        {"KelpSm", "Kelp", "Sm", "Kelp"},
        {"Castle", "", "Castle", "Castle"},
        {"lowercase", "lowercase", "lowercase", "lowercase"},
        {"", "", "", ""},
        {"CastleWhite_3", "Castle", "White", "Castle"},
        {"Kelp12Sm", "Kelp12", "Sm", "Kelp"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utility::ProcessPascalCase(c.text, false), c.front) << c.text;
        EXPECT_EQ(Utility::ProcessPascalCase(c.text, true), c.last) << c.text;
        EXPECT_EQ(Utility::RemoveLastPascalCasePart(c.text), c.withoutLast) << c.text;
    }
    // Every decoration item name strips back to its key and skin.
    for (const auto& [key, row] : Config::DecorationAttributesDict()) {
        // This holds just while each skin is a single capitalised word: a skin of two words would
        // leave its first word attached to the key.
        for (const auto& [skin, price] : row.SkinPrices) {
            EXPECT_EQ(Utility::RemoveLastPascalCasePart(key + skin), key) << key << skin;
            EXPECT_EQ(Utility::ProcessPascalCase(key + skin, true), skin) << key << skin;
        }
    }
}

TEST(UtilityStringsTest, RemoveNumbersAndUnique) {
    EXPECT_EQ(Utility::RemoveNumbers("GoldfishRedStriped_12"), "GoldfishRedStriped");
    EXPECT_EQ(Utility::RemoveNumbers("Gold4fish_Red"), "GoldfishRed");
    EXPECT_EQ(Utility::RemoveNumbers("__12__"), "");
    EXPECT_EQ(Utility::RemoveUnique("UniqueTurtleGreen"), "TurtleGreen");
    // Every occurrence goes, not just the first, and the match respects case.
    EXPECT_EQ(Utility::RemoveUnique("UniqueUniquex"), "x");
    EXPECT_EQ(Utility::RemoveUnique("uniqueTurtle"), "uniqueTurtle");
}

TEST(UtilityStringsTest, FormatMarkings) {
    struct Case {
        const char* word;
        const char* shown;
    };
    // The whole word has to match, including its case, so "bugeyed" comes back unchanged.
    // "Striped" has no separate display text, which is why the loop below leaves it out.
    const Case cases[] = {
        {"Topandtail", "Top and tail"}, {"Lightfins", "Light fins"}, {"Palebellied", "Pale belly"},
        {"Sidestriped", "Side stripe"}, {"Darkfins", "Dark fins"},   {"Palestriped", "Pale stripe"},
        {"Lighthead", "Light head"},    {"Lightbody", "Light body"}, {"Bugeyed", "Bug-eyed"},
        {"Lighttail", "Light tail"},    {"Striped", "Striped"},      {"bugeyed", "bugeyed"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utility::FormatMarkings(c.word), c.shown);
    // Every markings word of the tables has a display text.
    for (const auto& [species, words] : Config::FishMarkingsDict()) {
        for (const auto& w : words) {
            if (w != "Striped") {
                EXPECT_NE(Utility::FormatMarkings(w), w) << w;
            }
        }
    }
}

TEST(UtilityStringsTest, RandomFishNameComesFromTheList) {
    // The loader must be replaced before LoadFishNames, which fills the list through it.
    Config::SetTextResourceLoader([](const std::string&) -> std::optional<std::string> { return "Ana\nBo\nCy\nDee\n"; });
    Config::LoadFishNames();
    engine::Random::Seed(7);
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(Utility::GetRandomFishName());
    // Comparing whole sets shows that each of the four names can be drawn and that the final line
    // break adds no empty name.
    EXPECT_EQ(drawn, (std::set<std::string>{"Ana", "Bo", "Cy", "Dee"}));
    // Reloading after the loader is cleared keeps the four test names from staying in the shared
    // list.
    Config::SetTextResourceLoader(nullptr);
    Config::LoadFishNames();
}

}  // namespace
