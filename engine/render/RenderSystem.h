#pragma once
// Connects drawing and input to an engine's frame loop:
// - at the start of each frame (Input hook) the screen size is taken from the drawing target
//   and queued input is applied (Input::NewFrame);
// - in the Render hook, when drawing is on, every camera draws the sorted world renderers, then
//   overlays (the UI's canvases) draw by their order, and the frame is presented.
// Without a drawing target (headless test runs) nothing is drawn; with an offscreen target,
// drawing can be switched on only for the frames that need pixels (a screenshot's last frame).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"

namespace engine {

class RenderSystem {
public:
    // `graphics` may be null; it must outlive this system or be replaced with SetGraphics.
    RenderSystem(Engine& engine, Graphics* graphics);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The system of the current engine, if one is attached.
    static RenderSystem* Current();

    Graphics* graphics() const { return graphics_; }
    void SetGraphics(Graphics* graphics);
    // Whether the Render hook draws (on by default when there is a target).
    bool drawing() const { return drawing_; }
    void SetDrawing(bool on) { drawing_ = on; }
    uint64_t framesDrawn() const { return framesDrawn_; }

    using OverlayId = uint64_t;
    // Drawn after the world, lower `order` first (ties: first added first).
    OverlayId AddOverlay(int order, std::function<void(Graphics&)> draw);
    void RemoveOverlay(OverlayId id);

    // Draws the current scene now (without presenting). Nothing without a target.
    void DrawFrame();

    // The screen-space UI pass (the UI's canvases), drawn after the world and before overlays.
    using ScreenUiPass = void (*)(Graphics&);
    static void SetScreenUiPass(ScreenUiPass pass);

private:
    void OnFrameStart();
    void OnRender();

    struct Overlay {
        OverlayId id;
        int order;
        std::function<void(Graphics&)> draw;
    };
    Engine& engine_;
    Graphics* graphics_;
    RenderSystem* previous_;
    int previousWidth_, previousHeight_;  // the screen size to restore when this system ends
    bool drawing_ = true;
    uint64_t framesDrawn_ = 0;
    Engine::HookId inputHook_ = 0, renderHook_ = 0;
    std::vector<Overlay> overlays_;
    OverlayId nextOverlay_ = 1;
};

}  // namespace engine
