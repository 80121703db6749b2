#pragma once
// A textured line through many points: width and colour from start to end, mitred joints, and
// a texture that stretches over the line or repeats once per segment, moved by textureOffset and
// scaled by textureScale (uv * scale + offset; the texture repeats outside 0..1).

#include <memory>
#include <vector>

#include "engine/mesh/LineGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class LineRenderer final : public Renderer {
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    Color color = Color::White();  // tint over the texture and the vertex colours
    LineTextureMode textureMode = LineTextureMode::Stretch;
    std::shared_ptr<Sprite> texture;  // none: plain colour
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};
    bool useWorldSpace = true;  // false: points are in the object's own space

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);  // out of range: ignored
    Vector3 GetPosition(int index) const;           // out of range: zero
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetWidth(float width) { startWidth = endWidth = width; }

    // The points in world space.
    std::vector<Vector2> WorldPoints() const;
    Bounds bounds() const override;
    void Draw(Graphics& graphics, const Projection& camera) const override;
    // The z of the points (world space) or of the object.
    float sortingDepth() const override;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
