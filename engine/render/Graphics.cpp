/*
 * Holds the drawing code shared by the backends, built on their virtual primitives. Lines become
 * quads, and quads become either a plain copy or fill, or two triangles. Clips are kept as a stack
 * of already narrowed rectangles, and the backend is told of the new top after each change.
 */
#include "engine/render/Graphics.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

Color32 Color32::From(Color c) {
    // Clamps first, so out-of-range channels saturate instead of wrapping; 0.5 becomes 127.5 and
    // rounds to 128.
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

RectInt RectInt::Intersect(const RectInt& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Rectangles that do not meet give a zero size, not a negative one: x spans 0..10 and 20..25
    // give x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Graphics::DrawQuad(const Texture* texture, const Rect& source, const Vector2 (&corners)[4], Color tint) {
    // Upright (possibly mirrored) quads are plain copies: cheaper and exact on every backend.
    const Vector2 &tl = corners[0], &tr = corners[1], &br = corners[2], &bl = corners[3];
    // The comparison is exact, so the slightest tilt takes the triangle path below.
    if (tl.y == tr.y && bl.y == br.y && tl.x == bl.x && tr.x == br.x) {
        // The sizes keep their sign to carry mirroring: a left corner at 30 and a right one at 10
        // give width -20. FillRect has nothing to mirror and gets a normalised rectangle.
        const Rect dest{tl.x, tl.y, tr.x - tl.x, bl.y - tl.y};
        if (texture)
            DrawTexture(*texture, source, dest, tint);
        else
            FillRect({std::min(tl.x, tr.x), std::min(tl.y, bl.y), std::fabs(dest.width), std::fabs(dest.height)},
                     tint);
        return;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // An empty source keeps the 0..1 defaults, which span the whole texture.
    if (texture && source.width > 0 && source.height > 0) {
        u0 = source.x / float(texture->width());
        v0 = source.y / float(texture->height());
        u1 = source.xMax() / float(texture->width());
        v1 = source.yMax() / float(texture->height());
    }
    Color32 c = Color32::From(tint);
    const Vertex v[4] = {{corners[0], c, {u0, v0}},
                         {corners[1], c, {u1, v0}},
                         {corners[2], c, {u1, v1}},
                         {corners[3], c, {u0, v1}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(texture, v, kIndices);
}

void Graphics::DrawLine(Vector2 from, Vector2 to, float thickness, Color color) {
    Vector2 d = to - from;
    float len = d.Magnitude();
    if (len <= 0 || thickness <= 0) return;
    // A perpendicular half as long as the line is thick: from (0,0) to (3,4) with thickness 2, n
    // is (-0.8, 0.6). The length check above also keeps this division from dividing by zero.
    Vector2 n = Vector2{-d.y, d.x} * (thickness * 0.5f / len);
    const Vector2 corners[4] = {from + n, to + n, to - n, from - n};
    DrawQuad(nullptr, {}, corners, color);
}

void Graphics::PushClip(const RectInt& rect) {
    // Storing the intersection means a pop only has to reapply the entry beneath.
    clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
    ApplyClip(clips_.back());
}

void Graphics::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    // After the last pop this passes nullopt, meaning no clip. A pop on an empty stack does
    // nothing.
    ApplyClip(currentClip());
}

std::optional<RectInt> Graphics::currentClip() const {
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
}

bool Graphics::SaveScreenshot(const std::filesystem::path& file) {
    auto pixels = ReadPixels();
    if (!pixels) {
        Log::Error("Screenshot: cannot read the frame");
        return false;
    }
    return pixels->SavePng(file);
}

}  // namespace engine
