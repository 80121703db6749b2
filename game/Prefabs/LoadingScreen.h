#pragma once
// The loading-screen template "Prefabs/LoadingScreen": a full-screen background, a fish image
// (child "FishImage"), a message label and a progress bar, drawn as one screen overlay above the
// world. Show/Hide put one screen up at a time and take it down, surviving scene changes between.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

// A screen image: a sprite (or a plain colour without one).
class ScreenImage : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> sprite;
    engine::Color color = engine::Color(1, 1, 1, 1);
    float fillAmount = 1;  // horizontal fill from the left, 0..1
};

// A screen text label.
class ScreenText : public engine::Component {
public:
    std::string text;
};

namespace LoadingScreen {

inline constexpr const char* kPath = "Prefabs/LoadingScreen";

// Registers the template (again: replaces it).
void Register();
// Puts a screen up unless one is shown; returns the shown screen's root.
engine::GameObject* Show();
// Removes the shown screen 0.3 seconds later; nothing without one.
void Hide();
bool IsShown();

}  // namespace LoadingScreen
