/*
 * Selects the fish sprites of a book tab, packs their cards onto grid pages and sums up how far
 * the player has come with them. The list SpritesOfTab returns suits both PopulatePages, which
 * needs the area's size, and ProgressOf, which needs a lookup for fish states. The counts from
 * ProgressOf then feed the percentage, the texts and the tab's look. Nothing is remembered between
 * calls, so a change of filter, area or fish state shows only after the caller asks again.
 */
#include "game/Progression/CollectionRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "game/Utils/Helpers/Utility.h"

namespace CollectionRules {

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A name without an underscore is kept whole, because substr then gets npos as its length.
// "GoldfishRed_0" and "GoldfishRed_1" both give "GoldfishRed".
std::string SheetName(const std::string& spriteName) { return spriteName.substr(0, spriteName.find('_')); }

// The percentage as the book writes it: a whole number, halves away from zero.
std::string Whole(float percent) { return std::to_string(static_cast<long>(std::round(percent))); }

bool Fits(const Page& page, int row, int col, int w, int h, int rows, int cols) {
    // This test must come before the cell loop: it keeps the indices inside Cells, given that rows
    // and cols are at most kMaxCells.
    if (row + h > rows || col + w > cols) return false;
    for (int i = row; i < row + h; ++i)
        for (int j = col; j < col + w; ++j)
            if (page.Cells[static_cast<size_t>(i)][static_cast<size_t>(j)] != 0) return false;
    return true;
}

void Place(Page& page, const SpritePtr& sprite, int row, int col, int w, int h, int windowWidth, int windowHeight) {
    // A card larger than the grid marks only the cells there are.
    for (int i = row; i < std::min(row + h, kMaxCells); ++i)
        for (int j = col; j < std::min(col + w, kMaxCells); ++j) page.Cells[static_cast<size_t>(i)][static_cast<size_t>(j)] = 1;
    // Cells count from the top-left corner while positions count from the middle of the area. With
    // a width of 160, a card 3 cells wide at column 2 gets 32 - 80 + 24 = -24, the middle of cells
    // 2 to 4.
    const int x = col * kCellSize - windowWidth / 2 + w * (kCellSize / 2);
    // Rows grow downwards but y grows upwards, hence the subtraction: height 160, row 0 and 2
    // cells give 80 - 0 - 16 = 64.
    const int y = windowHeight / 2 - row * kCellSize - h * (kCellSize / 2);
    page.PageItems.push_back({engine::Vector2(static_cast<float>(x), static_cast<float>(y)), sprite});
}

void Centre(Page& page) {
    if (page.PageItems.empty()) return;
    constexpr float kHuge = std::numeric_limits<float>::max();
    // The limits start inside out, so the first card replaces all four.
    float minX = kHuge, maxX = -kHuge, minY = kHuge, maxY = -kHuge;
    for (const PageItem& item : page.PageItems) {
        // Uses the card's exact size, not the cells it reserved, so the centring follows what is
        // drawn.
        const engine::Vector2 half = CardSize(*item.Sprite) * 0.5f;
        minX = std::min(minX, item.Position.x - half.x);
        maxX = std::max(maxX, item.Position.x + half.x);
        minY = std::min(minY, item.Position.y - half.y);
        maxY = std::max(maxY, item.Position.y + half.y);
    }
    // Cards reaching from x = -80 to x = -16 have their centre at -48, so each moves right by 48
    // and the group ends up between -32 and 32.
    const engine::Vector2 centre((minX + maxX) / 2, (minY + maxY) / 2);
    for (PageItem& item : page.PageItems) item.Position = item.Position - centre;
}

}  // namespace

std::vector<std::string> TabNames() {
    std::vector<std::string> tabs;
    for (const auto& [species, attributes] : Config::FishAttributesDict())
        if (!Contains(species, kUniqueTab)) tabs.push_back(species);
    tabs.emplace_back(kUniqueTab);
    return tabs;
}

std::vector<SpritePtr> SpritesOfTab(const std::vector<SpritePtr>& all, const std::string& tab, const std::string& currentColor) {
    std::vector<SpritePtr> kept;
    std::set<std::string> sheets;
    for (const SpritePtr& sprite : all) {
        if (!sprite) continue;
        const std::string& name = sprite->name();
        if (!Contains(name, tab)) continue;
        // "Clownfish" is also found inside "UniqueClownfish", so without this line the rare one
        // would be listed under both tabs.
        if (tab == "Clownfish" && Contains(Lower(name), "uniqueclownfish")) continue;
        // The colour filter is off when the colour is empty, and it does not apply to the rare
        // tab.
        if (!currentColor.empty() && tab != kUniqueTab && !Contains(name, currentColor)) continue;
        // Keeps the first sprite of each sheet and drops its further frames. It comes after the
        // filters so that a rejected sprite cannot use up its sheet's place.
        if (!sheets.insert(SheetName(name)).second) continue;
        kept.push_back(sprite);
    }
    engine::Log::Info("ZOK: Total sprites from AssetManager: " + std::to_string(all.size()));
    engine::Log::Info("ZOK: Unique sprite sheets for " + tab + ": " + std::to_string(sheets.size()));
    engine::Log::Info("ZOK: Final filtered sprites for " + tab + ": " + std::to_string(kept.size()));
    return kept;
}

engine::Vector2 CardSize(const engine::Sprite& sprite) { return sprite.worldSize() * static_cast<float>(kCellSize); }

std::vector<Page> PopulatePages(const std::vector<SpritePtr>& sprites, int windowWidth, int windowHeight) {
    // A partial cell at the edge is lost: a width of 170 gives 10 columns. The clamp keeps every
    // index inside Cells. With a zero or negative size nothing fits, so each sprite gets a new
    // page and the first page stays empty.
    const int cols = std::clamp(windowWidth / kCellSize, 0, kMaxCells);
    const int rows = std::clamp(windowHeight / kCellSize, 0, kMaxCells);
    std::vector<Page> pages(1);
    for (const SpritePtr& sprite : sprites) {
        if (!sprite) continue;
        const engine::Vector2 size = sprite->worldSize();
        // One cell is one world unit, and a started cell counts as taken: a sprite 2.3 units wide
        // reserves 3 columns.
        const int w = static_cast<int>(std::ceil(size.x));
        const int h = static_cast<int>(std::ceil(size.y));
        bool placed = false;
        // Each card starts again at the first page and scans row by row from the top left, so a
        // small card can fill a gap that larger ones left on an earlier page.
        for (Page& page : pages) {
            for (int i = 0; i < rows && !placed; ++i)
                for (int j = 0; j < cols && !placed; ++j)
                    if (Fits(page, i, j, w, h, rows, cols)) {
                        Place(page, sprite, i, j, w, h, windowWidth, windowHeight);
                        placed = true;
                    }
            if (placed) break;
        }
        // The page is added only after the loop over pages has ended, since growing the vector
        // would invalidate the reference that loop holds.
        if (!placed) Place(pages.emplace_back(), sprite, 0, 0, w, h, windowWidth, windowHeight);
    }
    // Centring waits until all cards are placed, because Place computes positions from the grid
    // and a later card would not share an earlier shift.
    for (Page& page : pages) Centre(page);
    return pages;
}

std::string FishTypeOf(const engine::Sprite& sprite) { return Utility::RemoveNumbers(sprite.name()); }

TabProgress ProgressOf(const std::vector<SpritePtr>& tabSprites, const StateOf& stateOf) {
    TabProgress p;
    for (const SpritePtr& sprite : tabSprites) {
        if (!sprite) continue;
        ++p.all;
        const Config::FishCollectionState state = stateOf(FishTypeOf(*sprite));
        if (state == Config::FishCollectionState::Owned) ++p.owned;
        // An owned fish counts as known too, so owned <= known <= all holds.
        if (state != Config::FishCollectionState::Unseen) ++p.known;
    }
    return p;
}

float OwnedPercent(const TabProgress& p) {
    return p.all > 0 ? static_cast<float>(p.owned) / static_cast<float>(p.all) * 100.0f : 0.0f;
}

std::string SpeciesAndCompletionText(const std::string& tab, const TabProgress& p) {
    if (p.known == 0) return "???? - 0%";
    // Whole rounds to the nearest number: 1 owned of 8 is 12.5 and reads "13%".
    return (tab == kUniqueTab ? std::string("Rare") : tab) + " - " + Whole(OwnedPercent(p)) + "%";
}

std::string CompletionText(const TabProgress& p) { return Whole(OwnedPercent(p)) + "%"; }

TabLook LookOf(const TabProgress& p) {
    // Has to be tested first: a tab without sprites also has known == 0 and would otherwise turn
    // dark.
    if (p.all == 0) return TabLook::Unchanged;
    if (p.known == 0) return TabLook::Dark;
    // Seen fish are enough here. A tab with all 10 fish seen and none owned is Complete while its
    // text says 0%.
    return p.known == p.all ? TabLook::Complete : TabLook::Lit;
}

}  // namespace CollectionRules
