#pragma once
// Draws world-space textured triangles with a repeating texture: cuts them at texture-repeat
// lines (UvWrap), maps each piece into the sprite's rectangle of its texture and the view's
// device pixels, then hands them to Graphics in one call.

#include <memory>
#include <vector>

#include "engine/mesh/UvWrap.h"

namespace engine {

class Graphics;
class Sprite;
struct Projection;

// `vertices` hold world positions and uv with v = 0 at the bottom of the image; `sprite` may be
// null for untextured (vertex colour only) triangles. `tint` multiplies every vertex colour.
void DrawWorldTriangles(Graphics& graphics, const Projection& view, const Sprite* sprite, Color tint,
                        const std::vector<TexVertex>& vertices, const std::vector<int>& indices);

}  // namespace engine
