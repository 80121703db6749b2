#pragma once
// The loading-screen template "Prefabs/LoadingScreen": a canvas above every other interface with a
// full-screen background, a fish image (child "FishImage"), a message label and a progress bar.
// The shared interface service (UIFunctions) puts one up and takes it down; Show/Hide/IsShown
// reach it for the services that only hold a callback.

namespace engine {
class GameObject;
}

namespace LoadingScreen {

inline constexpr const char* kPath = "Prefabs/LoadingScreen";
// The template's own background, shown until the asset cache has fishing backgrounds.
inline constexpr const char* kDefaultBackground = "Art/Backgrounds/Fishing/ocean";
// The fish shown when no fish art can be found.
inline constexpr const char* kDefaultFish = "Art/Fish/GoldfishOrangeStriped";
// Above the persistent interface: the screen covers the coins bar and windows too.
inline constexpr int kSortingOrder = 1000;

// Registers the template (again: replaces it).
void Register();
// Puts a screen up unless one is shown; returns the shown screen's root (null without the
// interface service).
engine::GameObject* Show();
// Removes the shown screen behind the bubble reveal; nothing without one.
void Hide();
bool IsShown();

}  // namespace LoadingScreen
