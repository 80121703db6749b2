/*
 * Keeps the hint wording in one table fixed at compile time and gives read-only access to it. All
 * hands out the whole table for callers that walk it, and Find looks up a single entry by its key.
 * Both point into the same static array, so no text is copied and the results stay valid for as
 * long as the program runs. There is no set-up call and no changing state, so neither function
 * depends on an earlier call.
 */
#include "game/UI/HintTexts.h"

#include <array>

namespace HintTexts {

namespace {

// The size is written out, so it has to change together with the rows: one row more than 45 does
// not compile, while one row fewer compiles and leaves a blank entry at the end. Keys must stay
// unique, because a second row with the same key could never be found. A new key needs the
// "FirstTime" prefix if closing its panel is to be recorded by HintManager::HideHint; "FinalHint"
// is the one row without it. Amounts such as the 20 coins for food are plain text and do not
// follow the game's values, so they are edited here by hand.
constexpr std::array<Entry, 45> kEntries{{
    {"FirstTimeFishing", "Gone fishing!",
     "Tap the water to cast your line.\nWhen the float bobs and a fish bites,\ntap quickly to hook it!"},
    {"FirstTimeFishHooked", "Hooked!", "A fish took the bait!\nNow reel it in before it slips away."},
    {"FirstTimeMine", "Watch out, a mine!",
     "A mine is drifting in the water.\nIt warms up first, then it is armed."},
    {"FirstTimeMine2", "Steer clear",
     "Keep your bar away from an armed mine.\nIf it goes off, the fish gets away\nfrom you a good deal."},
    {"FirstTimeChest", "A treasure chest!", "A chest is floating by.\nHold your bar over it to open it."},
    {"FirstTimeChest2", "Loot it",
     "Keep the chest in your bar until its\ngauge is full. Its treasure is yours\nwhen you land the fish!"},
    {"FirstTimeUniqueFishHooked", "A rare fish!",
     "This one is special and fights hard.\nKeep it inside your bar and it joins\nyour collection!"},
    {"FirstTimeRodCustomization", "Your rod",
     "Swap your rod's parts here.\nBetter parts help you catch\nrarer fish."},
    {"FirstTimeFishCaught", "Your first catch!",
     "Well done! It's on its way to your tank.\nTap the tank button to go and\nsee it swim."},
    {"FirstTimeFishJumped", "It's leaping!",
     "Tap the fish while it jumps for\nbonus points and a wider bar!"},
    {"FirstTimeFishLost", "It got away",
     "Don't worry, there are plenty more fish.\nCast again, and keep the fish\ninside your bar."},
    {"FirstTimeClickHint", "Reel it in",
     "Hold the left or right side of the screen\nto move your bar. Keep the fish inside it\nto reel it in!"},
    {"FirstTimeBreeding", "Breeding",
     "Two fish of the same kind can have\na baby. Pick a pair and start breeding!"},
    {"FirstTimeBreeding2", "Waiting for the egg",
     "Breeding takes a while, even while\nyou are away. Tap the egg when\nit's ready to hatch!"},
    {"FirstTimeBreedingFailed", "No luck this time",
     "Not every egg hatches.\nKeep your fish happy and try again!"},
    {"FirstTimeCompatibleFish", "A perfect pair!",
     "Two fish of the same kind share this tank.\nTap one of them to try breeding."},
    {"FirstTimeLocationSelect", "Where to fish?",
     "Every fishing spot has fish of its own.\nPress OK to go fishing here!"},
    {"FirstTimeLocationLocked", "A locked spot",
     "This fishing spot isn't open yet.\nBuy it with coins to fish there."},
    {"FirstTimeLocationUnlocked", "A new spot!",
     "You can buy this fishing spot now.\nNew waters mean new fish to catch."},
    {"FirstTimeLocationPurchased", "Spot unlocked!",
     "This fishing spot is yours.\nSelect it to go fishing for its fish."},
    {"FirstTimeCharCustomiser", "Your angler",
     "Dress up your angler here.\nBuy and try on heads, faces,\ntops and boats."},
    {"FirstTimeTank", "Welcome to your aquarium!",
     "Your tank is empty for now.\nPress OK to go fishing\nfor your very first fish!"},
    {"FirstTimeFishOwned", "Your first fish!",
     "Here it is, swimming in your tank.\nTap a fish to see how it's doing."},
    {"FirstTimeDecoratorMode", "Decorating",
     "Make the tank your own: pick a decoration\nin the shop and drag it into place."},
    {"FirstTimeFishInfo", "How is your fish?",
     "The hearts show how happy this fish is.\nFeed it and play with it\nto fill them up."},
    {"FirstTimeFishInfo2", "Fish actions",
     "From here you can rename, move, sell,\nbreed or play with this fish."},
    {"FirstTimeTankSwitcher", "Your tanks", "Switch between your tanks here.\nEach tank holds up to 20 fish."},
    {"FirstTimeTankSwitcher2", "Need more room?",
     "Buy a new tank with coins\nto give your fish more space."},
    {"FirstTimeSellFishBadPrice", "Low price",
     "A fish with few hearts sells for less.\nKeep it happy first to get more coins."},
    {"FirstTimeCompletionWindow", "Your progress",
     "See how much of the game you've\ncollected. Catch new fish to rank up!"},
    {"FirstTimeAreYouLostHint1", "Need a hand?",
     "Your tank is filling up nicely!\nHere are a few things to try next."},
    {"FirstTimeAreYouLostHint2", "Happy fish",
     "Feed your fish and play with them\nto keep their hearts full."},
    {"FirstTimeAreYouLostHint3", "Grow your aquarium",
     "Sell fish for coins, then spend them\non decorations, tanks and\nnew fishing spots."},
    {"FirstTimeExplore", "Explore!",
     "Now look around: try the shop,\nthe collection book and your tanks."},
    {"FirstTimeFeeding1", "Feeding time",
     "Hungry fish lose their hearts.\nPress OK for a free feeding\nand watch them eat!"},
    {"FirstTimeFeeding2", "Not enough coins",
     "Food costs 20 coins. Sell a fish or\ngo fishing to earn some more."},
    {"FirstTimeSuggestRodCustomiser", "Upgrade your rod",
     "Tap the rod button to change its parts\nand catch rarer fish."},
    {"FirstTimeShop", "The shop", "Buy decorations with coins\nand make your tank your own."},
    {"FirstTimeShopPearls", "Pearl treasures",
     "These decorations cost pearls.\nUse the pearl button to get more."},
    {"FirstTimeShopShadows", "Shadows",
     "Shadows give your tank depth.\nChoose how dark one is as you place it."},
    {"FirstTimeCollections", "Collection book",
     "Every fish there is to find is in here.\nThe ones you've caught show in colour."},
    {"FirstTimeCollections2", "Fill the book",
     "Faded fish have been seen, not caught.\nTurn the pages and catch them all!"},
    {"FirstTimeMiniGame", "Minigames",
     "Play a game with your fish\nto make it happy. Pick one!"},
    {"FinalHint", "You're all set!",
     "That's everything! Catch, breed\nand collect them all. Have fun!"},
    {"FirstTimeEndCredits", "You did it!",
     "Your collection is complete!\nSit back and enjoy the credits."},
}};

}  // namespace

// The array converts to a span that holds just a pointer and a length of 45, so returning it by
// value is cheap. The elements are const, so callers can read the wording but not alter it.
std::span<const Entry> All() { return kEntries; }

// Scans from the top and compares whole keys, case included. "FirstTimeMine2" therefore passes
// over the third row, "FirstTimeMine", and returns the fourth, titled "Steer clear". The loop
// variable has to be a reference: the address returned is that of the table's own row, whereas the
// address of a copy would dangle after the return.
const Entry* Find(std::string_view key) {
    for (const Entry& e : kEntries)
        if (e.key == key) return &e;
    // An unknown key is an ordinary result without a log entry, so callers check the pointer
    // before reading it.
    return nullptr;
}

}  // namespace HintTexts
