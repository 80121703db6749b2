// Choosing the catch over the real content tables: the secret and special rules in their order,
// the location filter, the weight table and the distribution of seeded draws.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/render/Texture.h"
#include "game/Core/Data/Config.h"
#include "game/Fishing/CatchSelector.h"
#include "game/Utils/Helpers/Utility.h"

namespace {

using SpritePtr = CatchSelector::SpritePtr;
using SpriteList = CatchSelector::SpriteList;

// All sprites share one 1x1 texture made on the first call, so tests tell them apart by name or
// pointer.
SpritePtr Named(const std::string& name) {
    static auto texture = engine::Texture::Create(1, 1);
    SpritePtr s = engine::Sprite::Create(texture);
    s->set_name(name);
    return s;
}

// Four swim frames of every fish type, as the asset cache hands them out.
const SpriteList& AllFishSprites() {
    static const SpriteList sprites = [] {
        SpriteList out;
        for (const auto& type : Config::AllFishTypes()) {
            // Each type gives four names, such as UniqueGar_0 to UniqueGar_3. Offering the later
            // frames shows that a catch still comes back as frame 0.
            for (int frame = 0; frame < 4; ++frame) out.push_back(Named(type + "_" + std::to_string(frame)));
        }
        return out;
    }();
    return sprites;
}

// With a start position of 0, rfind can match at the front alone, so this drops the names that
// begin with the prefix: "Goldfish" takes out the regular goldfish in all colours, a full Unique
// name the four frames of one type. A prefix that matches nothing returns the full list.
SpriteList Without(std::string_view prefix) {
    SpriteList out;
    for (const auto& s : AllFishSprites()) {
        if (s->name().rfind(prefix, 0) != 0) out.push_back(s);
    }
    return out;
}

// The order matters to the bottle test, which leaves out the last entry, UniquePomfret, to get an
// angler who lacks just one of the five.
const std::vector<std::string> kBottleFish = {"UniqueDace", "UniqueStripedbeakfish", "UniqueBitterling",
                                              "UniqueTadpole", "UniquePomfret"};

CatchSelector::Angler At(const std::string& location, std::set<std::string> owned = {}) {
    CatchSelector::Angler a;
    a.currentLocationName = location;
    a.topName = "BasicTop";
    a.headName = "BasicHead";
    a.tackleName = "Basic Tackle";
    // The set is captured by value because the parameter is gone once this function returns, while
    // isOwned is still needed after that.
    a.isOwned = [owned](const std::string& type) { return owned.count(type) != 0; };
    a.bottleFish = kBottleFish;
    return a;
}

// Gives the key that the weight table uses as fishType: the frame number is removed, then the name
// is cut down to its species, so goldfish of all colours count together while a Unique name stays
// a type of its own.
std::string TypeOf(const SpritePtr& s) { return Utility::GetFishType(Utility::RemoveNumbers(s->name())); }

// The cases fix the edges of the filter: the location is compared with its case, so "River" is
// refused; a species without a colour, "Goldfish_0", is not matched; and an unknown or empty name
// lives nowhere instead of failing.
TEST(CatchSelectorTest, LocationFilterReadsTheColourOrTheWholeRareType) {
    struct Case {
        const char* sprite;
        const char* location;
        bool lives;
    } cases[] = {
        {"UniqueGar_0", "river", true},      {"UniqueGar_3", "lake", false},
        {"UniqueGar_0", "River", false},     {"UniqueSunfish_0", "ocean", true},
        {"UniqueDace_0", "river", true},     {"NoSuchFish_0", "river", false},
        {"", "river", false},                {"Goldfish_0", "river", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CatchSelector::IsFishValidForLocation(c.sprite, c.location), c.lives) << c.sprite << " @ " << c.location;
    }
    // Every regular type lives exactly where its colour key says, whatever its markings.
    for (const auto& type : Config::AllFishTypes()) {
        // A Unique type is looked up by its full name, a regular one by the shorter key from
        // ProcessPascalCase, so types that differ just in their markings share one entry.
        std::string key = type.rfind("Unique", 0) == 0 ? type : Utility::ProcessPascalCase(type, false);
        const auto* places = Config::FishLocations().get(key);
        // The loop below reads through this pointer, so a type without a location entry has to
        // stop the test here.
        ASSERT_NE(places, nullptr) << type;
        for (const char* loc : {"river", "lake", "coast", "ocean", "jungle"}) {
            bool expected = std::find(places->begin(), places->end(), loc) != places->end();
            EXPECT_EQ(CatchSelector::IsFishValidForLocation(type + "_0", loc), expected) << type << " @ " << loc;
        }
    }
}

// Each row gives the rod multipliers, the number of entries, the sum of the weights and a few
// single weights. At the coast the unique multiplier of 1.5 turns a weight of 0.01 into 0.015 for
// UniqueSmelt, while UniquePomfret stays at 0, since a factor cannot raise a zero. Weightless
// species still count as entries.
TEST(CatchSelectorTest, WeightTableHoldsEachSpeciesOnceWithTheRodFactors) {
    struct Case {
        const char* location;
        float unique, jelly, angel;
        size_t entries;
        float total;
        std::map<std::string, float> some;
    } cases[] = {
        {"river", 1, 1, 1, 9, 3.04f, {{"Goldfish", 1}, {"Carp", 1}, {"UniqueGar", 0.01f}, {"UniqueDace", 0}}},
        {"lake", 1, 1, 1, 9, 3.15f, {{"Koi", 0.1f}, {"UniquePerch", 0.01f}}},
        {"coast", 1.5f, 2, 2, 11, 7.045f, {{"Jelly", 2}, {"UniqueSmelt", 0.015f}, {"UniquePomfret", 0}}},
        {"ocean", 1, 2, 2, 12, 7.07f, {{"Jelly", 2}, {"Angel", 2}, {"Octopus", 1}}},
        {"jungle", 1, 1, 2, 12, 3.26f, {{"Angel", 2}, {"Arapaima", 0.1f}, {"UniqueParrotfish", 0}}},
    };
    for (const auto& c : cases) {
        CatchSelector selector;
        selector.UniqueFishMultiplier = c.unique;
        selector.JellyCatchMultiplier = c.jelly;
        selector.AngelfishCatchMultiplier = c.angel;
        SpriteList valid;
        // The filter runs on first frames, so the list holds one sprite per variant living here.
        // Several variants can belong to one species, and BuildWeightTable has to fold them into
        // one entry.
        for (const auto& s : CatchSelector::FirstFrames(AllFishSprites())) {
            if (CatchSelector::IsFishValidForLocation(s->name(), c.location)) valid.push_back(s);
        }
        auto table = selector.BuildWeightTable(valid);
        EXPECT_EQ(table.size(), c.entries) << c.location;
        float total = 0;
        std::set<std::string> types;
        for (const auto& e : table) {
            total += e.weight;
            types.insert(e.fishType);
        }
        EXPECT_EQ(types.size(), table.size()) << c.location;
        EXPECT_NEAR(total, c.total, 1e-4f) << c.location;
        for (const auto& [type, weight] : c.some) {
            auto it = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.fishType == type; });
            ASSERT_NE(it, table.end()) << type;
            EXPECT_FLOAT_EQ(it->weight, weight) << type;
        }
    }
}

// The counts are compared with the weight table twice: species against species, then colour
// against colour within a species. The generator is seeded anew for each location, so a row gives
// the same draws whatever rows stand before it.
TEST(CatchSelectorTest, TenThousandSeededDrawsFollowTheWeights) {
    struct Case {
        const char* location;
        float unique, jelly, angel;
    } cases[] = {{"river", 1, 1, 1}, {"lake", 1.5f, 1, 1}, {"coast", 1, 2, 1}, {"ocean", 1, 1, 2}, {"jungle", 1, 1, 2}};
    constexpr int kDraws = 10000;
    for (const auto& c : cases) {
        CatchSelector selector;
        selector.UniqueFishMultiplier = c.unique;
        selector.JellyCatchMultiplier = c.jelly;
        selector.AngelfishCatchMultiplier = c.angel;
        selector.messageInBottleChance = 0;
        std::mt19937 rng(20261230u);
        std::map<std::string, int> byType;
        std::map<std::string, int> byColour;  // regular species only
        for (int i = 0; i < kDraws; ++i) {
            SpritePtr s = selector.SelectFishWithProbability(AllFishSprites(), At(c.location), nullptr, rng);
            ASSERT_TRUE(s);
            ASSERT_TRUE(CatchSelector::IsFishValidForLocation(s->name(), c.location)) << s->name();
            ASSERT_EQ(s->name().substr(s->name().size() - 2), "_0");
            ++byType[TypeOf(s)];
            if (TypeOf(s).rfind("Unique", 0) != 0) ++byColour[Utility::ProcessPascalCase(Utility::RemoveNumbers(s->name()), false)];
        }
        SpriteList valid;
        for (const auto& s : CatchSelector::FirstFrames(AllFishSprites())) {
            if (CatchSelector::IsFishValidForLocation(s->name(), c.location)) valid.push_back(s);
        }
        auto table = selector.BuildWeightTable(valid);
        float total = 0;
        for (const auto& e : table) total += e.weight;
        for (const auto& e : table) {
            double p = e.weight / total;
            double expected = kDraws * p;
            // The count of a species over independent draws is binomial. Goldfish in the river has
            // p = 1 / 3.04 = 0.329, so about 3290 catches are expected with a sigma of 47, and the
            // check allows about 212 either way. For UniqueGar p is 0.0033: 33 expected, sigma
            // 5.7, about 27 allowed.
            double sigma = std::sqrt(kDraws * p * (1 - p));
            int seen = byType.count(e.fishType) ? byType[e.fishType] : 0;
            if (e.weight == 0) {
                EXPECT_EQ(seen, 0) << c.location << " " << e.fishType;
            } else {
                EXPECT_NEAR(seen, expected, 4.5 * sigma + 1) << c.location << " " << e.fishType;
            }
        }
        // Within a species every variant living here is equally likely, so colours share by variant count.
        std::map<std::string, int> variantsOfColour;
        std::map<std::string, int> variantsOfSpecies;
        for (const auto& s : valid) {
            std::string type = TypeOf(s);
            if (type.rfind("Unique", 0) == 0) continue;
            ++variantsOfColour[Utility::ProcessPascalCase(Utility::RemoveNumbers(s->name()), false)];
            ++variantsOfSpecies[type];
        }
        for (const auto& [colour, n] : variantsOfColour) {
            std::string species = Utility::GetFishType(colour);
            int caught = byType[species];
            // The trials here are the catches of this species, not all the draws. If 2 of 4
            // variants share a colour and the species was caught 3290 times, p is 0.5, 1645 are
            // expected, sigma is 28.7 and the margin 130. With a single colour p is 1 and sigma 0,
            // so the counts must agree within 1.
            double p = double(n) / variantsOfSpecies[species];
            double sigma = std::sqrt(caught * p * (1 - p));
            EXPECT_NEAR(byColour[colour], caught * p, 4.5 * sigma + 1) << c.location << " " << colour;
        }
    }
}

// Rows that meet several conditions at once fix the order: costume before beginner and parrot, the
// lake wait before beginner, beginner before the parrot. A rule that is not reached leaves its
// flag set, which is why parrotAfter is true in two rows. The costume rule takes "Coast" with a
// capital, though the location filter is strict about case.
TEST(CatchSelectorTest, SecretAndSpecialRulesComeInTheirOrder) {
    struct Case {
        const char* name;
        const char* location;
        bool nunOutfit, shinyTackle, beginner, waitedAtLake, parrotArmed;
        std::set<std::string> owned;
        const char* expectedPrefix;  // "" = an ordinary catch of the location
        bool waitedAfter, parrotAfter;
    } cases[] = {
        {"costume at the coast", "coast", true, true, false, false, false, {}, "UniqueStripedbeakfish", false, false},
        {"costume beats beginner and parrot", "Coast", true, true, true, false, true, {}, "UniqueStripedbeakfish", false, true},
        {"costume without the tackle", "coast", true, false, false, false, false, {}, "", false, false},
        {"costume once owned", "coast", true, true, false, false, false, {"UniqueStripedbeakfish"}, "", false, false},
        {"costume elsewhere", "ocean", true, true, false, false, false, {}, "", false, false},
        {"patience at the lake", "lake", false, false, true, true, false, {}, "UniqueBitterling", false, false},
        {"patience once owned", "lake", false, false, false, true, false, {"UniqueBitterling"}, "", true, false},
        {"patience elsewhere", "river", false, false, false, true, false, {}, "", true, false},
        {"beginner at the ocean", "ocean", false, false, true, false, false, {}, "Goldfish", false, false},
        {"beginner before the parrot", "jungle", false, false, true, false, true, {}, "Goldfish", false, true},
        {"parrot in the jungle", "jungle", false, false, false, false, true, {}, "UniqueParrotfish", false, false},
        {"parrot even when owned", "river", false, false, false, false, true, {"UniqueParrotfish"}, "UniqueParrotfish", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CatchSelector selector;
        selector.messageInBottleChance = 0;
        selector.hasWaitedAtLake = c.waitedAtLake;
        selector.parrotEasterEggActive = c.parrotArmed;
        // The count starts above 0 in both cases, so the reset to 0 checked at the end is a real
        // change.
        selector.parrotClickCount = c.parrotArmed ? 5 : 2;
        auto angler = At(c.location, c.owned);
        if (c.nunOutfit) {
            angler.topName = "NunRobe";
            angler.headName = "NunHood";
        }
        if (c.shinyTackle) angler.tackleName = "Shiny Tackle";
        angler.isBeginnerMode = c.beginner;
        std::mt19937 rng(7);
        SpritePtr s = selector.SelectFishWithProbability(AllFishSprites(), angler, nullptr, rng);
        ASSERT_TRUE(s);
        std::string name = s->name();
        if (*c.expectedPrefix) {
            EXPECT_EQ(name.rfind(c.expectedPrefix, 0), 0u) << name;
        } else {
            // The location check alone would pass a secret fish that lives here, so both secret
            // types are ruled out by name as well.
            EXPECT_TRUE(CatchSelector::IsFishValidForLocation(name, c.location)) << name;
            EXPECT_NE(name.rfind("UniqueStripedbeakfish", 0), 0u);
            EXPECT_NE(name.rfind("UniqueBitterling", 0), 0u);
        }
        EXPECT_EQ(selector.hasWaitedAtLake, c.waitedAfter);
        EXPECT_EQ(selector.parrotEasterEggActive, c.parrotAfter);
        if (c.parrotArmed && !c.parrotAfter) {
            EXPECT_EQ(selector.parrotClickCount, 0);
        }
    }
}

TEST(CatchSelectorTest, BeginnerGetsEveryGoldfishColourWhereverTheyLive) {
    CatchSelector selector;
    selector.messageInBottleChance = 0;
    auto angler = At("jungle");
    angler.isBeginnerMode = true;
    std::mt19937 rng(11);
    std::set<std::string> colours;
    for (int i = 0; i < 2000; ++i) {
        SpritePtr s = selector.SelectFishWithProbability(AllFishSprites(), angler, nullptr, rng);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->name().rfind("Goldfish", 0), 0u) << s->name();
        colours.insert(Utility::ProcessPascalCase(Utility::RemoveNumbers(s->name()), false));
    }
    std::set<std::string> expected;
    // The expected colours come from the location table and not from a list in the test, so a new
    // Goldfish key there also needs a fish type that can be drawn.
    for (const auto& [key, places] : Config::FishLocations()) {
        if (key.rfind("Goldfish", 0) == 0) expected.insert(key);
    }
    EXPECT_EQ(colours, expected);  // river-only and lake-only colours alike
}

TEST(CatchSelectorTest, BottleComesOnlyWhileARiddleFishIsMissing) {
    auto bottle = Named("MessageInBottle");
    CatchSelector selector;
    selector.messageInBottleChance = 2;  // every roll is below it
    std::mt19937 rng(3);
    EXPECT_EQ(selector.SelectFishWithProbability(AllFishSprites(), At("river"), bottle, rng), bottle);

    std::set<std::string> four(kBottleFish.begin(), kBottleFish.end() - 1);
    EXPECT_EQ(selector.SelectFishWithProbability(AllFishSprites(), At("river", four), bottle, rng), bottle);

    // With all five owned the bottle stays away even at a chance no roll can miss, so ownership
    // closes the rule whatever the roll.
    std::set<std::string> all(kBottleFish.begin(), kBottleFish.end());
    for (int i = 0; i < 200; ++i) {
        SpritePtr s = selector.SelectFishWithProbability(AllFishSprites(), At("river", all), bottle, rng);
        ASSERT_NE(s, bottle);
        ASSERT_TRUE(CatchSelector::IsFishValidForLocation(s->name(), "river"));
    }

    // The default chance brings a bottle about once in two hundred hooks.
    CatchSelector plain;
    int bottles = 0;
    for (int i = 0; i < 10000; ++i) bottles += plain.SelectFishWithProbability(AllFishSprites(), At("lake"), bottle, rng) == bottle;
    // A chance of 1 in 200 over 10000 draws gives 50 expected, and for so rare an event sigma is
    // close to sqrt(50) = 7.07. The margin is 32.8, so counts from 18 to 82 pass.
    EXPECT_NEAR(bottles, 50, 4.5 * std::sqrt(50.0) + 1);
}

// A rule whose sprite is not there must hand over to the next one instead of returning null. The
// blocks share one generator, so an extra draw in one changes the draws after it.
TEST(CatchSelectorTest, MissingArtGivesWayToTheNextRule) {
    std::mt19937 rng(5);
    {
        SCOPED_TRACE("no bottle sprite: the draw");
        CatchSelector selector;
        selector.messageInBottleChance = 2;
        SpritePtr s = selector.SelectFishWithProbability(AllFishSprites(), At("coast"), nullptr, rng);
        ASSERT_TRUE(s);
        EXPECT_TRUE(CatchSelector::IsFishValidForLocation(s->name(), "coast"));
    }
    {
        SCOPED_TRACE("beginner without goldfish art: the draw");
        CatchSelector selector;
        selector.messageInBottleChance = 0;
        auto angler = At("ocean");
        angler.isBeginnerMode = true;
        SpritePtr s = selector.SelectFishWithProbability(Without("Goldfish"), angler, nullptr, rng);
        ASSERT_TRUE(s);
        EXPECT_TRUE(CatchSelector::IsFishValidForLocation(s->name(), "ocean"));
    }
    struct SecretCase {
        const char* missing;
        const char* location;
    } secrets[] = {{"UniqueStripedbeakfish", "coast"}, {"UniqueBitterling", "lake"}, {"UniqueParrotfish", "jungle"}};
    for (const auto& c : secrets) {
        SCOPED_TRACE(c.missing);
        CatchSelector selector;
        selector.messageInBottleChance = 0;
        // Each flag is raised just at its own location and the costume counts at the coast alone,
        // so one secret rule applies per round.
        selector.hasWaitedAtLake = std::string(c.location) == "lake";
        selector.parrotEasterEggActive = std::string(c.location) == "jungle";
        auto angler = At(c.location);
        angler.topName = "NunRobe";
        angler.headName = "NunHood";
        angler.tackleName = "Shiny Tackle";
        SpritePtr s = selector.SelectFishWithProbability(Without(c.missing), angler, nullptr, rng);
        ASSERT_TRUE(s);
        EXPECT_TRUE(CatchSelector::IsFishValidForLocation(s->name(), c.location)) << s->name();
        // A rule that fires without its art still uses up its flag, unlike the lake wait of an
        // angler who already owns UniqueBitterling, where the flag stays set.
        EXPECT_FALSE(selector.hasWaitedAtLake);
        EXPECT_FALSE(selector.parrotEasterEggActive);
    }
}

// Null is the answer when there is nothing to choose from, and callers have to be ready for it.
TEST(CatchSelectorTest, NothingBitesWhereNoFishLives) {
    CatchSelector selector;
    selector.messageInBottleChance = 0;
    std::mt19937 rng(9);
    EXPECT_EQ(selector.SelectFishWithProbability(AllFishSprites(), At("desert"), nullptr, rng), nullptr);
    EXPECT_EQ(selector.SelectFishWithProbability({}, At("river"), nullptr, rng), nullptr);
    // Only later frames: no first frame, nothing to put on the line.
    EXPECT_EQ(selector.SelectFishWithProbability({Named("GoldfishOrangePlain_1")}, At("river"), nullptr, rng), nullptr);
}

TEST(CatchSelectorTest, WeightlessFishWinOnlyAZeroDrawAtTheHead) {
    CatchSelector selector;
    selector.messageInBottleChance = 0;
    std::mt19937 rng(13);
    SpriteList secretsOnly = {Named("UniqueDace_0"), Named("UniqueTadpole_0")};
    for (int i = 0; i < 20; ++i) {
        SpritePtr s = selector.SelectFishWithProbability(secretsOnly, At("river"), nullptr, rng);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->name(), "UniqueDace_0");  // the total is 0, so r is 0 and the first entry wins
    }
    // Behind a weighted entry they never win.
    SpriteList behind = {Named("UniqueGar_0"), Named("UniqueDace_0")};
    // UniqueGar weighs 0.01 and UniqueDace 0, so the first entry covers the whole total and no
    // draw reaches past it.
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(selector.SelectFishWithProbability(behind, At("river"), nullptr, rng)->name(), "UniqueGar_0");
    }
}

}  // namespace

namespace {

TEST(CatchSelectorTest, OneSelectorFollowsANewLocationAndANewSpriteList) {
    CatchSelector selector;
    selector.messageInBottleChance = 0;
    std::mt19937 rng(17);
    // The river comes twice with the ocean between, so a result kept from an earlier call would
    // show up as a fish of the wrong place.
    for (const char* loc : {"river", "ocean", "river", "jungle"}) {
        for (int i = 0; i < 50; ++i) {
            SpritePtr s = selector.SelectFishWithProbability(AllFishSprites(), At(loc), nullptr, rng);
            ASSERT_TRUE(s);
            ASSERT_TRUE(CatchSelector::IsFishValidForLocation(s->name(), loc)) << s->name() << " @ " << loc;
        }
    }
    SpriteList onlyGar = {Named("UniqueGar_0")};
    EXPECT_EQ(selector.SelectFishWithProbability(onlyGar, At("river"), nullptr, rng), onlyGar[0]);
    EXPECT_EQ(selector.SelectFishWithProbability({}, At("river"), nullptr, rng), nullptr);
}

}  // namespace
