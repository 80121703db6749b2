/*
 * Builds a line's triangle strip in three passes: the directions into and out of each point, the
 * distance travelled to it, and two vertices on either side of it. The distance fraction t drives
 * width, colour and, in stretch mode, the texture coordinate. Neighbouring segments share the two
 * vertices at their joint, so the strip has no gaps at corners.
 */
#include "engine/mesh/LineGeometry.h"

namespace engine {
namespace {

// A sharp turn would push a mitre far out; past this factor the joint is simply cut short.
constexpr float kMaxMiter = 2.0f;

// A quarter turn counter-clockwise: travel along (1, 0) gives (0, 1), so the result points to the
// left.
Vector2 Perp(Vector2 d) { return {-d.y, d.x}; }

}  // namespace

void BuildLine(const std::vector<Vector2>& points, const LineStyle& style, std::vector<TexVertex>& vertices,
               std::vector<int>& indices) {
    // Cleared before the early return, so a line that is too short also empties what an earlier
    // call left behind.
    vertices.clear();
    indices.clear();
    const size_t n = points.size();
    if (n < 2) return;

    // Directions into and out of each point, skipping zero-length segments so that a repeated
    // point shares its twin's joint.
    std::vector<Vector2> in(n), out(n);
    Vector2 last;
    for (size_t i = 1; i < n; ++i) {
        Vector2 d = (points[i] - points[i - 1]).Normalized();
        if (d != Vector2{}) last = d;
        in[i] = last;
    }
    // The backward pass fills out[] from the next real segment; without the reset, trailing
    // repeated points would take a direction from the forward pass.
    last = {};
    for (size_t i = n - 1; i-- > 0;) {
        Vector2 d = (points[i + 1] - points[i]).Normalized();
        if (d != Vector2{}) last = d;
        out[i] = last;
    }
    // The ends have a segment on one side only; copying its direction makes their cut square.
    in[0] = out[0];
    out[n - 1] = in[n - 1];

    std::vector<float> along(n, 0);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vector2::Distance(points[i - 1], points[i]);
    float total = along.back();

    vertices.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        // When all points coincide the length is zero, so the point's index stands in and avoids 0
        // / 0.
        float t = total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        float half = Mathf::LerpUnclamped(style.startWidth, style.endWidth, t) * 0.5f;
        Vector2 a = Perp(in[i]), b = Perp(out[i]);
        Vector2 m = (a + b).Normalized();
        float c = Vector2::Dot(m, a);
        // Stretching by 1 / c keeps the segments at full width through the bend: a right-angle
        // turn has c = 0.707 and a factor of 1.41, while c = 0.25 would ask for 4 and gets 2. On a
        // full reversal a and b cancel, so the incoming side is used.
        Vector2 normal = m == Vector2{} ? a : m * std::min(kMaxMiter, c > 1e-4f ? 1 / c : kMaxMiter);
        float u = style.textureMode == LineTextureMode::RepeatPerSegment ? static_cast<float>(i) : t;
        Color color = Color::Lerp(style.startColor, style.endColor, t);
        auto uv = [&](float v) {
            return Vector2{u * style.textureScale.x + style.textureOffset.x, v * style.textureScale.y + style.textureOffset.y};
        };
        vertices.push_back({points[i] + normal * half, color, uv(1)});
        vertices.push_back({points[i] - normal * half, color, uv(0)});
    }
    indices.reserve((n - 1) * 6);
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
        // Point i owns vertices 2i (left) and 2i + 1 (right), so segment 1 uses 2, 3, 4 and 3, 5,
        // 4.
        int k = i * 2;
        indices.insert(indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
    }
}

}  // namespace engine
