#pragma once
// Polygon outlines made by the asset tool, "Colliders/<name>.json":
// {"paths":[[[x,y],[x,y],...], ...]}, world units from the sprite's pivot, y up. Malformed files
// are refused with a logged error (no outline), never guessed at.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class PolygonCollider2D;

class ColliderAssets {
public:
    using Paths = std::vector<std::vector<Vector2>>;
    // At most this many paths, and points a path.
    static constexpr size_t kMaxPaths = 64;
    static constexpr size_t kMaxPoints = 4096;
    static constexpr double kMaxCoordinate = 1e4;

    // The outline at a resource path ("Colliders/Goldfish"); nullopt when missing or malformed.
    static std::optional<Paths> Load(const std::string& path);
    // Parses a file's text; nullopt (with `why`) when malformed.
    static std::optional<Paths> Parse(const std::string& text, std::string* why = nullptr);
    // Gives the collider the outline's paths; false (the collider unchanged) when there is none.
    static bool Apply(PolygonCollider2D& collider, const std::string& path);
};

}  // namespace engine
