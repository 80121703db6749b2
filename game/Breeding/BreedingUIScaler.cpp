/*
 * Sets one uniform scale at start from the screen's width-to-height ratio; a later resize does not
 * change it.
 */
#include "game/Breeding/BreedingUIScaler.h"

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

float BreedingUIScaler::ScaleFor(float aspect) {
    if (aspect <= 1.1f) return 0.7f;
    if (aspect <= 1.433f) return 0.8f;
    return 1.0f;
}

void BreedingUIScaler::Start() {
    const int h = engine::Screen::height();
    // Avoids dividing by a zero height.
    if (h <= 0) return;
    const float s = ScaleFor(static_cast<float>(engine::Screen::width()) / static_cast<float>(h));
    transform()->SetLocalScale(engine::Vector3(s, s, s));
}
