#pragma once
// The tank camera's resting view: centred on the world origin, half as high as the camera size
// the screen's shape gives. Movement bounds, spawn boxes and stored decoration heights are taken
// from it rather than from the live camera, which the fish panel zooms and moves.

#include "engine/core/Math.h"

class TankView {
public:
    TankView() = delete;
    // Half the resting view's height and width in world units, for the current screen.
    static float HalfHeight();
    static float HalfWidth();
    // The world point of the resting view's top-right corner (x, y).
    static engine::Vector2 TopRight() { return {HalfWidth(), HalfHeight()}; }
    // World height of the resting view's bottom edge.
    static float Bottom() { return -HalfHeight(); }
};
