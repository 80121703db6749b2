/*
 * Last step between world-space geometry and Graphics, shared by the line and mesh renderers.
 * Textured triangles are cut at the repeats first, then every vertex is converted to device
 * pixels, a tinted colour and a position in the texture.
 */
#include "engine/mesh/WorldTriangles.h"

#include "engine/render/Graphics.h"
#include "engine/render/Projection.h"
#include "engine/render/Sprite.h"

namespace engine {

void DrawWorldTriangles(Graphics& graphics, const Projection& view, const Sprite* sprite, Color tint,
                        const std::vector<TexVertex>& vertices, const std::vector<int>& indices) {
    std::vector<TexVertex> pieces;
    // Cutting matters only when there is a texture to sample; otherwise the indexed vertices are
    // simply copied out.
    if (sprite && sprite->texture()) {
        WrapRepeating(vertices, indices, pieces);
    } else {
        for (int i : indices)
            if (i >= 0 && static_cast<size_t>(i) < vertices.size()) pieces.push_back(vertices[static_cast<size_t>(i)]);
        // Rounds down to whole triangles: 7 vertices become 6.
        pieces.resize(pieces.size() / 3 * 3);
    }
    if (pieces.empty()) return;

    const Texture* texture = sprite ? sprite->texture().get() : nullptr;
    Rect r = sprite ? sprite->rect() : Rect{};
    // The sprite's rectangle is in texture pixels, and dividing by the texture size gives 0..1:
    // with x = 32 and width 32 in a texture 128 wide, u = 0.5 lands at 48 / 128 = 0.375. Size 1
    // avoids a division by zero without a texture.
    float tw = texture ? static_cast<float>(texture->width()) : 1, th = texture ? static_cast<float>(texture->height()) : 1;
    std::vector<Vertex> device;
    device.reserve(pieces.size());
    for (const TexVertex& v : pieces) {
        Vertex d;
        d.position = view.WorldToDevice(Vector3{v.position.x, v.position.y, 0});
        d.color = Color32::From(v.color * tint);
        // Texture rows run from the top; our v runs from the bottom.
        d.uv = {(r.x + v.uv.x * r.width) / tw, (r.y + (1 - v.uv.y) * r.height) / th};
        device.push_back(d);
    }
    // The vertices are already written out three per triangle, so the index list just counts up.
    std::vector<int> order(device.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    graphics.DrawTriangles(texture, device, order);
}

}  // namespace engine
