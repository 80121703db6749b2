/*
 * Holds one process-wide view size that SetSize replaces and the other calls read back.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int gWidth = 1280;
int gHeight = 720;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
ScreenOrientation Screen::orientation() {
    return gWidth >= gHeight ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}
void Screen::SetSize(int width, int height) {
    // At least 1, so dividing by either is defined: 0x600 becomes 1x600.
    gWidth = std::max(width, 1);
    gHeight = std::max(height, 1);
}

}  // namespace engine
