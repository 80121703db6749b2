#pragma once
// The size of the game's view in pixels: the window's drawable size, or the offscreen
// target's. The frame loop keeps it current; headless runs without a target report 1280x720.

namespace engine {

enum class ScreenOrientation { Portrait, LandscapeLeft };

class Screen {
public:
    static int width();
    static int height();
    // A desktop view does not rotate: its shape decides (square counts as landscape).
    static ScreenOrientation orientation();
    static void SetSize(int width, int height);
};

}  // namespace engine
