#pragma once
// Full-view backgrounds: `BackdropCover` keeps a background covering the whole view on any
// window shape with the art's proportions kept (the overflow is cut at the edges), and
// `BackdropFrames` plays the frames of the sheet the background shows.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

// On a world sprite (SpriteRenderer) it scales the object so the sprite covers the scene's
// resting camera view, the view of `Utility::GetCameraOrthoSize` around the object (a camera
// zooming in later still sees the background fill the view). On an interface image it sizes the
// image to cover its parent's rectangle, centred on it.
class BackdropCover : public engine::Component {
public:
    // A fishing spot's picture or layer: the sprite covers the stage (StageView) rather than the
    // view, and where the view is wider or taller than the stage the picture's outermost pixels
    // are stretched over the rest (its sides always, its top and bottom when `stageTopAndBottom`).
    bool wholeStage = false;
    bool stageTopAndBottom = false;

    void Start() override;
    void LateUpdate() override;
    // Applies the cover at once (the screen, the sprite or the parent's size may have changed).
    void Refresh();

    // The scale that makes art of `art` size cover `view` with its proportions kept.
    static float CoverScale(engine::Vector2 art, engine::Vector2 view);

private:
    void ExtendEdges(const engine::SpriteRenderer& picture, const engine::Sprite& sprite, float scale,
                     engine::Vector2 view);

    engine::Vector2 lastView_{};
    const engine::Sprite* lastSprite_ = nullptr;
    // The edge strips (left, right, top, bottom), made the first time each is needed.
    std::array<engine::Ref<engine::SpriteRenderer>, 4> edges_;
};

// Cycles the frames of the sheet whose first frame the background shows: the frames are the
// sprites under `folder` + "/" + the shown sprite's name without digits and underscores, one
// every `secondsPerFrame` of game time. A background changed to another sheet starts that
// sheet's frames; a sheet of one frame stays still.
class BackdropFrames : public engine::Component {
public:
    std::string folder = "Art/Backgrounds/Tank";
    float secondsPerFrame = 0.5f;

    void Update() override;
    size_t frameCount() const { return frames_.size(); }

private:
    std::shared_ptr<engine::Sprite> Shown() const;
    void Show(const std::shared_ptr<engine::Sprite>& sprite);

    std::vector<std::shared_ptr<engine::Sprite>> frames_;
    size_t index_ = 0;
    float elapsed_ = 0;
    const engine::Sprite* still_ = nullptr;
};
