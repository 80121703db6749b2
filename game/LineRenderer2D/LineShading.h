#pragma once
// The line shaders, run on the CPU: each paints a line into a rectangle of device pixels (the
// quad's on-screen area), one colour per pixel with straight alpha, clear where nothing is drawn.
// A pixel's coverage comes from the distance of its centre to the line: full within half the
// thickness less half a pixel, fading to none half a pixel beyond, so edges are smooth and ends
// and joints are round.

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

// One segment with a colour at each end, a dash pattern and a tiled texture.
struct LineSegmentPaint {
    engine::Vector2 a, b;  // device pixels
    engine::Color colorA = engine::Color::Red(), colorB = engine::Color::Red();
    float thickness = 4;     // pixels
    double dashLength = 99999;  // dash and gap length, in pattern units
    double dashOffset = 0;      // shifts the pattern along the line, in pattern units
    double unitPixels = 1;      // pixels per pattern unit (the points' units)
    LineVector4 tilingOffset{1, 1, 0, 0};  // texture u runs along the line, v across it
    const engine::Texture* texture = nullptr;  // multiplies the colour; none: plain colour
    engine::Rect textureRect;                  // the part of `texture` to tile (pixels, top-left)
};

// `out` receives area.width x area.height colours, row by row from the top.
void PaintLineSegment(const LineSegmentPaint& paint, const engine::RectInt& area, std::vector<engine::Color>& out);

// The segments between consecutive points in one colour, as one shape: where segments overlap
// the colour is laid once. One point paints a dot.
void PaintPolyline(std::span<const engine::Vector2> points, float thickness, engine::Color color,
                   const engine::RectInt& area, std::vector<engine::Color>& out, std::vector<float>& scratch);
