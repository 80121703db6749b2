/*
 * Checks the built-in content tables against literal expectations: row counts, listed order,
 * sampled fields and the rules that tie one table to another. A deliberate change of content
 * therefore needs the matching number or name changed here too. The table tests only read shared
 * data, while the fish name test swaps the process-wide text loader and must put it back. The last
 * test does the same kind of check for the first-time action keys.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Data/FirstTimeActionKeys.h"

namespace {

// Works for any container of pairs with a string first, and keeps the container's own iteration
// order, which the order tests depend on.
template <class M>
std::vector<std::string> Keys(const M& m) {
    std::vector<std::string> keys;
    for (const auto& row : m) keys.push_back(row.first);
    return keys;
}

// Searching backwards from position 0 can match only at the very start, so a prefix found later in
// the string does not count.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

TEST(ConfigTablesTest, RowCounts) {
    struct Case {
        const char* table;
        size_t actual;
        size_t expected;
    };
    // Skins are summed over all decoration rows, because one decoration can be sold in several
    // skins.
    size_t skins = 0;
    for (const auto& row : Config::DecorationAttributesDict()) skins += row.second.SkinPrices.size();
    // Some totals follow from others. Fish types are 12 species x 8 colours x 3 markings = 288,
    // plus 31 unique fish, 319 in all. Fish locations have no marking, so 12 x 8 + 31 = 127.
    // Species rows are 12 + 31 = 43.
    const Case cases[] = {
        {"species", Config::FishAttributesDict().size(), 43},
        {"fishing parameters", Config::FishingParametersDict().size(), 43},
        {"colours", Config::colors().size(), 8},
        {"markings", Config::FishMarkingsDict().size(), 12},
        {"fish types", Config::AllFishTypes().size(), 12 * 8 * 3 + 31},
        {"fish locations", Config::FishLocations().size(), 127},
        {"decorations", Config::DecorationAttributesDict().size(), 69},
        {"decoration skins", skins, 163},
        {"background prices", Config::BackgroundPricesDict().size(), 6},
        {"initial backgrounds", Config::BackgroundsInitDict().size(), 6},
        {"rod components", Config::RodComponentDict().size(), 25},
        {"rod prerequisites", Config::RodComponentPrerequisites().size(), 4},
        {"locations", Config::LocationsDict().size(), 5},
        {"mine intervals", Config::LocationMineSpawnDict().size(), 5},
        {"faces", Config::FaceCustomizationDict().size(), 4},
        {"heads", Config::HeadCustomizationDict().size(), 27},
        {"tops", Config::TopCustomizationDict().size(), 17},
        {"boats", Config::BoatCustomizationDict().size(), 1},
        {"achievements", Config::AchievementsDict().size(), 39},
    };
    // Expectations rather than assertions, so one run reports each table that is off, by its
    // label.
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.table;
}

// Splits the totals of the row count test into groups, so that one row gained and another lost in
// a different group does not go unnoticed.
TEST(ConfigTablesTest, CountsWithinTables) {
    std::map<std::string, int> categories;
    for (const auto& row : Config::DecorationAttributesDict()) categories[row.second.Category]++;
    // Comparing whole maps also fails on a category that is not listed. The three add up to the 69
    // decorations.
    EXPECT_EQ(categories, (std::map<std::string, int>{{"DecsCoins", 38}, {"DecsPearls", 29}, {"Shadows", 2}}));

    std::map<Config::RodComponent::Type, int> rodTypes;
    for (const auto& row : Config::RodComponentDict()) rodTypes[row.second.type]++;
    // 8 + 9 + 8 makes the 25 rod components.
    EXPECT_EQ(rodTypes[Config::RodComponent::Type::Grip], 8);
    EXPECT_EQ(rodTypes[Config::RodComponent::Type::Blank], 9);
    EXPECT_EQ(rodTypes[Config::RodComponent::Type::Tackle], 8);

    int counted = 0;
    // Adds one for each achievement with an amount to reach; the other 34 of the 39 are complex.
    for (const auto& row : Config::AchievementsDict()) counted += row.second.IsComplexAchievement ? 0 : 1;
    EXPECT_EQ(counted, 5);

    std::map<std::string, int> perLocation;
    for (const auto& row : Config::FishLocations()) {
        // Must stop the test here, as the next line reads the first location and an empty list has
        // none.
        ASSERT_EQ(row.second.size(), 1u) << row.first;
        perLocation[row.second[0]]++;
    }
    // The five numbers add up to 127, one location for each row.
    EXPECT_EQ(perLocation, (std::map<std::string, int>{{"river", 24}, {"lake", 20}, {"coast", 27}, {"ocean", 30}, {"jungle", 26}}));

    int unique = 0;
    for (const auto& row : Config::FishAttributesDict()) unique += StartsWith(row.first, "Unique") ? 1 : 0;
    EXPECT_EQ(unique, 31);
}

// These tables must iterate in the order they were written, not sorted by key, so moving a row
// fails even when its contents stay the same.
TEST(ConfigTablesTest, InsertionOrderIsTheListedOrder) {
    std::vector<std::string> species = Keys(Config::FishAttributesDict());
    // The twelve regular species come first and the unique fish start at index 12.
    EXPECT_EQ(std::vector<std::string>(species.begin(), species.begin() + 13),
              (std::vector<std::string>{"Goldfish", "Guppy", "Shrimp", "Discus", "Clownfish", "Jelly", "Angel", "Herring",
                                        "Carp", "Octopus", "Koi", "Arapaima", "UniqueNautilus"}));
    EXPECT_EQ(species.back(), "UniquePomfret");
    // The markings table lists the same twelve species in the same order, so a regular species has
    // to be added to both.
    EXPECT_EQ(Keys(Config::FishMarkingsDict()), std::vector<std::string>(species.begin(), species.begin() + 12));

    EXPECT_EQ(Keys(Config::LocationsDict()), (std::vector<std::string>{"river", "lake", "coast", "ocean", "jungle"}));
    EXPECT_EQ(Keys(Config::BackgroundPricesDict()),
              (std::vector<std::string>{"Seabed", "Basic", "Ship", "ShipNight", "Pillars", "Aquascape"}));
    // The same six names as in the price table, but Ship comes before Basic here; the two orders
    // are separate and neither may be taken from the other.
    EXPECT_EQ(Keys(Config::BackgroundsInitDict()),
              (std::vector<std::string>{"Seabed", "Ship", "Basic", "ShipNight", "Pillars", "Aquascape"}));
    EXPECT_EQ(Keys(Config::DecorationAttributesDict().at("AnemoneSmPearls").SkinPrices),
              (std::vector<std::string>{"Green", "Orange", "Yellow", "Blue", "Pink", "Brown", "Red"}));

    std::vector<std::string> decorations = Keys(Config::DecorationAttributesDict());
    EXPECT_EQ(decorations.front(), "KelpSm");
    EXPECT_EQ(decorations[8], "AnemoneSmPearls");
    EXPECT_EQ(decorations.back(), "SubmarinePearls");

    std::vector<std::string> rods = Keys(Config::RodComponentDict());
    EXPECT_EQ(rods.front(), "Makeshift Grip");
    // With 8 grips at 0 to 7 and 9 blanks at 8 to 16, index 8 is the first blank and index 17 the
    // first tackle.
    EXPECT_EQ(rods[8], "Makeshift Blank");
    EXPECT_EQ(rods[17], "Basic Tackle");
    EXPECT_EQ(rods.back(), "Crude Tackle");

    std::vector<std::string> achievements = Keys(Config::AchievementsDict());
    EXPECT_EQ(achievements.front(), "CATCH_5_FISH");
    EXPECT_EQ(achievements[18], "LINEMAN");
    EXPECT_EQ(achievements.back(), "HERRING_HERO");

    EXPECT_EQ(Keys(Config::HeadCustomizationDict()).back(), "Mushroom");
    EXPECT_EQ(Keys(Config::TopCustomizationDict()).back(), "ChickenSuit");
    EXPECT_EQ(Keys(Config::FaceCustomizationDict()),
              (std::vector<std::string>{"ToneLight", "ToneMed", "ToneDark", "ToneAsiatic"}));
}

// Samples rows whose values differ from each other, so a constructor argument in the wrong place
// shows up.
TEST(ConfigTablesTest, SpeciesRowsFieldByField) {
    const auto& goldfish = Config::FishAttributesDict().at("Goldfish");
    // Float fields are compared with a small rounding tolerance, whole-number fields exactly.
    EXPECT_FLOAT_EQ(goldfish.moveSpeed, 0.2f);
    EXPECT_FLOAT_EQ(goldfish.animationSpeed, 1);
    EXPECT_EQ(goldfish.behaviorScriptNames, std::vector<std::string>{"ShoalingBehaviour"});
    EXPECT_EQ(goldfish.decisionSpeed, engine::Vector2(1, 4));
    EXPECT_EQ(goldfish.basePrice, 5);
    EXPECT_FLOAT_EQ(goldfish.catchChance, 1);
    EXPECT_EQ(goldfish.breedingTime, 1);
    EXPECT_EQ(goldfish.displayName, "Goldfish");

    const auto& puffer = Config::FishAttributesDict().at("UniquePufferfish");
    EXPECT_EQ(puffer.behaviorScriptNames, std::vector<std::string>{"PufferfishBehaviour"});
    EXPECT_EQ(puffer.basePrice, 1000);
    EXPECT_EQ(puffer.breedingTime, 1440);

    const auto& tadpole = Config::FishAttributesDict().at("UniqueTadpole");
    EXPECT_EQ(tadpole.decisionSpeed, engine::Vector2(1.5f, 3));
    EXPECT_FLOAT_EQ(tadpole.catchChance, 0);

    // The display name is stored text and cannot be built from the key: Discus gains a word, Jelly
    // becomes Jellyfish, and UniqueClownfish reads the same as the regular Clownfish.
    EXPECT_EQ(Config::FishAttributesDict().at("Discus").displayName, "Discus Fish");
    EXPECT_EQ(Config::FishAttributesDict().at("Jelly").displayName, "Jellyfish");
    EXPECT_EQ(Config::FishAttributesDict().at("Angel").displayName, "Angelfish");
    EXPECT_EQ(Config::FishAttributesDict().at("UniqueClownfish").displayName, "Clownfish");
    // Behaviour names need not match the species; the octopus shares the jellyfish's.
    EXPECT_EQ(Config::FishAttributesDict().at("Octopus").behaviorScriptNames, std::vector<std::string>{"JellyBehaviour"});

    const auto& arapaimaLine = Config::FishingParametersDict().at("Arapaima");
    EXPECT_FLOAT_EQ(arapaimaLine.frequency, 0.8f);
    EXPECT_FLOAT_EQ(arapaimaLine.amplitude, 1.575f);
}

TEST(ConfigTablesTest, BiteWeights) {
    // A weight of 0 keeps these unique fish off the line; the clue tests grant the dace, the
    // tadpole and the pomfret in the tank instead.
    const std::set<std::string> neverBite = {"UniqueParrotfish", "UniqueDace", "UniqueStripedbeakfish",
                                             "UniqueBitterling", "UniqueTadpole", "UniquePomfret"};
    for (const auto& [key, row] : Config::FishAttributesDict()) {
        // The default holds for regular fish and the later tests override it: Goldfish 1, Koi 0.1,
        // UniqueGar 0.01, UniqueDace 0.
        float expected = 1;
        if (key == "Koi" || key == "Arapaima") expected = 0.1f;
        if (StartsWith(key, "Unique")) expected = neverBite.count(key) ? 0 : 0.01f;
        EXPECT_FLOAT_EQ(row.catchChance, expected) << key;
        if (StartsWith(key, "Unique")) {
            EXPECT_EQ(row.basePrice, 1000) << key;
        }
    }
}

// Checks that the type list, the markings, the species and the locations agree on how their keys
// are built.
TEST(ConfigTablesTest, EveryFishTypeHasSpeciesRowAndOneLocation) {
    std::set<std::string> seen;
    for (const auto& type : Config::AllFishTypes()) {
        // Inserting reports false when the type is already in the set, which is how a duplicate is
        // found.
        EXPECT_TRUE(seen.insert(type).second) << "duplicate " << type;
    }
    EXPECT_TRUE(seen.count("GoldfishRedStriped"));
    EXPECT_TRUE(seen.count("CarpYellowBugeyed"));
    EXPECT_TRUE(seen.count("UniqueTurtleGreen"));
    // Markings belong to a species: Bugeyed is valid for the carp but not for the goldfish.
    EXPECT_FALSE(seen.count("GoldfishRedBugeyed"));
    for (const char* type : {"GoldfishRedStriped", "UniqueGar", "ArapaimaYellowPalebellied"}) {
        EXPECT_TRUE(Config::IsKnownFishType(type)) << type;
    }
    // Only a complete type in its exact letter case is known. A bare species, a known type with a
    // path added, an empty string and a lower-case spelling are all refused.
    for (const char* type : {"GoldfishRedBugeyed", "Goldfish", "UniqueGar/../../x", "", "goldfishredstriped"}) {
        EXPECT_FALSE(Config::IsKnownFishType(type)) << type;
    }

    // Every regular species x colour pair and every unique fish bites somewhere.
    for (const auto& [species, markings] : Config::FishMarkingsDict()) {
        // Three markings for each species is what makes the 12 x 8 x 3 part of the type count
        // hold.
        ASSERT_EQ(markings.size(), 3u) << species;
        for (const auto& colour : Config::colors()) {
            // Regular fish are placed by species and colour alone, so the three markings of a red
            // goldfish share the one row GoldfishRed.
            EXPECT_TRUE(Config::FishLocations().contains(species + colour)) << species << colour;
        }
    }
    for (const auto& [key, row] : Config::FishAttributesDict()) {
        if (StartsWith(key, "Unique")) {
            // A unique fish is placed under its full key and must have no markings row, otherwise
            // it would be combined with colours like a regular species.
            EXPECT_TRUE(Config::FishLocations().contains(key)) << key;
            EXPECT_FALSE(Config::FishMarkingsDict().contains(key)) << key;
        }
    }
    EXPECT_EQ(Config::FishLocations().at("ClownfishBlue"), std::vector<std::string>{"coast"});
    // The colour at the end belongs to the unique fish's own key here and is not split off.
    EXPECT_EQ(Config::FishLocations().at("UniqueTurtleGreen"), std::vector<std::string>{"ocean"});
    EXPECT_EQ(Config::FishLocations().at("OctopusYellow"), std::vector<std::string>{"coast"});
}

TEST(ConfigTablesTest, DecorationRowsFieldByField) {
    const auto& decs = Config::DecorationAttributesDict();
    const auto& easter = decs.at("EasterHeadPearls");
    EXPECT_EQ(easter.Category, "DecsPearls");
    // Skins keep their listed order too, so Sand must come before Rainbow.
    EXPECT_EQ(Keys(easter.SkinPrices), (std::vector<std::string>{"Sand", "Rainbow"}));
    EXPECT_EQ(easter.SkinPrices.at("Sand"), 300);
    EXPECT_EQ(easter.SkinPrices.at("Rainbow"), 400);

    const auto& sub = decs.at("SubmarinePearls");
    EXPECT_FLOAT_EQ(sub.animationSpeed, 6);
    EXPECT_EQ(sub.behaviorScriptNames, std::vector<std::string>{"SubmarineMove"});
    EXPECT_EQ(Keys(sub.SkinPrices), (std::vector<std::string>{"Yellow", "Red", "Pink", "Green", "Black"}));
    EXPECT_EQ(sub.SkinPrices.at("Black"), 250);

    EXPECT_EQ(decs.at("ClamSm").behaviorScriptNames, std::vector<std::string>{"InteractableDecoration"});
    EXPECT_EQ(decs.at("CrabMdPearls").behaviorScriptNames, std::vector<std::string>{"CrabMove"});
    EXPECT_FLOAT_EQ(decs.at("KelpMd").animationSpeed, 1.5f);
    EXPECT_EQ(decs.at("ShadowMd").Category, "Shadows");
    EXPECT_EQ(Keys(decs.at("SandpaleMd").SkinPrices), (std::vector<std::string>{"Flat", "Hilly"}));
    EXPECT_EQ(Keys(decs.at("SandSm").SkinPrices), (std::vector<std::string>{"Mound", "Lean"}));
    EXPECT_EQ(Keys(decs.at("TreasureChest").SkinPrices), std::vector<std::string>{"Normal"});
    EXPECT_EQ(decs.at("CompletionStar").SkinPrices.at("Purple"), 1000);

    // Only one row prices its skins differently.
    for (const auto& [key, row] : decs) {
        // The set folds equal prices together: Sand at 300 and Rainbow at 400 leave two, any other
        // row must leave one. A row without skins would leave none and fail as well.
        std::set<int> prices;
        for (const auto& skin : row.SkinPrices) prices.insert(skin.second);
        EXPECT_EQ(prices.size(), key == "EasterHeadPearls" ? 2u : 1u) << key;
    }

    EXPECT_EQ(Config::BackgroundPricesDict().at("Ship"), 200);
    EXPECT_EQ(Config::BackgroundPricesDict().at("Aquascape"), 12000);
    // The three rows cover both flags set, only the first set, and neither set.
    EXPECT_EQ(Config::BackgroundsInitDict().at("Ship"), Config::BackgroundData(true, true));
    EXPECT_EQ(Config::BackgroundsInitDict().at("Basic"), Config::BackgroundData(true, false));
    EXPECT_EQ(Config::BackgroundsInitDict().at("Pillars"), Config::BackgroundData(false, false));
}

TEST(ConfigTablesTest, RodLocationAndItemRowsFieldByField) {
    const auto& angel = Config::RodComponentDict().at("Angelfish Tackle");
    EXPECT_EQ(angel.type, Config::RodComponent::Type::Tackle);
    EXPECT_EQ(angel.description, "Higher chance to hook Angelfish");
    EXPECT_EQ(angel.cost, 4000);
    // The image name is the component's name without its space, under the folder of its kind.
    EXPECT_EQ(angel.imagePath, "Art/RodCustomization/Components/Tackles/AngelfishTackle");
    EXPECT_EQ(Config::RodComponentDict().at("Expert Grip").cost, 100000);
    EXPECT_EQ(Config::RodComponentDict().at("Sturdy Blank").imagePath, "Art/RodCustomization/Components/Blanks/SturdyBlank");
    EXPECT_EQ(Config::RodComponentPrerequisites().at("Expert Grip"), std::vector<std::string>{"Turbo Grip"});
    // A component without prerequisites still has a row, with an empty list.
    EXPECT_TRUE(Config::RodComponentPrerequisites().at("Pro Grip").empty());

    EXPECT_EQ(Config::LocationsDict().at("jungle"), 200000);
    EXPECT_FLOAT_EQ(Config::LocationMineSpawnDict().at("coast").MinInterval, 15);
    EXPECT_FLOAT_EQ(Config::LocationMineSpawnDict().at("coast").MaxInterval, 40);

    const auto& bob = Config::HeadCustomizationDict().at("HairBlondeBob");
    // The space at the end is part of the stored text, so trimming the table breaks this check.
    EXPECT_EQ(bob.Description, "Hair style ");
    EXPECT_EQ(bob.ImagePath, "Art/CharacterCustomization/Heads/HairBlondeBob");
    // Unlocked and purchased are separate flags: this item can be on offer while the player does
    // not own it yet.
    EXPECT_TRUE(bob.IsUnlocked);
    EXPECT_FALSE(bob.IsPurchased);
    EXPECT_FALSE(bob.IsPearls);
    EXPECT_EQ(bob.Price, 200);

    const auto& chicken = Config::TopCustomizationDict().at("ChickenSuit");
    EXPECT_TRUE(chicken.IsUnlocked);
    EXPECT_FALSE(chicken.IsPurchased);
    EXPECT_TRUE(chicken.IsPearls);
    EXPECT_EQ(chicken.Price, 500);
    // The path has a small c where the key has a capital one, so paths must be read from the row
    // and not put together from the key.
    EXPECT_EQ(Config::TopCustomizationDict().at("TrenchCoat").ImagePath, "Art/CharacterCustomization/Tops/Trenchcoat");
    EXPECT_EQ(Config::FaceCustomizationDict().at("ToneMed").ImagePath, "Art/CharacterCustomization/Faces/ToneMed");
    const auto& boat = Config::BoatCustomizationDict().at("BasicBoat");
    EXPECT_EQ(boat.Description, "Basic boat");
    EXPECT_EQ(boat.ImagePath, "Art/CharacterCustomization/Boats/BasicBoat");
    // Unlike the two items above, the basic boat is marked as purchased from the start.
    EXPECT_TRUE(boat.IsPurchased);
}

TEST(ConfigTablesTest, AchievementRowsFieldByField) {
    // The id and the displayed name are separate strings and differ in spelling; code that looks
    // up an achievement must use the id exactly as written.
    const auto& ink = Config::AchievementsDict().at("INK-REDIBLE_FEAT");
    EXPECT_EQ(ink.Name, "Ink-credible Feat");
    EXPECT_EQ(ink.Description, "Catch an octopus with a perfect score");
    EXPECT_EQ(ink.Type, "COMPLEX");
    EXPECT_TRUE(ink.IsComplexAchievement);
    EXPECT_EQ(Config::AchievementsDict().at("SMALL_FRY_BIG_WINS").Name, "Small Fry, Big Win");

    const auto& lineman = Config::AchievementsDict().at("LINEMAN");
    // A counted achievement names the statistic it follows in Type and the goal in RequiredAmount,
    // here 1000 fish hooked.
    EXPECT_EQ(lineman.RequiredAmount, 1000);
    EXPECT_EQ(lineman.Type, "FISH_HOOKED");
    EXPECT_FALSE(lineman.IsComplexAchievement);
    EXPECT_EQ(Config::AchievementsDict().at("FISH_TAPPER").Type, "FISH_TAPPER");
    EXPECT_EQ(Config::AchievementsDict().at("REEF_BARON").Description, "Amass 100,000 coins");
    EXPECT_FALSE(Config::AchievementsDict().contains("AQUATIC_MOGUL"));
}

// Carriage return and line feed each end a name, and empty pieces are dropped, so "\r\n" does not
// leave a blank name between its two characters. Spaces inside a line are kept, as in " Sir Swims
// ".
TEST(ConfigTablesTest, FishNamesSplitAtEveryLineEnd) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"Bubbles\r\nFinley\r\n", {"Bubbles", "Finley"}},
        {"A\n\n\nB", {"A", "B"}},
        {"\r\rC\r", {"C"}},
        {" Sir Swims \nX", {" Sir Swims ", "X"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Config::ParseFishNames(c.text), c.names) << c.text;
}

// Setting the loader does not change the names by itself; each stage calls LoadFishNames before
// looking. The stages go from a found resource to a missing one and then to one without names.
TEST(ConfigTablesTest, FishNamesFromResourceOrBuiltIn) {
    // Keeps the expected load errors out of the test output; switched back on the last line.
    engine::Log::SetQuiet(true);
    Config::SetTextResourceLoader([](const std::string& path) -> std::optional<std::string> {
        // Answers to this one path only, so asking for any other would lose Nemo and Dory and
        // fail.
        if (path == "Data/FishNames") return "Nemo\r\nDory\r\n";
        return std::nullopt;
    });
    Config::LoadFishNames();
    EXPECT_EQ(Config::fishNames(), (std::vector<std::string>{"Nemo", "Dory"}));

    {
        // The capture lives only in this block, around the load that must log the error.
        engine::LogCapture log;
        Config::SetTextResourceLoader([](const std::string&) -> std::optional<std::string> { return std::nullopt; });
        Config::LoadFishNames();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to load fish names from Data/FishNames"));
        // The built-in names replace the earlier ones, so nothing of Nemo and Dory is left over.
        EXPECT_EQ(Config::fishNames(), (std::vector<std::string>{"Bubbles", "Finley", "Splash"}));
    }
    // A resource with no names at all still leaves names to draw from.
    Config::SetTextResourceLoader([](const std::string&) -> std::optional<std::string> { return std::string("\r\n"); });
    Config::LoadFishNames();
    EXPECT_EQ(Config::fishNames().size(), 3u);
    // The loader is shared by the whole process and would otherwise stay in place for later tests.
    // The checks above do not stop the test on failure, so this line is still reached.
    Config::SetTextResourceLoader(nullptr);
    engine::Log::SetQuiet(false);
}

}  // namespace

namespace {

TEST(FirstTimeActionKeysTest, FortyFiveKeysEachNamedAfterItself) {
    const auto& keys = FirstTimeActionKeys::All();
    // Stops before index 43 is read from a list that is too short.
    ASSERT_EQ(keys.size(), 45u);
    EXPECT_EQ(keys.front(), "FirstTimeFishing");
    EXPECT_EQ(keys[43], FirstTimeActionKeys::FinalHint);
    EXPECT_EQ(keys.back(), "FirstTimeEndCredits");
    // The constant is a C string, so its characters are compared rather than its address.
    EXPECT_STREQ(FirstTimeActionKeys::FirstTimeMine2, "FirstTimeMine2");
    // A set drops repeats, so equal sizes mean that no two keys share the same text.
    std::set<std::string> distinct(keys.begin(), keys.end());
    EXPECT_EQ(distinct.size(), keys.size());
    for (const auto& k : keys) {
        // FinalHint, second from the end, is the one key without the common prefix; a new key
        // needs the prefix or an exception here.
        if (k != "FinalHint") {
            EXPECT_EQ(k.rfind("FirstTime", 0), 0u) << k;
        }
    }
}

}  // namespace
