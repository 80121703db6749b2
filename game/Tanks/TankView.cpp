/*
 * Half-width is half-height times the window's aspect, read on each call: 1600 by 800 doubles it.
 */
#include "game/Tanks/TankView.h"

#include "engine/render/Screen.h"
#include "game/Utils/Helpers/Utility.h"

float TankView::HalfHeight() { return Utility::GetCameraOrthoSize(); }

float TankView::HalfWidth() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    // A zero height counts as square, avoiding division by zero.
    const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
    return HalfHeight() * aspect;
}
