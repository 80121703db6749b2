#pragma once
// An invisible interface element that takes the taps over its rect: behind a window that leaves
// the scene in view, so a tap beside the window reaches nothing under it. It draws nothing, so a
// full-screen one costs nothing to draw.
#include "engine/ui/Graphic.h"

class TapCatcher : public engine::Graphic {
public:
    void DrawGraphic(engine::UiDrawContext&) const override {}
};
