#pragma once
// Repeating textures on any backend: triangles whose texture coordinates leave 0..1 are cut
// along the integer grid lines of texture space, and each piece is shifted back into 0..1.
// The drawing backends then only ever see coordinates they can sample without wrapping.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TexVertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// Appends to `out` a triangle list (three vertices per triangle) covering the input triangle
// list `vertices`/`indices`, with every uv inside 0..1. Indices out of range are skipped.
void WrapRepeating(const std::vector<TexVertex>& vertices, const std::vector<int>& indices,
                   std::vector<TexVertex>& out);

}  // namespace engine
