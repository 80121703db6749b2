#pragma once
// Named sorting layers, drawn in the order the game declares them. "Default" always exists;
// a name that was never declared sorts as "Default" (with one warning per name).

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // Replaces the order, back to front. "Default" is kept where given, else put first.
    static void SetOrder(const std::vector<std::string>& backToFront);
    static const std::vector<std::string>& order();
    // Position in the drawing order (higher is drawn later, in front).
    static int IndexOf(std::string_view name);
};

}  // namespace engine
