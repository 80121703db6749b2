#pragma once
// A small scene that shows the engine draws: a camera and a few shapes painted in code, so the
// executable has something to show before the game's own scenes are registered.

#include <string>

#include "engine/core/Math.h"

namespace engine::DemoScene {

inline constexpr const char* kName = "EngineDemo";

struct Shape {
    const char* name;
    Vector3 position;  // world
    Color color;
    float degrees;  // rotation about the view axis
    bool flipX;
};
// The shapes the scene places, each a 16 x 16 pixel sprite (one world unit) scaled by 2.
inline constexpr Shape kShapes[] = {
    {"RedSquare", {-4, 1.5f, 0}, {0.9f, 0.2f, 0.2f, 1}, 0, true},
    {"GreenSquare", {0, 0, 0}, {0.2f, 0.8f, 0.3f, 1}, 0, false},
    {"YellowSquare", {4, -1.5f, 0}, {0.95f, 0.85f, 0.2f, 1}, -20, false},
};
inline constexpr float kShapeScale = 2;
inline constexpr float kCameraSize = 5;
inline constexpr Color kBackground{0.08f, 0.2f, 0.35f, 1};
inline constexpr const char* kCaption = "Aquarium engine demo";

// Registers the scene under kName (SceneManager).
void Register();

}  // namespace engine::DemoScene
