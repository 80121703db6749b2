#pragma once
// One frame's world sprites: collected, sorted back to front (sorting layer, then order, then
// depth with the farther drawn first, then the order they were added) and drawn through a camera.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Graphics.h"
#include "engine/render/Projection.h"

namespace engine {

class Sprite;

// Maps local points to world points: world = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    static Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Rotation in degrees (counter-clockwise), then scale, then translation.
    static Affine2D TRS(Vector2 t, float degrees, Vector2 scale);
};

struct SpriteDraw {
    const Sprite* sprite = nullptr;
    Affine2D world;        // the renderer's local-to-world mapping
    float depth = 0;       // world z
    Color color = Color::White();
    bool flipX = false, flipY = false;
    int layer = 0;         // SortingLayers::IndexOf
    int order = 0;         // sorting order within the layer
};

class SpriteDrawList {
public:
    void Clear() { items_.clear(); }
    void Add(const SpriteDraw& item) { items_.push_back(item); }
    size_t size() const { return items_.size(); }
    // Sorts back to front, stable for equal keys.
    void Sort();
    // Sorts, then draws everything in front of the camera (depth above its z) that touches the view.
    void Draw(Graphics& graphics, const Projection& camera);
    const std::vector<SpriteDraw>& items() const { return items_; }

private:
    std::vector<SpriteDraw> items_;
};

// Draws one sprite through a camera (no sorting, no culling).
void DrawSprite(Graphics& graphics, const Projection& camera, const SpriteDraw& item);

}  // namespace engine
