#pragma once
// How far each scrolling texture has slid, by scroller id, for the whole run (never saved), so a
// scrolling image in the next scene continues where the last one with its id stopped.
#include <map>
#include <string>

#include "engine/core/Math.h"

class ScrollerPositionManager {
public:
    ScrollerPositionManager() = delete;
    static void StorePosition(const std::string& scrollerId, engine::Vector2 position);
    // (0, 0) when nothing is stored.
    static engine::Vector2 GetPosition(const std::string& scrollerId);
    static bool HasPosition(const std::string& scrollerId);
    static void ClearPositions();

private:
    static std::map<std::string, engine::Vector2>& scrollPositions();
};
