/*
 * Paints lines into a sparse set of tiles in two passes. The first walks the rows near each
 * segment and marks the tiles it meets; Allocate then gives those tiles slots and clear pixels;
 * the second walks the same rows again and writes colours. Both passes must use the same reach and
 * area, since a pixel visited in an unmarked tile would have slot -1 and index outside the
 * buffers. A single segment takes its colour from the nearest point on a dash, while a polyline
 * first gathers the smallest distance per pixel and colours afterwards.
 */
#include "game/LineRenderer2D/LineShading.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Texture.h"

using engine::Color;
using engine::RectInt;
using engine::Vector2;

namespace {

// With a half thickness of 2, a distance of 1.5 gives 1, 2 gives 0.5 and 2.5 gives 0.
float Coverage(float halfThickness, float distance) { return std::clamp(halfThickness - distance + 0.5f, 0.0f, 1.0f); }

// How far from a segment a pixel centre can be and still be touched.
float Reach(float thickness) { return std::max(0.0f, thickness) * 0.5f + 0.5f; }

float DistanceToSegment(Vector2 q, Vector2 a, Vector2 b) {
    const Vector2 d = b - a;
    const float len2 = Vector2::Dot(d, d);
    // Two equal points have no direction; t stays 0 and the distance is measured to a, which makes
    // a dot.
    float t = len2 > 0 ? Vector2::Dot(q - a, d) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return Vector2::Distance(q, a + d * t);
}

// Calls fn(y, x0, x1) for the rows of `area` with pixel centres within `reach` of [a, b]: the x
// span of the segment inside the row's band, widened by the reach and clipped to the area.
template <class Fn>
void ForSpansNear(Vector2 a, Vector2 b, float reach, const RectInt& area, Fn fn) {
    const int rowFirst = std::max(area.y, int(std::floor(std::min(a.y, b.y) - reach - 0.5f)));
    const int rowLast = std::min(area.y + area.height - 1, int(std::ceil(std::max(a.y, b.y) + reach - 0.5f)));
    const float dy = b.y - a.y;
    for (int y = rowFirst; y <= rowLast; ++y) {
        const float cy = float(y) + 0.5f;
        float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
        // A nearly level segment would divide by almost zero, so it keeps its whole x range for
        // each row.
        if (std::fabs(dy) > 1e-6f) {
            const float t0 = std::clamp((cy - reach - a.y) / dy, 0.0f, 1.0f);
            const float t1 = std::clamp((cy + reach - a.y) / dy, 0.0f, 1.0f);
            const float x0 = a.x + (b.x - a.x) * t0, x1 = a.x + (b.x - a.x) * t1;
            // On a segment that runs towards smaller y, or smaller x, the two ends come out
            // swapped, hence the min and max.
            lo = std::min(x0, x1);
            hi = std::max(x0, x1);
        }
        const int colFirst = std::max(area.x, int(std::floor(lo - reach - 0.5f)));
        const int colLast = std::min(area.x + area.width - 1, int(std::ceil(hi + reach - 0.5f)));
        if (colFirst <= colLast) fn(y, colFirst, colLast);
    }
}

// Marks the tiles near [a, b], then, once every segment is marked and slots are given, visits
// the pixels near it: fn(slot, x, y).
template <class Fn>
void ForPixelsNear(Vector2 a, Vector2 b, float reach, LineTiles& tiles, Fn fn) {
    ForSpansNear(a, b, reach, tiles.area(), [&](int y, int x0, int x1) {
        for (int x = x0; x <= x1; ++x) fn(tiles.SlotAt(x, y), x, y);
    });
}

// Rounding down keeps negative values in range: -3 with period 10 becomes 7, where fmod would give
// -3.
double Wrap(double v, double period) { return v - std::floor(v / period) * period; }

// The point along the line (pixels from a) nearest to `along` that lies on a dash; false when the
// line shows no dash at all near it.
bool NearestOnDash(double along, double length, double dash, double offset, double& nearest) {
    const double clamped = std::clamp(along, 0.0, length);
    // A dash length that is zero, negative, NaN or infinite means a solid line.
    if (!(dash > 0) || !std::isfinite(dash)) {
        nearest = clamped;
        return true;
    }
    const double period = 2 * dash;
    const double phase = Wrap(clamped + offset, period);
    if (phase < dash) {
        nearest = clamped;
        return true;
    }
    // In a gap: the end of the dash behind or the start of the next one, whichever is closer and
    // still on the line.
    const double back = clamped - (phase - dash), ahead = clamped + (period - phase);
    const bool backOk = back >= 0, aheadOk = ahead <= length;
    // A short line can lie wholly inside a gap: length 3, dash 10 and offset 12 at position 1 give
    // -2 and 8, both off the line.
    if (!backOk && !aheadOk) return false;
    if (backOk && (!aheadOk || std::fabs(along - back) <= std::fabs(ahead - along)))
        nearest = back;
    else
        nearest = ahead;
    return true;
}

float Fraction(float v) { return v - std::floor(v); }

}  // namespace

float RoundHalfToEven(float v) {
    const float down = std::floor(v), rest = v - down;
    if (rest > 0.5f) return down + 1;
    if (rest < 0.5f) return down;
    // Only exact halves get here. For -2.5 the floor is -3, which is odd, so the result is -2.
    return std::fmod(down, 2.0f) == 0 ? down : down + 1;
}

void LineTiles::Begin(const RectInt& area) {
    area_ = {area.x, area.y, std::max(0, area.width), std::max(0, area.height)};
    // Rounded up so a partly covered last tile counts: a width of 40 needs 3 columns.
    columns_ = (area_.width + kSize - 1) / kSize;
    rows_ = (area_.height + kSize - 1) / kSize;
    slotOfTile_.assign(size_t(columns_) * size_t(rows_), -2);
    tileOfSlot_.clear();
    used_ = 0;
    pixels_.clear();
}

// Call this between Begin and Allocate only; marking later would overwrite slots already given
// with -1.
void LineTiles::MarkSpan(int y, int x0, int x1) {
    if (y < area_.y || y >= area_.y + area_.height) return;
    x0 = std::max(x0, area_.x);
    x1 = std::min(x1, area_.x + area_.width - 1);
    if (x0 > x1) return;
    const int row = (y - area_.y) / kSize;
    for (int c = (x0 - area_.x) / kSize; c <= (x1 - area_.x) / kSize; ++c) slotOfTile_[size_t(row * columns_ + c)] = -1;
}

void LineTiles::Allocate() {
    // Going through tiles in row order gives neighbours in a row consecutive slots, which
    // ForEachRun relies on.
    for (size_t t = 0; t < slotOfTile_.size(); ++t) {
        if (slotOfTile_[t] != -1) continue;
        slotOfTile_[t] = used_++;
        tileOfSlot_.push_back(int(t));
    }
    pixels_.assign(size_t(used_) * kSize * kSize, Color::Clear());
}

int LineTiles::SlotAt(int x, int y) const {
    if (x < area_.x || y < area_.y || x >= area_.x + area_.width || y >= area_.y + area_.height) return -1;
    const int s = slotOfTile_[size_t(((y - area_.y) / kSize) * columns_ + (x - area_.x) / kSize)];
    return s >= 0 ? s : -1;
}

Vector2 LineTiles::SlotOrigin(int slot) const {
    const int tile = tileOfSlot_[size_t(slot)];
    return {float(area_.x + (tile % columns_) * kSize), float(area_.y + (tile / columns_) * kSize)};
}

void PaintLineSegment(const LineSegmentPaint& p, const RectInt& area, LineTiles& out) {
    out.Begin(area);
    // Written as a negated test so that a NaN thickness also ends here, with no slots in use.
    if (area.width <= 0 || area.height <= 0 || !(p.thickness > 0)) {
        out.Allocate();
        return;
    }
    const float reach = Reach(p.thickness);
    ForSpansNear(p.a, p.b, reach, out.area(), [&](int y, int x0, int x1) { out.MarkSpan(y, x0, x1); });
    out.Allocate();

    const Vector2 d = p.b - p.a;
    const float length = d.Magnitude();
    // A zero-length segment gets an arbitrary direction, and clamping to its length of 0 then
    // keeps the nearest point at a.
    const Vector2 dir = length > 0 ? d * (1.0f / length) : Vector2{1, 0};
    const double unit = p.unitPixels > 0 ? p.unitPixels : 1.0;
    // Dash values become pixels here: a dash of 0.5 at 100 pixels per unit is 50 pixels on and 50
    // off.
    const double dash = p.dashLength * unit, offset = p.dashOffset * unit;
    const float half = p.thickness * 0.5f;
    const bool textured = p.texture && p.textureRect.width > 0 && p.textureRect.height > 0;

    ForPixelsNear(p.a, p.b, reach, out, [&](int slot, int x, int y) {
        const Vector2 q{float(x) + 0.5f, float(y) + 0.5f};
        const double along = Vector2::Dot(q - p.a, dir);
        double nearest = 0;
        if (!NearestOnDash(along, length, dash, offset, nearest)) return;
        const Vector2 onLine = p.a + dir * float(nearest);
        // Distance is taken to the nearest dash point, not to the whole line, so each dash gets
        // round ends too.
        const float cover = Coverage(half, Vector2::Distance(q, onLine));
        if (cover <= 0) return;
        const float s = length > 0 ? float(nearest / length) : 0.0f;
        Color c = Color::Lerp(p.colorA, p.colorB, s);
        if (textured) {
            const Vector2 rel = q - p.a;
            // Runs from 0 at one edge through 0.5 on the line to 1 at the other edge; 1 pixel off
            // the middle of a 4-pixel line is 0.25 or 0.75.
            const float across = (dir.x * rel.y - dir.y * rel.x) / p.thickness + 0.5f;
            const float u = Fraction(s * p.tilingOffset.x + p.tilingOffset.z);
            const float v = Fraction(across * p.tilingOffset.y + p.tilingOffset.w);
            const engine::Rect& r = p.textureRect;
            // Fraction can round up to exactly 1 for a tiny negative input, so the upper limit
            // keeps the texel inside the rectangle.
            const int tx = int(r.x + std::min(u * r.width, r.width - 1));
            const int ty = int(r.y + std::min((1 - v) * r.height, r.height - 1));
            c = c * p.texture->GetPixel(tx, ty);
        }
        // Coverage scales alpha alone because the colours are not premultiplied.
        c.a *= cover;
        out.Pixel(slot, x, y) = c;
    });
}

void PaintPolyline(std::span<const Vector2> points, float thickness, Color color, const RectInt& area,
                   LineTiles& out) {
    out.Begin(area);
    if (area.width <= 0 || area.height <= 0 || points.empty() || !(thickness > 0)) {
        out.Allocate();
        return;
    }
    const float reach = Reach(thickness);
    auto segments = [&](auto&& visit) {
        // The loop below makes no pass for a single point, so that point is visited as a segment
        // of no length.
        if (points.size() == 1) visit(points[0], points[0]);
        for (size_t k = 0; k + 1 < points.size(); ++k) visit(points[k], points[k + 1]);
    };
    segments([&](Vector2 a, Vector2 b) {
        ForSpansNear(a, b, reach, out.area(), [&](int y, int x0, int x1) { out.MarkSpan(y, x0, x1); });
    });
    out.Allocate();
    // Nearest distance to any segment per pixel, so the pieces join into one shape.
    const float far = std::numeric_limits<float>::max();
    // Must follow Allocate, as the scratch buffer takes its size from the pixel buffer.
    out.ResetScratch(far);
    segments([&](Vector2 a, Vector2 b) {
        ForPixelsNear(a, b, reach, out, [&](int slot, int x, int y) {
            float& nearest = out.Scratch(slot, x, y);
            // Keeping the minimum and colouring once at the end stops a translucent line from
            // growing darker where segments cross.
            nearest = std::min(nearest, DistanceToSegment({float(x) + 0.5f, float(y) + 0.5f}, a, b));
        });
    });
    const float half = thickness * 0.5f;
    const std::vector<float>& distances = out.scratch();
    for (int slot = 0; slot < out.slots(); ++slot) {
        const Vector2 origin = out.SlotOrigin(slot);
        for (int ly = 0; ly < LineTiles::kSize; ++ly)
            for (int lx = 0; lx < LineTiles::kSize; ++lx) {
                const float dist = distances[size_t(slot) * LineTiles::kSize * LineTiles::kSize + size_t(ly) * LineTiles::kSize + size_t(lx)];
                // Still untouched: no segment came near, or the tile hangs over the area's edge,
                // where pixels are never visited.
                if (dist == far) continue;
                const float cover = Coverage(half, dist);
                if (cover > 0) out.Pixel(slot, int(origin.x) + lx, int(origin.y) + ly) = color.WithAlpha(color.a * cover);
            }
    }
}
