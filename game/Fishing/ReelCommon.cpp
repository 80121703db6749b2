/*
 * Measures and moves UI elements in canvas units, so the reel-in pieces can compare positions
 * whatever the canvas scale, and holds their small image and sound helpers. SceneRect, SetSceneX,
 * SetAlpha and RectOf accept null.
 */
#include "game/Fishing/ReelCommon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace ReelCommon {

Rect SceneRect(const RectTransform* rt) {
    if (!rt) return {};
    const Canvas* canvas = rt->rootCanvas();
    // At a scale factor of 2, a rect at 200 that is 100 wide becomes one at 100, 50 wide.
    const float s = canvas ? canvas->scaleFactor() : 1.0f;
    const Rect r = rt->worldRect();
    return {r.x / s, r.y / s, r.width / s, r.height / s};
}

void SetSceneX(RectTransform* rt, float x) {
    if (!rt) return;
    const float now = SceneRect(rt).center().x;
    Vector2 p = rt->anchoredPosition();
    // Shifting by the difference avoids working out the element's anchors and pivot.
    p.x += x - now;
    rt->SetAnchoredPosition(p);
}

void SetAlpha(Image* image, float a) {
    if (!image) return;
    Color c = image->color();
    c.a = a;
    image->SetColor(c);
}

float Blink(float e) { return 0.5f + 0.5f * std::sin(std::numbers::pi_v<float> * e * (2 + 8 * std::min(1.0f, e / 2))); }

RectTransform* RectOf(GameObject* go) { return go ? go->GetComponent<RectTransform>() : nullptr; }

Ref<AudioSource> AddLoopSource(Component& host, const char* clip) {
    auto* source = host.gameObject()->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Load(clip));
    source->SetLoop(true);
    // Read once, here: a later change of the stored volume does not reach this source by itself.
    source->SetVolume(PlayerPrefs::GetFloat("SFXVolume", 1));
    source->SetPlayOnAwake(false);
    return Ref<AudioSource>(source);
}

}  // namespace ReelCommon
