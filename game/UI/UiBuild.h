#pragma once
// Small builders for interface trees made in code: rectangles, images, texts and buttons placed
// in canvas units on the reference canvas (320 x 180).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"

namespace uibuild {

// A rectangle anchored at one point of its parent (anchor = pivot = `anchor`).
engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                         engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
// Stretched over its parent.
engine::GameObject* Fill(const std::string& name, engine::GameObject* parent);
// A 9-sliced panel when the sprite has borders, else a simple image. Empty path: a plain colour.
engine::Image* Image(const std::string& name, engine::GameObject* parent, const std::string& spritePath,
                     engine::Vector2 pos, engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
engine::Text* Text(const std::string& name, engine::GameObject* parent, const std::string& text, int fontSize,
                   engine::Vector2 pos, engine::Vector2 size, engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                   engine::Color color = engine::Color::White());
// A button on a sliced image with a centred label (no label when empty).
engine::Button* Button(const std::string& name, engine::GameObject* parent, const std::string& spritePath,
                       const std::string& label, engine::Vector2 pos, engine::Vector2 size,
                       engine::Vector2 anchor = {0.5f, 0.5f});
// A horizontal 0..1 slider: a track, a fill growing from the left and a round handle.
engine::Slider* Slider(const std::string& name, engine::GameObject* parent, engine::Vector2 pos, engine::Vector2 size,
                       engine::Vector2 anchor = {0.5f, 0.5f});
// A screen-overlay root canvas with the reference scaler and pointer hits.
engine::GameObject* Canvas(const std::string& name, int sortingOrder);

// The object at a slash-separated child path ("Panel/imgSprite"), or null.
engine::GameObject* Child(engine::GameObject* root, const std::string& path);

}  // namespace uibuild
