#pragma once
// A mesh built at run time: vertex positions, texture coordinates, colours and a triangle list.
// Texture coordinates may lie anywhere; drawing repeats the texture (see UvWrap.h).

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;        // one per vertex, or empty (all zero)
    std::vector<Color> colors;      // one per vertex, or empty (all white)
    std::vector<int> triangles;     // three vertex indices per triangle
    std::vector<Vector3> normals;   // filled by RecalculateNormals

    void Clear();
    // Per-vertex normals as the normalised sum of the faces around each vertex.
    void RecalculateNormals();
    // Bounds of the vertices in the mesh's own space (x and y).
    Rect bounds() const;
    // Triangles whose three indices name existing vertices; bad ones are skipped when drawn.
    bool IsTriangleValid(size_t firstIndex) const;
};

}  // namespace engine
