/*
 * Draws the mesh held by the MeshFilter on the same object. Each query looks the mesh up again and
 * transforms its vertices to world space, so edits to the mesh or the object take effect without
 * any notification. Draw also fills in missing attributes and applies the texture scale and offset
 * before handing over the triangles.
 */
#include "engine/mesh/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/mesh/WorldTriangles.h"

namespace engine {

// The pointer is borrowed from the filter's shared mesh and is meant for use within one call; it
// is null without a filter or without a mesh in it.
const Mesh* MeshRenderer::CurrentMesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter && filter->mesh ? filter->mesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* mesh = CurrentMesh();
    if (!mesh || mesh->vertices.empty()) return Bounds(transform()->position(), Vector3{});
    // Starts at a real vertex, because a box starting at the world origin would stretch to include
    // it.
    Vector3 first = transform()->TransformPoint(mesh->vertices.front());
    Bounds b(first, Vector3{});
    for (const Vector3& v : mesh->vertices) b.Encapsulate(transform()->TransformPoint(v));
    return b;
}

float MeshRenderer::sortingDepth() const {
    const Mesh* mesh = CurrentMesh();
    if (!mesh || mesh->vertices.empty()) return transform()->position().z;
    // Summed in double so that many vertices do not wear away the precision of the mean.
    double sum = 0;
    for (const Vector3& v : mesh->vertices) sum += transform()->TransformPoint(v).z;
    return static_cast<float>(sum / static_cast<double>(mesh->vertices.size()));
}

void MeshRenderer::Draw(Graphics& graphics, const Projection& camera) const {
    const Mesh* mesh = CurrentMesh();
    if (!mesh) return;
    std::vector<TexVertex> vertices;
    vertices.reserve(mesh->vertices.size());
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        Vector3 w = transform()->TransformPoint(mesh->vertices[i]);
        // A uv or colour list shorter than the vertex list is allowed: the remaining vertices get
        // zero and white.
        Vector2 uv = i < mesh->uv.size() ? mesh->uv[i] : Vector2{};
        Color c = i < mesh->colors.size() ? mesh->colors[i] : Color::White();
        // Scaled before the repeat cutting, which must see the final coordinates: u = 1 with scale
        // 3 and offset 0.5 becomes 3.5.
        vertices.push_back({{w.x, w.y}, c,
                            {uv.x * textureScale.x + textureOffset.x, uv.y * textureScale.y + textureOffset.y}});
    }
    DrawWorldTriangles(graphics, camera, texture.get(), color, vertices, mesh->triangles);
}

}  // namespace engine
