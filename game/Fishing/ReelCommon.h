#pragma once
// What the reel-in game's pieces share: positions in canvas units, fades and blinks, and the
// looping sounds they add to the game's object.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Component;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace ReelCommon {

// An element's rect in canvas units from the screen's lower-left corner.
engine::Rect SceneRect(const engine::RectTransform* rt);
// Moves an element so that its centre stands at canvas x (its parents are not scaled).
void SetSceneX(engine::RectTransform* rt, float x);
void SetAlpha(engine::Image* image, float a);
// The blink of a mine's last seconds and of a chest about to go, `e` seconds in: quicker as it goes on.
float Blink(float e);
engine::RectTransform* RectOf(engine::GameObject* go);
// A looping sound on the host's object at the stored effects volume, not playing.
engine::Ref<engine::AudioSource> AddLoopSource(engine::Component& host, const char* clip);

}  // namespace ReelCommon
