/*
 * Computes the camera size that keeps the stage visible.
 */
#include "game/UI/StageView.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace StageView {

float OrthoSize(float width, float height) {
    if (width <= 0 || height <= 0) return kHalfHeight;
    // A 1024 by 768 window gives about 4.92; 16:9 or wider stays at 3.6875.
    return std::max(kHalfHeight, kHalfHeight * kAspect * height / width);
}

float OrthoSize() {
    return OrthoSize(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
}

}  // namespace StageView
