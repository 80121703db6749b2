/*
 * Plain mesh storage with a few helpers that recompute from the public arrays when called. Callers
 * may edit those arrays freely, so normals go stale until RecalculateNormals runs again.
 */
#include "engine/mesh/Mesh.h"

#include <limits>

namespace engine {

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    normals.clear();
}

bool Mesh::IsTriangleValid(size_t first) const {
    // The argument is a position in the index list, not a triangle number: the second triangle
    // starts at 3. An incomplete triple at the end fails here.
    if (first + 3 > triangles.size()) return false;
    for (size_t k = 0; k < 3; ++k) {
        int i = triangles[first + k];
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
    }
    return true;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3{});
    for (size_t t = 0; t + 3 <= triangles.size(); t += 3) {
        if (!IsTriangleValid(t)) continue;
        Vector3 a = vertices[triangles[t]], b = vertices[triangles[t + 1]], c = vertices[triangles[t + 2]];
        Vector3 u = b - a, v = c - a;
        // The cross product is left unnormalised, so its length is twice the face's area and large
        // faces weigh more in the sum. Edges (1, 0, 0) and (0, 1, 0) give (0, 0, 1):
        // counter-clockwise faces point to +z.
        Vector3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        for (size_t k = 0; k < 3; ++k) normals[triangles[t + k]] += n;
    }
    for (auto& n : normals) n = n.Normalized();
}

Rect Mesh::bounds() const {
    if (vertices.empty()) return {};
    // Starting from infinities lets the first vertex set all four limits.
    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const auto& v : vertices) {
        minX = std::min(minX, v.x), minY = std::min(minY, v.y);
        maxX = std::max(maxX, v.x), maxY = std::max(maxY, v.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
