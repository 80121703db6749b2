#pragma once
// Where content sits in a rect: text in its box, children in a layout group.

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

// 0, 0.5 or 1 along x (left to right) and y (top to bottom) for an anchor.
inline float AnchorFractionX(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
inline float AnchorFractionY(TextAnchor a) { return float(int(a) / 3) * 0.5f; }

}  // namespace engine
