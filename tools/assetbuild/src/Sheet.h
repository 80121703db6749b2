#pragma once
// A sprite sheet: frames drawn from SVG text, packed into one PNG with a JSON sidecar that names
// each slice "<Name>_<i>" and gives its rectangle, pivot and the sheet's pixels per unit.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace assetbuild {

struct SheetSpec {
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
void WriteSheet(const SheetSpec& spec, const std::filesystem::path& outBase);

// Sidecar text for a sheet of the given layout (exposed for tests).
std::string SheetJson(const SheetSpec& spec, int columns, int padding);

}  // namespace assetbuild
