/*
 * Maps layer names to draw indices through one process-wide list that SetOrder swaps out whole.
 * IndexOf also consults a set of names already reported, which lasts until the next SetOrder.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::vector<std::string>& Order() {
    static std::vector<std::string> order{"Default"};
    return order;
}
std::set<std::string, std::less<>>& Warned() {
    static std::set<std::string, std::less<>> warned;
    return warned;
}
}  // namespace

void SortingLayers::SetOrder(const std::vector<std::string>& backToFront) {
    std::vector<std::string> order;
    for (const auto& name : backToFront)
        if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
    // {"Back", "Front"} becomes {"Default", "Back", "Front"}, so "Back" gets index 1.
    if (std::find(order.begin(), order.end(), "Default") == order.end()) order.insert(order.begin(), "Default");
    Order() = std::move(order);
    Warned().clear();
}

const std::vector<std::string>& SortingLayers::order() { return Order(); }

int SortingLayers::IndexOf(std::string_view name) {
    const auto& order = Order();
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == name) return int(i);
    if (!Warned().count(name)) {
        Warned().emplace(name);
        Log::Warning("SortingLayers: unknown layer \"" + std::string(name) + "\" drawn as Default");
    }
    // Recurses once at most, since the initial list and SetOrder both guarantee a "Default" entry.
    return IndexOf("Default");
}

}  // namespace engine
