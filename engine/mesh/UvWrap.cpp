/*
 * Cuts each triangle along the texture grid in two stages: first into columns one unit wide in u,
 * then each column into cells one unit high in v. Clip works on convex polygons, and Emit turns
 * each remaining piece back into triangles with its cell's corner subtracted from the uv.
 * Position, colour and uv are interpolated together, so the pieces cover the original triangle
 * with the same picture.
 */
#include "engine/mesh/UvWrap.h"

#include <cmath>

namespace engine {
namespace {

// More repeats than this inside one triangle is a data error, not a pattern worth cutting:
// the triangle is then drawn uncut rather than exploding into pieces.
constexpr int kMaxCells = 256;

TexVertex Mix(const TexVertex& a, const TexVertex& b, float t) {
    return {Vector2::LerpUnclamped(a.position, b.position, t), Color::Lerp(a.color, b.color, t),
            Vector2::LerpUnclamped(a.uv, b.uv, t)};
}

float Coord(const TexVertex& v, int axis) { return axis == 0 ? v.uv.x : v.uv.y; }

// Keeps the part of the convex polygon where sign * (coord - limit) >= 0.
void Clip(const std::vector<TexVertex>& in, int axis, float limit, float sign, std::vector<TexVertex>& out) {
    // The output is emptied first, so it must not be the same vector as the input.
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const TexVertex& a = in[i];
        const TexVertex& b = in[(i + 1) % in.size()];
        // Signed distances from the limit, positive on the side that is kept.
        float da = sign * (Coord(a, axis) - limit), db = sign * (Coord(b, axis) - limit);
        if (da >= 0) out.push_back(a);
        // The edge crosses the limit, so da and db differ and the division is defined. Coordinates
        // 0.5 and 1.5 against limit 1 with sign -1 give da = 0.5, db = -0.5 and t = 0.5, the
        // midpoint.
        if ((da >= 0) != (db >= 0)) out.push_back(Mix(a, b, da / (da - db)));
    }
}

// Fans out from the first vertex, which works because clipped pieces stay convex: four corners
// give two triangles, and fewer than three give none. The clamp removes rounding errors that would
// land just outside 0..1.
void Emit(const std::vector<TexVertex>& poly, Vector2 shift, std::vector<TexVertex>& out) {
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        for (const TexVertex* v : {&poly[0], &poly[i], &poly[i + 1]}) {
            TexVertex s = *v;
            s.uv = {Mathf::Clamp01(s.uv.x - shift.x), Mathf::Clamp01(s.uv.y - shift.y)};
            out.push_back(s);
        }
    }
}

}  // namespace

void WrapRepeating(const std::vector<TexVertex>& vertices, const std::vector<int>& indices,
                   std::vector<TexVertex>& out) {
    std::vector<TexVertex> tri, column, a, b;
    for (size_t t = 0; t + 3 <= indices.size(); t += 3) {
        tri.clear();
        for (size_t k = 0; k < 3; ++k) {
            int i = indices[t + k];
            if (i < 0 || static_cast<size_t>(i) >= vertices.size()) break;
            tri.push_back(vertices[i]);
        }
        // A bad index ended the loop early, so the whole triangle is dropped and the following
        // ones keep their grouping.
        if (tri.size() != 3) continue;
        // One NaN or infinity makes the sum non-finite; such values could not be converted to the
        // integer cells below.
        if (!std::isfinite(tri[0].uv.x + tri[0].uv.y + tri[1].uv.x + tri[1].uv.y + tri[2].uv.x + tri[2].uv.y))
            continue;
        float minU = std::min({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
        float maxU = std::max({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
        float minV = std::min({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y});
        float maxV = std::max({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y});
        // A coordinate exactly on a grid line belongs to the cell below it.
        int u0 = static_cast<int>(std::floor(minU)), u1 = std::max(u0, static_cast<int>(std::ceil(maxU)) - 1);
        // A range of 0.25 to 2.5 covers cells 0 to 2, and 0 to 1 covers just cell 0. For a flat
        // range at exactly 1, ceil - 1 gives 0, below v0, so max keeps the one cell 1.
        int v0 = static_cast<int>(std::floor(minV)), v1 = std::max(v0, static_cast<int>(std::ceil(maxV)) - 1);
        if (static_cast<long>(u1 - u0 + 1) * (v1 - v0 + 1) > kMaxCells) {
            // Drawn in one piece, with coordinates past the first cell clamped to its edge.
            Emit(tri, {std::floor(minU), std::floor(minV)}, out);
            continue;
        }
        for (int cu = u0; cu <= u1; ++cu) {
            // The buffers alternate so that no clip reads and writes the same one; column must
            // survive the whole inner loop, while a is free for reuse there.
            Clip(tri, 0, static_cast<float>(cu), 1, a);
            Clip(a, 0, static_cast<float>(cu + 1), -1, column);
            if (column.size() < 3) continue;
            for (int cv = v0; cv <= v1; ++cv) {
                Clip(column, 1, static_cast<float>(cv), 1, a);
                Clip(a, 1, static_cast<float>(cv + 1), -1, b);
                if (b.size() >= 3) Emit(b, {static_cast<float>(cu), static_cast<float>(cv)}, out);
            }
        }
    }
}

}  // namespace engine
