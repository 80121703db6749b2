#pragma once
// Run-time meshes on objects: MeshFilter holds the mesh, MeshRenderer draws it under the
// object's transform with a repeating texture (uv * textureScale + textureOffset).

#include <memory>

#include "engine/mesh/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class MeshFilter final : public Component {
public:
    // Shared by copies of the object, like any asset; assign a new mesh to give one its own.
    std::shared_ptr<Mesh> mesh;
};

class MeshRenderer final : public Renderer {
public:
    Color color = Color::White();       // tint over the texture and the vertex colours
    std::shared_ptr<Sprite> texture;    // none: plain colour
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};

    Bounds bounds() const override;
    void Draw(Graphics& graphics, const Projection& camera) const override;
    // The mean world z of the vertices (the object's z without a mesh).
    float sortingDepth() const override;

private:
    const Mesh* CurrentMesh() const;
};

}  // namespace engine
