/*
 * Turns the curve's points into what is seen and touched: two wall lines, two wall colliders and
 * the mesh between them. DrawWalls rebuilds all of these from one sorted list, so the picture and
 * the collision shape agree in each frame. The background is separate: UpdateBackground turns the
 * scrolled distance into picture widths, and SetBackgroundOffset shifts the tiles by the fraction.
 */
#include "game/MiniGames/CavernDash/CavernWalls.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/mesh/LineRenderer.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/physics/Collider2D.h"
#include "game/MiniGames/CavernDash/CavernCurve.h"

bool CavernWalls::HasWalls() const { return topWallRenderer && bottomWallRenderer; }
bool CavernWalls::HasColliders() const { return topWallCollider && bottomWallCollider; }
bool CavernWalls::HasInside() const { return innerCavernMesh && innerCavernRenderer; }

bool CavernWalls::DrawWalls(const CavernCurve& curve) {
    if (!HasWalls() || !HasColliders() || !HasInside()) {
        engine::Log::Error("ZOK: Cannot draw the cavern walls: a wall line, a wall collider or the inside is missing");
        return false;
    }
    // Wrapped points break the index order; drawn unsorted, a line would run back across the view.
    const std::vector<int> order = curve.Order();
    const size_t n = order.size();
    std::vector<engine::Vector3> top(n), bottom(n);
    std::vector<engine::Vector2> top2(n), bottom2(n);
    for (size_t k = 0; k < n; ++k) {
        const size_t i = static_cast<size_t>(order[k]);
        const float x = curve.xPositions[i];
        top[k] = {x, curve.topYPositions[i], 0};
        bottom[k] = {x, curve.bottomYPositions[i], 0};
        top2[k] = {top[k].x, top[k].y};
        bottom2[k] = {bottom[k].x, bottom[k].y};
    }
    // Texture units per world unit. At 0.1 and 12.7 units scrolled, the wall offset below is 12 *
    // 0.1 = 1.2, which leaves -0.2.
    const float scale = curve.settings.wallTextureScale;
    // The walls' texture moves in whole-unit steps of the scroll.
    const float wallOffset = -std::fmod(std::floor(curve.noiseOffset) * scale, 1.0f);
    for (engine::LineRenderer* line : {topWallRenderer.Get(), bottomWallRenderer.Get()}) {
        line->textureMode = engine::LineTextureMode::RepeatPerSegment;
        line->textureScale = {scale, 1};
        line->textureOffset = {wallOffset, 0};
    }
    topWallRenderer->SetPositions(top);
    bottomWallRenderer->SetPositions(bottom);
    topWallCollider->SetPoints(top2);
    bottomWallCollider->SetPoints(bottom2);

    if (!innerCavernMesh->mesh) innerCavernMesh->mesh = std::make_shared<engine::Mesh>();
    engine::Mesh& mesh = *innerCavernMesh->mesh;
    // Triangles are appended below, so the old ones must go first or they would pile up with each
    // draw.
    mesh.Clear();
    // The top points take indices 0 to n - 1 and the bottom points n to 2n - 1.
    mesh.vertices.resize(2 * n);
    mesh.uv.resize(2 * n);
    for (size_t k = 0; k < n; ++k) {
        mesh.vertices[k] = {top[k].x, top[k].y, 0.1f};
        mesh.vertices[n + k] = {bottom[k].x, bottom[k].y, 0.1f};
        mesh.uv[k] = {top[k].x * scale, 1};
        mesh.uv[n + k] = {bottom[k].x * scale, 0};
    }
    const int N = static_cast<int>(n);
    // Two triangles fill the strip between neighbouring columns: with 20 points, k = 0 gives (0,
    // 20, 1) and (1, 20, 21). Both wind the same way, so their normals agree. Fewer than two
    // points give no triangles.
    for (int k = 0; k + 1 < N; ++k) {
        mesh.triangles.insert(mesh.triangles.end(), {k, N + k, k + 1, k + 1, N + k, N + k + 1});
    }
    mesh.RecalculateNormals();
    innerCavernRenderer->textureOffset = {curve.noiseOffset * scale, 0};
    innerCavernRenderer->textureScale = {scale, 1};
    return true;
}

// Stores the offset even when there are no tiles to move. Using floor keeps the fraction from 0 up
// to 1 for negative offsets too. With a width of 8, an offset of 1.25 shifts the tiles by -2.
void CavernWalls::SetBackgroundOffset(engine::Vector2 offset) {
    backgroundOffset = offset;
    engine::Transform* tiles = backgroundTiles.Get();
    if (!tiles || backgroundTileWidth <= 0) return;
    // An offset of one picture width looks the same as none.
    const float shift = -(offset.x - std::floor(offset.x)) * backgroundTileWidth;
    const engine::Vector3 p = tiles->localPosition();
    tiles->SetLocalPosition({shift, p.y, p.z});
}

// The width check also guards the division. With a width of 8, 12 units scrolled give an offset of
// 1.5 and a shift of -4.
void CavernWalls::UpdateBackground(const CavernCurve& curve) {
    // One picture width for each picture width scrolled.
    if (backgroundTileWidth > 0) SetBackgroundOffset({curve.noiseOffset / backgroundTileWidth, 0});
}
