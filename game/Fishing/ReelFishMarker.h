#pragma once
// The hooked fish's marker on the track: it drifts on the species' noise (calmer with the Weighted
// Tackle while the bar holds it) and carries the hooked fish, which takes the player's taps.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

class ReelFishMarker {
public:
    // ---- the scene's pieces (bound by the builder) ----
    engine::Ref<engine::RectTransform> marker, mask;  // the mask hosts the hooked fish
    engine::Prefab fishTemplate{"Prefabs/FishOnLine"};

    // Remembers where the marker was built and hides it; the first round drifts like a jelly.
    void Setup();
    // Puts the hooked fish on the marker (mirrored, its tap marker clear); `tapped` runs on a tap on it.
    void Hook(const std::shared_ptr<engine::Sprite>& fish, std::function<void()> tapped);
    // The species' drift; a species without a row keeps the last one.
    void SetSpecies(const std::string& species);
    void Show();
    // Removes the hooked fish and hides the marker.
    void Release();

    // One frame of drift within `track` (canvas units); `calmed` eases the jitter down to 90 %.
    void Move(float dt, const engine::Rect& track, bool weightedTackle, bool calmed);
    float Centre() const;  // in canvas units

    engine::GameObject* FishOnLine() const { return fish_.Get(); }
    engine::Image* FishImage() const;
    // The tap marker over the hooked fish, and its colour as built.
    engine::Image* TapMarker() const;
    engine::Color TapMarkerColor() const { return tapMarkerColor_; }

private:
    engine::Vector2 builtPosition_;
    float frequency_ = 0, amplitude_ = 0;
    float slowdown_ = 1;
    float elapsed_ = 0;  // game time since the round started, which ramps the jitter in
    engine::Ref<engine::GameObject> fish_;
    engine::Ref<engine::Image> fishImage_, tapMarker_;
    engine::Color tapMarkerColor_;
};

// On the hooked fish: takes its taps.
class FishOnLineTap : public engine::Component, public engine::IPointerDownHandler {
public:
    engine::Ref<engine::Image> tapMarker;  // the marker over the fish that asks for a tap (bound by the template)
    std::function<void()> tapped;
    void OnPointerDown(engine::PointerEventData& e) override;
};
