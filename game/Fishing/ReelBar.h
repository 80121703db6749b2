#pragma once
// The reel-in track and the bar the player steers along it: the bar bounces off the ends (or
// wraps round them with the Ghostly Blank), has a width for the round, looks green while it holds
// the fish and red otherwise, and the track shakes when a mine goes off.
#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine
struct ReelSettings;

class ReelBar {
public:
    // ---- the scene's pieces (bound by the builder) ----
    engine::Ref<engine::RectTransform> track, bar;
    engine::Ref<engine::Image> trackImage, barImage;

    // Measures the track and the bar as built, makes the bar's wrap copy and gives it the red look.
    void Setup(engine::Component& host);
    // A round's width: the bar as it stands times the rod's factor; the track in gold for a unique fish.
    void BeginRound(float widthFactor, bool unique);
    // The round is over: centred, at the width it was built with, no wrap copy, no width change running.
    void EndRound();

    // Steered by `velocity` (track units a second, negative to the left), which the ends bounce
    // back and each frame damps.
    void Move(float& velocity, float dt, const ReelSettings& settings);
    void SetLook(bool holdsFish);
    // Holds wholly inside the bar / overlaps it at all, in canvas units.
    bool Holds(const engine::RectTransform* other) const;
    bool Overlaps(const engine::RectTransform* other) const;
    void Shake();
    engine::Coroutine TweenWidth(float to, float seconds);

    float Offset() const;  // from the track's centre, in track units
    float Width() const;
    float BaseWidth() const { return baseWidth_; }
    float TrackWidth() const { return trackWidth_; }

private:
    void SetWidth(float w);
    engine::Coroutine ShakeRoutine();

    engine::Component* host_ = nullptr;
    float trackWidth_ = 0, builtWidth_ = 0, baseWidth_ = 0;
    engine::Ref<engine::RectTransform> wrap_;
    engine::Ref<engine::Image> wrapImage_;
    std::shared_ptr<engine::Sprite> holdingLook_, missingLook_;
    engine::Vector2 trackRest_;
    bool shaking_ = false;
    int shakeGeneration_ = 0, widthGeneration_ = 0;
};
