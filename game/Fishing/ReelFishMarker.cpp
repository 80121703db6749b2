/*
 * Drives the marker along the track and owns the fish hung on it for a round. Setup stores the
 * built position, Hook returns the marker there and wires the fish's taps, SetSpecies picks the
 * drift's frequency and amplitude, and Show reveals the marker, which Move then shifts frame by
 * frame until Release.
 */
#include "game/Fishing/ReelFishMarker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/Data/Config.h"
#include "game/Fishing/ReelCommon.h"

using namespace engine;
using ReelCommon::SceneRect;

void FishOnLineTap::OnPointerDown(PointerEventData&) {
    if (tapped) tapped();
}

void ReelFishMarker::Setup() {
    if (const auto* jelly = Config::FishingParametersDict().get("Jelly")) {
        // Without this row both values stay 0, and Move is left with its slow sway until
        // SetSpecies finds a row.
        frequency_ = jelly->frequency;
        amplitude_ = jelly->amplitude;
    }
    if (marker) {
        builtPosition_ = marker->anchoredPosition();
        marker->gameObject()->SetActive(false);
    }
}

void ReelFishMarker::Hook(const std::shared_ptr<Sprite>& sprite, std::function<void()> tapped) {
    if (marker) marker->SetAnchoredPosition(builtPosition_);
    if (!mask) return;
    GameObject* fish = Instantiate(fishTemplate, mask->transform());
    if (!fish) return;
    fish_ = fish;
    fish->transform()->SetLocalPosition(Vector3(0, 0, 10));
    fish->transform()->SetLocalScale(Vector3(-1, 1, 1));
    Image* image = fish->GetComponent<Image>();
    if (!image) image = fish->AddComponent<Image>();
    image->SetSprite(sprite);
    image->raycastTarget = true;
    auto* tap = fish->GetComponent<FishOnLineTap>();
    // A component added here has no tap marker bound, so TapMarker() is then null.
    if (!tap) tap = fish->AddComponent<FishOnLineTap>();
    tap->tapped = std::move(tapped);
    fishImage_ = image;
    tapMarker_ = tap->tapMarker;
    if (Image* m = tapMarker_.Get()) {
        // Read before the alpha is cleared, so TapMarkerColor keeps the built opacity.
        tapMarkerColor_ = m->color();
        ReelCommon::SetAlpha(m, 0);
    }
}

void ReelFishMarker::SetSpecies(const std::string& species) {
    if (const auto* row = Config::FishingParametersDict().get(species)) {
        frequency_ = row->frequency;
        amplitude_ = row->amplitude;
    } else {
        Log::Warning("FishingMinigame: no fishing parameters for " + species + "; the last ones stay");
    }
}

void ReelFishMarker::Show() {
    if (marker) marker->gameObject()->SetActive(true);
}

void ReelFishMarker::Release() {
    if (GameObject* fish = fish_.Get()) Destroy(fish);
    fish_ = {};
    fishImage_ = {};
    tapMarker_ = {};
    if (marker) marker->gameObject()->SetActive(false);
    // Back to 0, so the next round's jitter ramps in over its first second again.
    elapsed_ = 0;
}

void ReelFishMarker::Move(float dt, const Rect& track, bool weightedTackle, bool calmed) {
    RectTransform* m = marker.Get();
    if (!m) return;
    const float t = Time::time();
    const float f = frequency_, a = amplitude_;
    // With noise between 0 and 1, the two terms reach 0.7 and 0.3 either way, so the jitter stays
    // within -1 and 1.
    float jitter = 1.4f * (Mathf::PerlinNoise(t * f, 0) - 0.5f) + 0.3f * std::sin(0.5f * t * f);
    if (weightedTackle) {
        const float target = calmed ? 0.9f : 1.0f;
        // Closes a share of the gap each frame, 6 % at 0.02 s; the cap of 1 keeps a long frame
        // from overshooting.
        slowdown_ += (target - slowdown_) * std::min(1.0f, 3 * dt);
        jitter *= slowdown_;
    }
    const float ramp = std::min(1.0f, elapsed_);
    elapsed_ += dt;
    const float c = track.center().x, W = track.width, w = SceneRect(m).width;
    // On a track 400 wide with a marker 40 wide, the sway reaches 100 and the jitter 180 times the
    // amplitude either way from the centre; the clamp below holds the sum within 180, so the
    // marker never leaves the track.
    float x = c + 0.25f * W * std::sin(0.2f * t) + ramp * jitter * a * (W - w) / 2;
    x = std::clamp(x, c - W / 2 + w / 2, c + W / 2 - w / 2);
    ReelCommon::SetSceneX(m, x);
}

Image* ReelFishMarker::FishImage() const { return fishImage_.Get(); }
Image* ReelFishMarker::TapMarker() const { return tapMarker_.Get(); }

float ReelFishMarker::Centre() const { return SceneRect(marker.Get()).center().x; }
