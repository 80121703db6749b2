#pragma once
// The cavern as it is drawn: the two wall lines, their edge colliders (on objects tagged
// "CavernWall"), the mesh of the inside and the background, all rebuilt from the curve's points
// in x order every frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class EdgeCollider2D;
class LineRenderer;
class MeshFilter;
class MeshRenderer;
class Transform;
}  // namespace engine
class CavernCurve;

class CavernWalls : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> topWallRenderer, bottomWallRenderer;
    engine::Ref<engine::EdgeCollider2D> topWallCollider, bottomWallCollider;
    engine::Ref<engine::MeshFilter> innerCavernMesh;
    engine::Ref<engine::MeshRenderer> innerCavernRenderer;
    // The rock beyond the walls: tiles of one picture under one holder. Its texture offset (the
    // "_TextureOffset", in picture widths) shifts the tiles; they are upright sprites, which the
    // software renderer draws as plain copies.
    engine::Ref<engine::Transform> backgroundTiles;
    float backgroundTileWidth = 0;
    engine::Vector2 backgroundOffset;
    void SetBackgroundOffset(engine::Vector2 offset);

    bool HasWalls() const;
    bool HasColliders() const;
    bool HasInside() const;
    // False (with an error logged) when a part is missing; nothing is drawn then.
    bool DrawWalls(const CavernCurve& curve);
    void UpdateBackground(const CavernCurve& curve);
};
