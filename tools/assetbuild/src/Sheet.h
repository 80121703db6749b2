#pragma once
// A sprite sheet: frames drawn from SVG text, packed into one PNG with a JSON sidecar that names
// each slice "<Name>_<i>" and gives its rectangle, pivot and the sheet's pixels per unit.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace assetbuild {

struct SheetLayout {
    std::string name;                 // slice base name, e.g. "GoldfishRedStriped"
    std::vector<std::string> frames;  // one SVG document per frame
    int frameWidth = 0;               // pixels
    int frameHeight = 0;
    float pivotX = 0.5f;              // 0..1 from the left
    float pivotY = 0.5f;              // 0..1 from the bottom
    int ppu = 16;
    std::array<int, 4> border{0, 0, 0, 0};  // nine-slice insets in pixels: left, bottom, right, top
    bool slice = true;                      // false: a single image, no "_<i>" suffix
};

// Renders the sheet to <outBase>.png and <outBase>.json. Throws std::runtime_error on bad SVG.
void WriteSheet(const SheetLayout& sheet, const std::filesystem::path& outBase);

// The alpha channel (0..255, row by row from the top) of one SVG drawn at w x h pixels.
std::vector<unsigned char> RenderAlpha(const std::string& svg, int width, int height);

// A convex outline of the opaque pixels, in world units from the pivot (y up), as the collider
// text {"paths":[[[x,y],...]]}; pivot as in SheetLayout.
std::string ColliderJson(const std::vector<unsigned char>& alpha, int width, int height, float pivotX, float pivotY,
                         int ppu);

// Sidecar text for a sheet of the given layout (exposed for tests).
std::string SheetJson(const SheetLayout& sheet, int columns, int padding);

}  // namespace assetbuild
