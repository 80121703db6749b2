#pragma once
// Turns a polyline into a strip of textured triangles: width and colour run from the start to
// the end of the line, joints are mitred, and the texture either stretches over the whole line
// or repeats once per segment. Texture scale and offset apply as uv * scale + offset.

#include <vector>

#include "engine/mesh/UvWrap.h"

namespace engine {

enum class LineTextureMode { Stretch, RepeatPerSegment };

struct LineStyle {
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    LineTextureMode textureMode = LineTextureMode::Stretch;
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};
};

// Fills vertices (two per point: v = 1 on the left of the direction of travel, 0 on the right)
// and a triangle list. Fewer than two points give nothing.
void BuildLine(const std::vector<Vector2>& points, const LineStyle& style, std::vector<TexVertex>& vertices,
               std::vector<int>& indices);

}  // namespace engine
