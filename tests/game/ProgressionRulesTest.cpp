// The progression screens' rules apart from their screens: the collection book's tabs, packing and
// texts, and the completion window's categories and total on a table of collections from the real
// content tables.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Progression/CollectionRules.h"
#include "game/Progression/CompletionRules.h"
#include "tests/game/CompletionCollections.h"

namespace {

using CollectionRules::SpritePtr;
using engine::Vector2;
using State = Config::FishCollectionState;

// A sprite of this many world units (16 pixels a unit) under this name.
SpritePtr FishSprite(const std::string& name, float w, float h) {
    // The cast cuts to whole pixels, so sizes are given in sixteenths of a unit: 1.5 by 1.125
    // becomes 24 by 18 pixels and nothing is lost.
    auto sprite = engine::Sprite::Create(engine::Texture::Create(static_cast<int>(w * 16), static_cast<int>(h * 16)));
    sprite->set_name(name);
    return sprite;
}

// Comparing names rather than pointers checks the order as well as the contents, and a failed
// expectation prints which sprites were listed.
std::vector<std::string> Names(const std::vector<SpritePtr>& sprites) {
    std::vector<std::string> names;
    for (const auto& s : sprites) names.push_back(s->name());
    return names;
}

// The quiet flag belongs to the log and not to the fixture, so TearDown has to clear it or tests
// run later in the same process would stay silent.
class CollectionRulesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetQuiet(true); }
    void TearDown() override { engine::Log::SetQuiet(false); }
};

// "Unique" is the rare tab's key, which is also the prefix of its fish's names. The word "Rare"
// appears only in the text shown to the player.
TEST_F(CollectionRulesTest, TabsAreTheSpeciesInTableOrderThenTheRareFish) {
    const std::vector<std::string> expected = {"Goldfish", "Guppy", "Shrimp",  "Discus", "Clownfish", "Jelly",   "Angel",
                                               "Herring",  "Carp",  "Octopus", "Koi",    "Arapaima",  "Unique"};
    EXPECT_EQ(CollectionRules::TabNames(), expected);
}

TEST_F(CollectionRulesTest, ATabListsOneSpritePerTypeAndTheRareClownfishOnlyUnderRare) {
    // The two orange sprites differ only in the number after the underscore and so are one type.
    // UniqueClownfish has "Clownfish" inside its name, so matching the species anywhere in a name
    // would wrongly list it under both tabs.
    const std::vector<SpritePtr> all = {
        FishSprite("ClownfishOrangeStriped_0", 1.5f, 1), FishSprite("ClownfishOrangeStriped_1", 1.5f, 1),
        FishSprite("UniqueClownfish_0", 1.5f, 1),        FishSprite("GoldfishRedPlain_0", 1.5f, 1.125f),
        FishSprite("ClownfishBlackPlain_0", 1.5f, 1),
    };
    // The first sprite of a type stands for it, and the types keep the order of the input.
    EXPECT_EQ(Names(CollectionRules::SpritesOfTab(all, "Clownfish")),
              (std::vector<std::string>{"ClownfishOrangeStriped_0", "ClownfishBlackPlain_0"}));
    EXPECT_EQ(Names(CollectionRules::SpritesOfTab(all, "Unique")), std::vector<std::string>{"UniqueClownfish_0"});
    // The third argument narrows the tab further, here to the black fish of the species.
    EXPECT_EQ(Names(CollectionRules::SpritesOfTab(all, "Clownfish", "Black")), std::vector<std::string>{"ClownfishBlackPlain_0"});
    EXPECT_TRUE(CollectionRules::SpritesOfTab(all, "Koi").empty());
}

// Where the cards land: pages, their item counts and the first page's card centres.
TEST_F(CollectionRulesTest, CardsPackFirstFitOntoPagesCentredOnTheArea) {
    // An area of 16 by 16 is one cell, which holds a sprite of one world unit. Positions are card
    // centres measured from the middle of the area, with y growing upwards.
    struct Case {
        const char* what;
        int width, height;
        std::vector<Vector2> sizes;
        std::vector<size_t> itemsPerPage;
        std::vector<Vector2> firstPage;
    };
    // A 64 by 32 area has 4 columns and 2 rows. In the gap case the 3 by 1 card takes columns 0 to
    // 2 of the top row, so the 2 by 2 card finds only column 3 free and opens page 1; the 1 by 1
    // card then still fits in column 3 of page 0. The used block is 4 cells or 64 wide, from -32
    // to 32, which puts the centres at -8 and 24.
    const Case cases[] = {
        {"four small cards in one row", 64, 32, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, {4}, {{-24, 0}, {-8, 0}, {8, 0}, {24, 0}}},
        {"a row then the next row", 32, 32, {{1, 1}, {1, 1}, {1, 1}}, {3}, {{-8, 8}, {8, 8}, {-8, -8}}},
        // A fractional sprite takes whole cells but is centred by its own size.
        {"one goldfish", 64, 32, {{1.5f, 1.125f}}, {1}, {{0, 0}}},
        {"a card too big for the room left starts a page", 64, 32, {{3, 1}, {2, 2}}, {1, 1}, {{0, 0}}},
        {"a later small card fills the first page's gap", 64, 32, {{3, 1}, {2, 2}, {1, 1}}, {2, 1}, {{-8, 0}, {24, 0}}},
        {"a card larger than the grid gets a page of its own", 64, 32, {{1, 1}, {6, 1}}, {1, 1}, {{0, 0}}},
        {"an area under one cell high: a page each", 64, 15, {{1, 1}, {1, 1}, {1, 1}}, {0, 1, 1, 1}, {}},
        {"no sprites: one empty page", 64, 32, {}, {0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SpritePtr> sprites;
        for (size_t i = 0; i < c.sizes.size(); ++i) sprites.push_back(FishSprite("Fish" + std::to_string(i), c.sizes[i].x, c.sizes[i].y));
        const auto pages = CollectionRules::PopulatePages(sprites, c.width, c.height);
        // The page count is asserted because the loop below indexes the expected counts by page.
        // Each case expects at least one page, even the one without sprites, so pages[0] exists
        // afterwards.
        ASSERT_EQ(pages.size(), c.itemsPerPage.size());
        for (size_t p = 0; p < pages.size(); ++p) EXPECT_EQ(pages[p].PageItems.size(), c.itemsPerPage[p]) << "page " << p;
        ASSERT_EQ(pages[0].PageItems.size(), c.firstPage.size());
        for (size_t i = 0; i < c.firstPage.size(); ++i) {
            EXPECT_FLOAT_EQ(pages[0].PageItems[i].Position.x, c.firstPage[i].x) << "card " << i;
            EXPECT_FLOAT_EQ(pages[0].PageItems[i].Position.y, c.firstPage[i].y) << "card " << i;
        }
    }
}

TEST_F(CollectionRulesTest, ACardWiderThanFiftyCellsMarksOnlyTheGrid) {
    // 60 cells wide and 55 high on a 50 x 50 grid: a page of its own, the whole grid taken.
    const auto pages = CollectionRules::PopulatePages({FishSprite("Huge", 60, 55), FishSprite("Small", 1, 1)}, 2000, 2000);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].PageItems.size(), 1u);
    // Index 49 is the last one on each side. Marking by the card's own 60 by 55 cells would write
    // past the grid, so the marking has to stop at its edge.
    EXPECT_EQ(pages[1].Cells[49][49], 1);
    // A card too big for the grid leaves the page before it open, so page 0 stays empty until the
    // small card comes and is packed from its first cell.
    EXPECT_EQ(pages[0].PageItems.size(), 1u) << "the small card goes on the first page";
    EXPECT_EQ(pages[0].Cells[0][0], 1);
}

TEST_F(CollectionRulesTest, TabTextsBarAndIconFollowTheCollection) {
    struct Case {
        const char* tab;
        std::vector<State> states;
        const char* species;
        const char* completion;
        CollectionRules::TabLook look;
    };
    using L = CollectionRules::TabLook;
    // Only owned fish count towards the percentage, while one seen fish is enough to reveal the
    // name. The Complete look asks that no fish is unseen, not that all are owned: Guppy with one
    // owned and one seen shows 50% and is Complete.
    const Case cases[] = {
        {"Goldfish", {State::Unseen, State::Unseen}, "???? - 0%", "0%", L::Dark},
        {"Goldfish", {State::Seen, State::Unseen}, "Goldfish - 0%", "0%", L::Lit},
        {"Goldfish", {State::Owned, State::Seen, State::Unseen, State::Unseen, State::Unseen, State::Unseen, State::Unseen, State::Unseen},
         "Goldfish - 13%", "13%", L::Lit},  // 12.5 rounds up
        {"Guppy", {State::Owned, State::Seen}, "Guppy - 50%", "50%", L::Complete},
        {"Unique", {State::Owned, State::Owned}, "Rare - 100%", "100%", L::Complete},
        // A tab without sprites has no share to show: 0, never a division by nothing.
        {"Koi", {}, "???? - 0%", "0%", L::Unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.species);
        std::vector<SpritePtr> sprites;
        std::map<std::string, State> states;
        for (size_t i = 0; i < c.states.size(); ++i) {
            // Kinds differ by a letter, "A" to "H" for the longest case, because the trailing
            // number does not tell types apart.
            sprites.push_back(FishSprite(std::string(c.tab) + "Kind" + std::string(1, static_cast<char>('A' + i)) + "_0", 1, 1));
            // The key comes from the rules' own naming, so the lookup handed to ProgressOf below
            // finds each state under the type it asks for.
            states[CollectionRules::FishTypeOf(*sprites.back())] = c.states[i];
        }
        const auto progress = CollectionRules::ProgressOf(sprites, [&](const std::string& type) { return states[type]; });
        EXPECT_EQ(CollectionRules::SpeciesAndCompletionText(c.tab, progress), c.species);
        EXPECT_EQ(CollectionRules::CompletionText(progress), c.completion);
        EXPECT_EQ(CollectionRules::LookOf(progress), c.look);
        // The book's bar takes a share from 0 to 1, so the percentage is divided by 100 here; the
        // case without sprites must also stay inside that range.
        const float bar = CollectionRules::OwnedPercent(progress) / 100;
        EXPECT_TRUE(bar >= 0 && bar <= 1) << bar;
    }
}

class CompletionRulesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetQuiet(true); }
    void TearDown() override {
        // The player has to go before the two resets below, so that whatever its save leaves
        // behind is cleared by them. The player reference dangles from here on.
        owner.reset();  // its farewell save has nowhere to go: quietly
        // A new game's load saves, and without an engine nothing runs or drops that save's end:
        // the next engine would, and its turn would write that engine's live player as its save.
        SaveSystem::ResetForTests();
        engine::MainThread::DropAll();
        engine::Log::SetQuiet(false);
    }
    // Members are initialised in the order they are declared, so owner must stay above the
    // reference that binds to its object.
    std::unique_ptr<Player> owner = std::make_unique<Player>();
    Player& player = *owner;
};

TEST_F(CompletionRulesTest, ANewPlayerHasTheFreeCosmeticsTwiceAndLittleElse) {
    completiontest::MakeNew(player);
    // The seven totals checked below are 30, 319, 43, 5, 25, 6 and 39, which add up to 467 items.
    const auto c = CompletionRules::Count(player);
    EXPECT_EQ(CompletionRules::CountLine("COSMETICS", c.cosmetics), "COSMETICS: <color=#FFD700>6/30</color>");
    EXPECT_EQ(CompletionRules::CountLine("FISH", c.fish), "FISH: <color=#FFD700>0/319</color>");
    EXPECT_EQ(c.decorations.total, 43);
    EXPECT_EQ(c.locations.owned, 1);
    EXPECT_EQ(c.locations.total, 5);
    EXPECT_EQ(c.rodComponents.total, 25);
    EXPECT_EQ(c.backgrounds.total, 6);
    EXPECT_EQ(c.achievements.total, 39);
    EXPECT_EQ(c.rodComponents.owned, 3);
    EXPECT_EQ(c.backgrounds.owned, 2);
    // The starting decorations, backgrounds, rod parts, river and cosmetics.
    EXPECT_EQ(CompletionRules::TotalCompletion(c), 5);
    // With no fish, the next rank is two fish away.
    EXPECT_EQ(CompletionRules::FishUntilNextRankText(0, 319), "2 FISH");
}

// A full collection has 33 cosmetics against a total of 30 and 42 decorations against 43, so it
// holds 469 items against 467. Two missing achievements still give 467 and 100%; three give 466,
// or 99.8%, which shows as 99. The total is cut down and not rounded, unlike a tab's percentage.
TEST_F(CompletionRulesTest, EverythingButTheCreditsStarReachesAFullTotalWithTwoToSpare) {
    struct Case {
        const char* what;
        int missingAchievements;
        int total;
    };
    // The coin cosmetics give three more than their total; the credits' star is one short of it.
    const Case cases[] = {{"everything", 0, 100}, {"two achievements missing", 2, 100}, {"three missing", 3, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        completiontest::OwnEverythingBeforeTheCredits(player);
        // The index walks the achievement table and not the player's set, so erasing from the set
        // does not shift the next key.
        for (int i = 0; i < c.missingAchievements; ++i) player.UnlockedAchievements.erase(std::next(Config::AchievementsDict().begin(), i)->first);
        const auto counts = CompletionRules::Count(player);
        EXPECT_EQ(counts.cosmetics.owned, 33);
        EXPECT_EQ(counts.decorations.owned, 42);
        EXPECT_EQ(CompletionRules::TotalCompletion(counts), c.total);
        EXPECT_EQ(CompletionRules::FishUntilNextRankText(counts.fish.owned, counts.fish.total), "MAX RANK");
    }
}

TEST_F(CompletionRulesTest, NamesTheTablesDoNotHoldCountForNothing) {
    completiontest::MakeNew(player);
    const int before = CompletionRules::TotalCompletion(CompletionRules::Count(player));
    // Six collections get 500 unknown names each, far more than the 467 real items. Counting the
    // size of any of these collections, instead of the entries the tables know, would raise the
    // total well above its value before.
    for (int i = 0; i < 500; ++i) {
        const std::string junk = "Forged" + std::to_string(i);
        player.purchasedLocations.insert(junk);
        player.UnlockedAchievements.insert(junk);
        player.UnlockedTops.insert(junk);
        player.FishingGear.insert_or_assign(junk, Config::FishingGearData(true, true));
        player.Backgrounds.insert_or_assign(junk, Config::BackgroundData(true, true));
        player.FishCollectionStates.insert_or_assign(junk, Config::FishCollectionData(State::Owned, "river"));
    }
    EXPECT_EQ(CompletionRules::TotalCompletion(CompletionRules::Count(player)), before);
}

}  // namespace
