// The shop's pages: the skins of one decoration make one tile as large as its picture (whole
// 16-unit cells), tiles go first-fit onto as many pages as needed, each page is packed again
// largest first and its tiles centred in the tile area.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAssets.h"
#include "engine/ui/RectTransform.h"
#include "game/Decorations/ShopBehaviour.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

namespace {

// Positions in this file are in area units with the origin at the area's centre and y pointing up,
// while picture sizes count one world unit as one cell. This constant converts between the two.
constexpr float kCell = static_cast<float>(Config::CellSize);

// A missing picture counts as one cell by one, so a tile without art still gets a place and a size
// above zero.
Vector2 WorldSize(const ShopBehaviour::SpritePtr& s) { return s ? s->worldSize() : Vector2(1, 1); }

// Cells of a tile: the picture's, but never more than the grid has (a larger picture is shrunk
// to fit rather than lost or left to page forever).
std::pair<int, int> CellsOf(const ShopBehaviour::SpritePtr& s, int maxCellsX, int maxCellsY) {
    // Rounding up keeps the whole picture inside its cells: 2.3 by 0.4 world units takes 3 by 1
    // cells.
    const Vector2 w = WorldSize(s);
    const int cx = std::max(1, static_cast<int>(std::ceil(w.x)));
    const int cy = std::max(1, static_cast<int>(std::ceil(w.y)));
    return {std::min(cx, std::max(1, maxCellsX)), std::min(cy, std::max(1, maxCellsY))};
}

// One factor serves both axes, so the picture keeps its proportions. A 60 by 50 picture on a grid
// of 50 by 25 gives 0.83 and 0.5; the smaller wins and it is drawn 30 by 25.
float ScaleToFit(const ShopBehaviour::SpritePtr& s, int maxCellsX, int maxCellsY) {
    const Vector2 w = WorldSize(s);
    float scale = 1;
    if (w.x > static_cast<float>(maxCellsX)) scale = std::min(scale, static_cast<float>(maxCellsX) / w.x);
    if (w.y > static_cast<float>(maxCellsY)) scale = std::min(scale, static_cast<float>(maxCellsY) / w.y);
    return scale;
}

}  // namespace

// Rebuilds all pages from scratch in two passes: a first fit that decides which page a tile is on,
// then a tidier packing within each page. Without a tile area the size measured last time is used.
void ShopBehaviour::PopulatePagesForTab(const std::string&, const std::vector<std::string>& decorations) {
    if (GameObject* area = shopItems.Get())
        if (auto* rt = area->GetComponent<RectTransform>()) {
            shopWidth = rt->rect().width;
            shopHeight = rt->rect().height;
        }
    // The grids hold 50 x 50 cells; a larger area is used up to that.
    const int maxCellsX = std::clamp(static_cast<int>(shopWidth * 0.0625f), 0, kGridCells);
    // One sixteenth turns units into cells and the cast drops a part cell, so 200 units give 12
    // cells. The cap of 50 keeps every later index inside Page::Cells.
    const int maxCellsY = std::clamp(static_cast<int>(shopHeight * 0.0625f), 0, kGridCells);

    std::vector<Item> items = CreateItemsList(GroupDecorations(decorations));
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.Width * a.Height > b.Width * b.Height; });

    pages.assign(1, Page{});
    if (maxCellsX > 0 && maxCellsY > 0) {
        std::vector<Item> remaining = items;
        // Every item fits an empty page (its cells are capped at the grid), so each new page
        // takes at least one and the loop ends.
        while (!remaining.empty()) {
            // A tile that failed on this page will fail again, because pages only fill up. So the
            // round after a successful one places nothing, and that is what opens the next page.
            bool placedAny = false;
            // Walking backwards lets erase remove entry k without shifting the ones still to be
            // tried. As the list is sorted largest first, it also means the smallest tiles are
            // tried first here.
            for (size_t k = remaining.size(); k-- > 0;) {
                if (TryPlaceItemOnPage(pages.back(), remaining[k], maxCellsX, maxCellsY)) {
                    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(k));
                    placedAny = true;
                }
            }
            if (!placedAny) {
                // A blank page that takes nothing would be followed by another blank page without
                // end, so the loop stops here.
                if (pages.back().PageItems.empty()) {
                    Log::Error("Shop layout: a decoration fits no page");
                    break;
                }
                pages.emplace_back();
            }
        }
    }
    // Removes the blank page made at the start when there was nothing to lay out, so a tab without
    // tiles ends with no pages at all.
    std::erase_if(pages, [](const Page& p) { return p.PageItems.empty(); });
    for (Page& page : pages) {
        // The result can be ignored: on false the page still holds its first layout, which is then
        // centred like the rest.
        OptimizePageLayout(page, maxCellsX, maxCellsY);
        CenterItemsOnPage(page);
    }
    // Reset before the buttons are updated, since a number left from a longer tab could lie past
    // the end of the new pages.
    pageNumber = 0;
    UpdateButtons();
}

std::vector<std::pair<std::string, std::vector<ShopBehaviour::SpritePtr>>> ShopBehaviour::GroupDecorations(
    const std::vector<std::string>& decorations) const {
    std::vector<std::pair<std::string, std::vector<SpritePtr>>> groups;
    const auto& table = Config::DecorationAttributesDict();
    for (const std::string& name : decorations) {
        const std::string base = Utility::RemoveNumbers(name);
        const std::string* key = nullptr;
        // Looks for a key that the name begins with. The first match in the table's order wins, so
        // where one key begins another, that order decides the group.
        for (const auto& [k, row] : table)
            if (base.rfind(k, 0) == 0) {
                key = &k;
                break;
            }
        // Names without a row or without a picture are left out, so the result can cover fewer
        // decorations than the list passed in.
        if (!key) continue;
        SpritePtr sprite = SpriteAssets::Load("Art/Decorations/" + base);
        if (!sprite) continue;
        // Groups stay in the order in which their first skin appears, and skins in the order of
        // the list. The first skin's picture later sets the tile's size.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == *key; });
        if (it == groups.end()) {
            groups.emplace_back(*key, std::vector<SpritePtr>{});
            it = groups.end() - 1;
        }
        it->second.push_back(std::move(sprite));
    }
    return groups;
}

std::vector<ShopBehaviour::Item> ShopBehaviour::CreateItemsList(
    const std::vector<std::pair<std::string, std::vector<SpritePtr>>>& decorationGroups) const {
    std::vector<Item> items;
    for (const auto& [key, sprites] : decorationGroups) {
        if (sprites.empty()) continue;
        const Vector2 w = WorldSize(sprites.front());
        Item item;
        item.Sprites = sprites;
        // The size is not capped to the grid here, so the sort by area sees the true size;
        // TryPlaceItemOnPage does the capping.
        item.Width = static_cast<int>(std::ceil(w.x));
        item.Height = static_cast<int>(std::ceil(w.y));
        items.push_back(std::move(item));
    }
    return items;
}

// Scans rows from the top and each row from the left, and takes the first spot that fits. On false
// the page is unchanged.
bool ShopBehaviour::TryPlaceItemOnPage(Page& page, const Item& item, int maxCellsX, int maxCellsY) const {
    const int W = std::clamp(item.Width, 1, std::max(1, maxCellsX));
    const int H = std::clamp(item.Height, 1, std::max(1, maxCellsY));
    for (int i = 0; i < maxCellsY; ++i)
        for (int j = 0; j < maxCellsX; ++j) {
            if (page.Cells[i][j] != 0 || !CheckFit(page, W, H, maxCellsX, maxCellsY, i, j)) continue;
            // Works out the tile's centre from its top left cell; 8 is half a cell. In an area of
            // 200 by 160, a tile of 2 by 3 cells at row 1, column 4 lands at x = 64 - 100 + 16 =
            // -20 and y = 80 - 16 - 24 = 40.
            PageItem placed({kCell * static_cast<float>(j) - shopWidth / 2 + 8 * static_cast<float>(W),
                             shopHeight / 2 - kCell * static_cast<float>(i) - 8 * static_cast<float>(H)},
                            item.Sprites);
            placed.Scale = item.Sprites.empty() ? 1 : ScaleToFit(item.Sprites.front(), maxCellsX, maxCellsY);
            page.PageItems.push_back(std::move(placed));
            for (int y = i; y < i + H; ++y)
                for (int x = j; x < j + W; ++x) page.Cells[y][x] = 1;
            return true;
        }
    return false;
}

bool ShopBehaviour::CheckFit(const Page& page, int itemWidth, int itemHeight, int maxCellsX, int maxCellsY, int i, int j) {
    // The limits are tested before the cell is read, so the short circuit keeps the index inside
    // the array.
    for (int k = 0; k < itemWidth; ++k)
        if (j + k >= maxCellsX || j + k >= kGridCells || i >= kGridCells || page.Cells[i][j + k] != 0) return false;
    for (int k = 0; k < itemHeight; ++k)
        if (i + k >= maxCellsY || i + k >= kGridCells || j >= kGridCells || page.Cells[i + k][j] != 0) return false;
    return true;
}

bool ShopBehaviour::OptimizePageLayout(Page& page, int maxCellsX, int maxCellsY) const {
    // Works on a copy and a fresh page, so giving up halfway leaves the caller's page as it was.
    std::vector<PageItem> entries = page.PageItems;
    std::stable_sort(entries.begin(), entries.end(), [](const PageItem& a, const PageItem& b) {
        const Vector2 wa = a.Sprites.empty() ? Vector2() : WorldSize(a.Sprites.front());
        const Vector2 wb = b.Sprites.empty() ? Vector2() : WorldSize(b.Sprites.front());
        return wa.x * wa.y > wb.x * wb.y;
    });
    Page packed;
    for (const PageItem& entry : entries) {
        // The capped size must match the one used in the first pass, or an oversized picture would
        // find no room on any page.
        const auto [W, H] = CellsOf(entry.Sprites.empty() ? nullptr : entry.Sprites.front(), maxCellsX, maxCellsY);
        bool placed = false;
        for (int i = 0; i < maxCellsY && !placed; ++i)
            for (int j = 0; j < maxCellsX && !placed; ++j) {
                if (!CheckFit(packed, W, H, maxCellsX, maxCellsY, i, j)) continue;
                PageItem moved({kCell * static_cast<float>(j) - shopWidth / 2 + 8 * static_cast<float>(W),
                                shopHeight / 2 - kCell * static_cast<float>(i) - 8 * static_cast<float>(H)},
                               entry.Sprites);
                moved.Scale = entry.Scale;
                packed.PageItems.push_back(std::move(moved));
                for (int y = i; y < i + H; ++y)
                    for (int x = j; x < j + W; ++x) packed.Cells[y][x] = 1;
                placed = true;
            }
        // Packing largest first can leave out a tile the first pass found room for; the page then
        // keeps the first pass's places, so no unlocked decoration goes missing from the shop.
        if (!placed) return false;
    }
    page = std::move(packed);
    return true;
}

void ShopBehaviour::CenterItemsOnPage(Page& page) {
    if (page.PageItems.empty()) return;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The box starts from the first tile rather than from zero; otherwise it would stretch to take
    // in the area's centre even when no tile is there.
    bool first = true;
    for (const PageItem& e : page.PageItems) {
        const Vector2 w = (e.Sprites.empty() ? Vector2() : WorldSize(e.Sprites.front())) * e.Scale;
        const float x0 = e.Position.x - kCell * w.x / 2, x1 = e.Position.x + kCell * w.x / 2;
        const float y0 = e.Position.y - kCell * w.y / 2, y1 = e.Position.y + kCell * w.y / 2;
        if (first) {
            minX = x0, maxX = x1, minY = y0, maxY = y1;
            first = false;
        } else {
            minX = std::min(minX, x0), maxX = std::max(maxX, x1);
            minY = std::min(minY, y0), maxY = std::max(maxY, y1);
        }
    }
    // The middle of the box around the pictures becomes the new origin. Tiles spanning -100 to 20
    // have their middle at -40, and after the shift they span -60 to 60.
    const Vector2 shift(minX + (maxX - minX) / 2, minY + (maxY - minY) / 2);
    for (PageItem& e : page.PageItems) e.Position = e.Position - shift;
}
