#pragma once
// The size of the game's view in pixels: the window's drawable size, or the offscreen
// target's. The frame loop keeps it current; headless runs without a target report 1280x720.

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace engine
