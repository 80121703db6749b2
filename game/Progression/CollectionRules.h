#pragma once
// The collection book's rules, apart from its screen: which fish a tab lists, how their cards are
// packed onto pages (a first fit on a grid of 16-unit cells), a tab's progress and its texts.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/Core/Data/Config.h"

namespace engine {
class Sprite;
}

namespace CollectionRules {

using SpritePtr = std::shared_ptr<engine::Sprite>;

inline constexpr int kCellSize = 16;
inline constexpr int kMaxCells = 50;
inline constexpr const char* kUniqueTab = "Unique";

// The species of the table in its order (every key without "Unique"), then "Unique".
std::vector<std::string> TabNames();

// One sprite per fish type of the tab, in the order of `allFishSprites`: names that contain the
// tab's word (the rare clownfish only under "Unique"), and with a colour filter only those of
// that colour.
std::vector<SpritePtr> SpritesOfTab(const std::vector<SpritePtr>& allFishSprites, const std::string& tab,
                                    const std::string& currentColor = "");

struct PageItem {
    // The card's centre in the card area's units from the area's centre, y up.
    engine::Vector2 Position;
    SpritePtr Sprite;
    std::string Price = "0";
};
struct Page {
    std::vector<PageItem> PageItems;
    // [row][column]: 0 free, 1 taken.
    std::array<std::array<int, kMaxCells>, kMaxCells> Cells{};
};

// A card's size in the card area's units: the sprite's world size at 16 units a world unit.
engine::Vector2 CardSize(const engine::Sprite& sprite);

// The pages of a tab whose card area is `windowWidth` x `windowHeight` (whole units). A card that
// fits no page starts a new one at its top-left corner, marking only the cells the grid has; each
// page's cards are centred as a group on the area. Never empty: at least one (empty) page.
std::vector<Page> PopulatePages(const std::vector<SpritePtr>& sprites, int windowWidth, int windowHeight);

// The fish type a card shows: its sprite's name without digits and underscores.
std::string FishTypeOf(const engine::Sprite& sprite);

struct TabProgress {
    int owned = 0;
    int all = 0;
    int known = 0;  // seen or owned
};
using StateOf = std::function<Config::FishCollectionState(const std::string& fishType)>;
TabProgress ProgressOf(const std::vector<SpritePtr>& tabSprites, const StateOf& stateOf);

// Owned over all as a percentage; 0 for a tab without sprites.
float OwnedPercent(const TabProgress& p);
// "Goldfish - 42%" ("Rare" for the rare tab), or "???? - 0%" while nothing of the tab is known.
std::string SpeciesAndCompletionText(const std::string& tab, const TabProgress& p);
// "42%".
std::string CompletionText(const TabProgress& p);

// How a tab's icon looks: unchanged (no sprites), dark (nothing known), lit, or gold (all known).
enum class TabLook { Unchanged, Dark, Lit, Complete };
TabLook LookOf(const TabProgress& p);

}  // namespace CollectionRules
