#pragma once
// The line shaders, run on the CPU: each paints a line inside a rectangle of device pixels (the
// quad's on-screen area), one colour per pixel with straight alpha. A pixel's coverage comes from
// the distance of its centre to the line: full within half the thickness less half a pixel,
// fading to none half a pixel beyond, so edges are smooth and ends and joints are round.
// Only the small square tiles of the area that the line comes near are painted and kept, so the
// cost follows the line's length, not the area of its box.

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Graphics.h"
#include "game/LineRenderer2D/LineMaterial.h"

namespace engine {
class Texture;
}

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
float RoundHalfToEven(float v);

// The painted tiles of one line: tiles are numbered in rows from the area's top-left; the ones in
// use get slots in that order, kSize x kSize colours each (rows from the top).
class LineTiles {
public:
    static constexpr int kSize = 16;

    // Starts over for a new area with no tiles in use.
    void Begin(const engine::RectInt& area);
    // Takes in the tiles under device row `y`, columns x0..x1 (clipped to the area).
    void MarkSpan(int y, int x0, int x1);
    // Gives slots to the marked tiles and clears their pixels; marking is over.
    void Allocate();

    const engine::RectInt& area() const { return area_; }
    int slots() const { return used_; }
    // The tile a device pixel lies in, or -1 when it is outside the area or its tile is not in use.
    int SlotAt(int x, int y) const;
    engine::Color& Pixel(int slot, int x, int y) { return pixels_[Index(slot, x, y)]; }
    float& Scratch(int slot, int x, int y) { return scratch_[Index(slot, x, y)]; }
    void ResetScratch(float value) { scratch_.assign(pixels_.size(), value); }
    const std::vector<engine::Color>& pixels() const { return pixels_; }
    std::vector<float>& scratch() { return scratch_; }
    // Device position (top-left) of a slot's tile.
    engine::Vector2 SlotOrigin(int slot) const;
    // Visits runs of slots whose tiles sit side by side in one row: fn(firstSlot, count).
    template <class Fn> void ForEachRun(Fn fn) const;

private:
    size_t Index(int slot, int x, int y) const {
        const int tile = tileOfSlot_[size_t(slot)];
        const int lx = x - area_.x - (tile % columns_) * kSize, ly = y - area_.y - (tile / columns_) * kSize;
        return size_t(slot) * kSize * kSize + size_t(ly) * kSize + size_t(lx);
    }
    engine::RectInt area_;
    int columns_ = 0, rows_ = 0, used_ = 0;
    std::vector<int> slotOfTile_;  // -2 untouched, -1 marked (before Allocate), else the slot
    std::vector<int> tileOfSlot_;
    std::vector<engine::Color> pixels_;
    std::vector<float> scratch_;
};

template <class Fn>
void LineTiles::ForEachRun(Fn fn) const {
    int s = 0;
    while (s < used_) {
        int n = 1;
        while (s + n < used_ && tileOfSlot_[size_t(s + n)] == tileOfSlot_[size_t(s)] + n &&
               tileOfSlot_[size_t(s)] / columns_ == tileOfSlot_[size_t(s + n)] / columns_)
            ++n;
        fn(s, n);
        s += n;
    }
}

// One segment with a colour at each end, a dash pattern and a tiled texture.
struct LineSegmentPaint {
    engine::Vector2 a, b;  // device pixels
    engine::Color colorA = engine::Color::Red(), colorB = engine::Color::Red();
    float thickness = 4;        // pixels
    double dashLength = 99999;  // dash and gap length, in pattern units
    double dashOffset = 0;      // shifts the pattern along the line, in pattern units
    double unitPixels = 1;      // pixels per pattern unit (the points' units)
    LineVector4 tilingOffset{1, 1, 0, 0};      // texture u runs along the line, v across it
    const engine::Texture* texture = nullptr;  // multiplies the colour; none: plain colour
    engine::Rect textureRect;                  // the part of `texture` to tile (pixels, top-left)
};

void PaintLineSegment(const LineSegmentPaint& paint, const engine::RectInt& area, LineTiles& out);

// The segments between consecutive points in one colour, as one shape: where segments overlap
// the colour is laid once. One point paints a dot.
void PaintPolyline(std::span<const engine::Vector2> points, float thickness, engine::Color color,
                   const engine::RectInt& area, LineTiles& out);
