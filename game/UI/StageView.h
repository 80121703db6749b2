#pragma once
// The fishing spots are composed for a 16:9 view (the stage): their pictures fill it, and the
// boat, the angler, the cast and each spot's landmarks (trees, sun, lighthouse, parrot) stand
// inside it. The fishing scene and the location screen show the whole stage on every window
// shape: a wider window sees more of the sides, a taller one more sky and water, which the
// pictures' own edges extend (BackdropCover).
#include "engine/core/Math.h"

namespace StageView {

// The stage: the 16:9 view at the camera size the game gives that shape.
inline constexpr float kHalfHeight = 3.6875f;
inline constexpr float kAspect = 16.0f / 9.0f;

inline engine::Vector2 Size() { return {2 * kHalfHeight * kAspect, 2 * kHalfHeight}; }

// The camera size that shows the whole stage in a window of this size: the stage's own height
// where the window is at least as wide as 16:9, else as tall as the stage's width needs.
float OrthoSize(float width, float height);
// The same for the screen.
float OrthoSize();

}  // namespace StageView
