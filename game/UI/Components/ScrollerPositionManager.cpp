/*
 * Keeps one offset per scroller id in a map that is built on first use and shared through static
 * methods. Storing under a known id replaces the old offset.
 */
#include "game/UI/Components/ScrollerPositionManager.h"

#include "engine/core/Log.h"

std::map<std::string, engine::Vector2>& ScrollerPositionManager::scrollPositions() {
    static std::map<std::string, engine::Vector2> positions;
    return positions;
}

void ScrollerPositionManager::StorePosition(const std::string& scrollerId, engine::Vector2 position) {
    if (scrollerId.empty()) {
        engine::Log::Error("Cannot store position: Scroller ID is null or empty!");
        return;
    }
    scrollPositions()[scrollerId] = position;
}

// A stored (0, 0) looks the same as a missing entry; HasPosition tells them apart. Looking up an
// unknown id adds nothing to the map.
engine::Vector2 ScrollerPositionManager::GetPosition(const std::string& scrollerId) {
    auto it = scrollPositions().find(scrollerId);
    return it == scrollPositions().end() ? engine::Vector2{0, 0} : it->second;
}

bool ScrollerPositionManager::HasPosition(const std::string& scrollerId) {
    return !scrollerId.empty() && scrollPositions().count(scrollerId) != 0;
}

void ScrollerPositionManager::ClearPositions() { scrollPositions().clear(); }
