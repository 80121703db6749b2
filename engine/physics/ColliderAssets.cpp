/*
 * Loads polygon outlines from JSON text and puts them on a collider. Apply calls Load, which reads
 * the file and passes its text to Parse; Parse checks everything and reports a reason, Load logs
 * it, and Apply touches the collider only after success. An outline is accepted whole or not at
 * all.
 */
#include "engine/physics/ColliderAssets.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"

namespace engine {

std::optional<ColliderAssets::Paths> ColliderAssets::Parse(const std::string& text, std::string* why) {
    auto fail = [why](const char* reason) -> std::optional<Paths> {
        // The reason is optional: callers that only need the result may pass null.
        if (why) *why = reason;
        return std::nullopt;
    };
    // The false argument turns off exceptions, so malformed text comes back as a discarded value,
    // tested on the next line.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    auto it = doc.find("paths");
    if (it == doc.end() || !it->is_array() || it->empty()) return fail("no \"paths\" list");
    // Size limits are checked before anything is copied, so an oversized file costs no further
    // memory here.
    if (it->size() > kMaxPaths) return fail("too many paths");
    Paths paths;
    for (const auto& path : *it) {
        if (!path.is_array() || path.size() < 3) return fail("a path has fewer than three points");
        if (path.size() > kMaxPoints) return fail("a path has too many points");
        std::vector<Vector2> points;
        points.reserve(path.size());
        for (const auto& p : path) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                return fail("a point is not [x, y]");
            // Checked as double before narrowing to float. The comparisons below are negated so
            // that NaN, which fails every comparison, is refused too.
            const double x = p[0].get<double>(), y = p[1].get<double>();
            // An outline is a sprite's size in world units; anything far past that is not one.
            if (!(std::abs(x) <= kMaxCoordinate) || !(std::abs(y) <= kMaxCoordinate))
                return fail("a point is out of range");
            points.emplace_back(static_cast<float>(x), static_cast<float>(y));
        }
        paths.push_back(std::move(points));
    }
    return paths;
}

std::optional<ColliderAssets::Paths> ColliderAssets::Load(const std::string& path) {
    const std::optional<std::string> text = Resources::ReadText(path);
    if (!text) {
        // A missing file and a refused one are logged differently, but both return nothing.
        Log::Error("No collider outline \"" + path + "\"");
        return std::nullopt;
    }
    std::string why;
    auto paths = Parse(*text, &why);
    if (!paths) Log::Error("Collider outline \"" + path + "\" refused: " + why);
    return paths;
}

bool ColliderAssets::Apply(PolygonCollider2D& collider, const std::string& path) {
    auto paths = Load(path);
    // Returning here leaves the collider's previous outline in place.
    if (!paths) return false;
    // Setting the count first drops surplus paths: a collider with three paths given a file with
    // one ends up with one.
    collider.SetPathCount(static_cast<int>(paths->size()));
    // The points are moved out of the local result, which is not read again.
    for (size_t i = 0; i < paths->size(); ++i) collider.SetPath(static_cast<int>(i), std::move((*paths)[i]));
    return true;
}

}  // namespace engine
