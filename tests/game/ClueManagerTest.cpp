// The tank clues in the real tank scene: each grants its rare fish into the tank on show when the
// tank is built or changes, once for good; and the bottle riddles.
#include <gtest/gtest.h>

#include <random>

#include "game/Breeding/ClueManager.h"
#include "tests/game/TankTestWorld.h"

namespace {

// The helpers read the player's owned fish afresh on each call, so a count taken after a check or
// a sale shows the current state.
class ClueManagerTest : public tanktest::TankFixture {
protected:
    // Counts the type over all owned fish without looking at the tank, so a fish granted into the
    // wrong tank still counts here.
    int Count(const std::string& type) {
        int n = 0;
        for (const auto& [uid, fish] : player->OwnedFish) n += fish.Type == type ? 1 : 0;
        return n;
    }
    // Gives the first match, or an empty string when the type is not owned, so callers make sure
    // of the count first.
    std::string UidOf(const std::string& type) {
        for (const auto& [uid, fish] : player->OwnedFish)
            if (fish.Type == type) return uid;
        return {};
    }
    // The uid must belong to an owned fish, such as the one AddFish has just returned, because the
    // result is written through at once.
    void Named(const std::string& uid, const std::string& name) { player->OwnedFish.get(uid)->Name = name; }
    ClueManager& Clues() { return *ClueManager::Instance(); }

    // Granted once: into tank 0, swimming, owned; a check again (or after the fish is sold) gives none.
    void ExpectGrantedOnce(const std::string& type) {
        // A failed assertion leaves only this helper, before the lines below look up a fish that
        // is not there.
        ASSERT_EQ(Count(type), 1) << type;
        // Kept as a copy, since the uid is still needed to remove the fish from the map it came
        // from.
        const std::string uid = UidOf(type);
        EXPECT_EQ(player->OwnedFish.get(uid)->TankNumber, 0);
        EXPECT_NE(FishObject(uid), nullptr) << "placed in the tank at once";
        EXPECT_EQ(player->GetFishCollectionState(type), Config::FishCollectionState::Owned);
        Clues().CheckClues();
        EXPECT_EQ(Count(type), 1);
        player->RemoveFish(uid);
        Clues().CheckClues();
        EXPECT_EQ(Count(type), 0) << "sold: the clue does not grant it again";
    }
};

// Each row after the first breaks one condition of the riddle and must give no fish.
TEST_F(ClueManagerTest, ThreeDarkLighthousesAndOneCarpCalledKitGrantTheDace) {
    struct Case {
        const char* what;
        int lighthouses;
        // Split at the first colon: "CarpBlackBugeyed:  kIT " gives the name "  kIT ", so outer
        // blanks and letter case must not matter.
        std::vector<std::string> fish;  // type:name
        bool lightOn;
        bool granted;
    };
    const Case cases[] = {
        {"the riddle met", 3, {"CarpBlackBugeyed:  kIT "}, false, true},
        {"a fourth lighthouse", 4, {"CarpBlackBugeyed:Kit"}, false, false},
        {"two lighthouses", 2, {"CarpBlackBugeyed:Kit"}, false, false},
        {"a second fish", 3, {"CarpBlackBugeyed:Kit", "GoldfishRedStriped:Bob"}, false, false},
        {"a light switched on", 3, {"CarpBlackBugeyed:Kit"}, true, false},
        {"another name", 3, {"CarpBlackBugeyed:Kat"}, false, false},
        {"not a carp", 3, {"KoiRedLightbody:Kit"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot(1280, 720);
        for (int i = 0; i < c.lighthouses; ++i) {
            // Skins alternate red, blue, red at x = -3, -1, 1, so lighthouses of different skins
            // count together.
            const std::string dec = AddDec(i % 2 ? "LighthousePearlsBlue" : "LighthouseRed", {-3.0f + 2 * i, 0.3f, 0.6f});
            // Only the first lighthouse is lit, so one light is enough to spoil the riddle.
            if (i == 0 && c.lightOn) player->PlacedDecs.get(dec)->IsActive = true;
        }
        for (const std::string& f : c.fish) {
            const auto colon = f.find(':');
            Named(AddFish(f.substr(0, colon)), f.substr(colon + 1));
        }
        // Comes after the tank is filled. No CheckClues call follows before the count, so the
        // grant must come from the load itself.
        Loaded();
        if (c.granted) {
            ExpectGrantedOnce("UniqueDace");
        } else {
            EXPECT_EQ(Count("UniqueDace"), 0);
        }
    }
}

TEST_F(ClueManagerTest, ATankNamedClueWithTheShipAndTwentyDifferentDecorationsGrantsThePomfret) {
    struct Case {
        const char* what;
        std::string name, background;
        int decorations;
        bool granted;
    };
    const Case cases[] = {
        {"the riddle met", " CLUE ", "Ship", 20, true},
        {"the ship at night", "Clue", "ShipNight", 25, false},
        {"nineteen different", "clue", "Ship", 19, false},
        {"another name", "Clues", "Ship", 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot(1280, 720);
        player->OwnedTanks.insert_or_assign(0, Config::TankData(c.background, c.name));
        // The decorations stand half a unit apart from x = -6; the rows with 25 need at least that
        // many entries in kDecorations.
        for (int i = 0; i < c.decorations; ++i) AddDec(TankShowcase::kDecorations[i], {-6.0f + 0.5f * i, 0.3f, 0.6f});
        // In the nineteen row this makes twenty placed objects, which must still not be enough.
        AddDec(TankShowcase::kDecorations[0], {5, 0.3f, 0.6f});  // a repeat counts once
        AddFish("GoldfishRedStriped");
        Loaded();
        if (c.granted) {
            ExpectGrantedOnce("UniquePomfret");
        } else {
            EXPECT_EQ(Count("UniquePomfret"), 0);
        }
    }
}

// Collects one fish type for each of twenty species, loads with nineteen, then adds the last.
TEST_F(ClueManagerTest, TwentySpeciesInOneTankBringTheTadpoleAsTheTwentyFirstFish) {
    std::vector<std::string> species;
    for (const auto& [key, row] : Config::FishAttributesDict()) {
        if (species.size() == 20) break;
        if (key.rfind("Unique", 0) == 0) {
            bool riddle = false;
            // Fish that have a bottle riddle are left out of the list, the tadpole's own riddle
            // being under test.
            for (const auto& [type, text] : ClueManager::GetBottleMessages()) riddle = riddle || type == key;
            if (!riddle && TankManager::IsKnownFishType(key)) species.push_back(key);
            continue;
        }
        // A regular species key is not a fish type, so the first type of that species stands for
        // it.
        for (const std::string& type : Config::AllFishTypes())
            if (Utility::GetFishType(type) == key) {
                species.push_back(type);
                break;
            }
    }
    ASSERT_EQ(species.size(), 20u);
    // Stops one short of the end, leaving the twentieth species for after the load.
    for (size_t i = 0; i + 1 < species.size(); ++i) AddFish(species[i]);
    Loaded();
    EXPECT_EQ(Count("UniqueTadpole"), 0) << "nineteen species";
    AddFish(species.back());
    // The fish was added after the load, so the check is called by hand.
    Clues().CheckClues();
    ExpectGrantedOnce("UniqueTadpole");
}

TEST_F(ClueManagerTest, ABottleCarriesTheRiddleOfAFishNotYetFound) {
    const auto& messages = ClueManager::GetBottleMessages();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].second, "Three beacons must shine, with none to see \u2014 but a carp called Kit");
    // A fixed seed repeats the same draws on each run.
    std::mt19937 rng(7);
    // Runs from none owned to all five; the last pass expects the closing message instead of a
    // riddle.
    for (size_t owned = 0; owned <= messages.size(); ++owned) {
        SCOPED_TRACE(owned);
        for (size_t i = 0; i < owned; ++i) player->UpdateFishCollectionState(messages[i].first, Config::FishCollectionState::Owned);
        EXPECT_EQ(ClueManager::AnyRiddleLeft(*player), owned < messages.size());
        for (int draw = 0; draw < 20; ++draw) {
            const std::string riddle = ClueManager::PickBottleMessage(*player, rng);
            if (owned == messages.size()) {
                EXPECT_EQ(riddle, ClueManager::kAllDiscovered);
                continue;
            }
            bool open = false;
            // With two owned, only entries 2, 3 and 4 are acceptable answers.
            for (size_t i = owned; i < messages.size(); ++i) open = open || messages[i].second == riddle;
            EXPECT_TRUE(open) << riddle;
        }
    }
}

}  // namespace
