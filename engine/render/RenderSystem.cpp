/*
 * Hooks a drawing target into the engine's frame loop. The input hook refreshes the screen size
 * and then applies input; the render hook draws a frame and presents it. DrawFrame paints in
 * layers: renderers for each camera, then the screen UI pass, then overlays. Constructing a system
 * makes it current and remembers the one before, so nested systems should end in reverse order.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteMask.h"

namespace engine {

namespace {
RenderSystem* gCurrent = nullptr;
// Shared by all systems rather than held per instance, so it outlives any one of them.
RenderSystem::ScreenUiPass gScreenUi = nullptr;

}  // namespace

RenderSystem::RenderSystem(Engine& engine, Graphics* graphics)
    : engine_(engine),
      graphics_(graphics),
      previous_(gCurrent),
      previousWidth_(Screen::width()),
      previousHeight_(Screen::height()) {
    gCurrent = this;
    inputHook_ = engine_.AddHook(FramePhase::Input, [this] { OnFrameStart(); });
    renderHook_ = engine_.AddHook(FramePhase::Render, [this] { OnRender(); });
    if (graphics_) Screen::SetSize(graphics_->width(), graphics_->height());
}

RenderSystem::~RenderSystem() {
    engine_.RemoveHook(inputHook_);
    engine_.RemoveHook(renderHook_);
    // Skipped when a newer system has taken over, so that one stays current.
    if (gCurrent == this) gCurrent = previous_;
    Screen::SetSize(previousWidth_, previousHeight_);
}

RenderSystem* RenderSystem::Current() { return gCurrent; }
void RenderSystem::SetScreenUiPass(ScreenUiPass pass) { gScreenUi = pass; }

void RenderSystem::SetGraphics(Graphics* graphics) {
    graphics_ = graphics;
    if (graphics_) Screen::SetSize(graphics_->width(), graphics_->height());
}

RenderSystem::OverlayId RenderSystem::AddOverlay(int order, std::function<void(Graphics&)> draw) {
    OverlayId id = nextOverlay_++;
    Overlay o{id, order, std::move(draw)};
    // upper_bound places the new entry after those of equal order: adding order 0 to 0, 0, 5 puts
    // it third.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int value, const Overlay& x) { return value < x.order; });
    overlays_.insert(at, std::move(o));
    return id;
}

void RenderSystem::RemoveOverlay(OverlayId id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

void RenderSystem::OnFrameStart() {
    // The size is set before input is applied, so input handling sees this frame's screen.
    if (graphics_) Screen::SetSize(graphics_->width(), graphics_->height());
    Input::NewFrame();
}

void RenderSystem::OnRender() {
    if (!graphics_ || !drawing_) return;
    // The drawing switch is checked only in this hook; a direct DrawFrame call draws even when it
    // is off.
    DrawFrame();
    graphics_->Present();
}

void RenderSystem::DrawFrame() {
    if (!graphics_) return;
    Graphics& g = *graphics_;
    // DrawFrame can also be called outside the loop, so the size is refreshed before cameras build
    // their projections.
    Screen::SetSize(g.width(), g.height());

    const std::vector<Renderer*> renderers = Renderer::SortedForDrawing();
    const std::vector<Camera*> cameras = Camera::allCameras();
    // With no camera nothing else would clear the last frame's pixels.
    if (cameras.empty()) g.Clear(Color::Black());
    for (const Camera* cam : cameras) {
        if (cam->clearFlags() == CameraClearFlags::SolidColor) g.Clear(cam->backgroundColor());
        const Projection p = cam->projection();
        const Rect view = p.worldView();
        for (const Renderer* r : renderers) {
            // For a camera at z -10, a renderer at -11 is skipped and one at exactly -10 is kept.
            if (r->sortingDepth() < p.position.z) continue;  // behind the camera
            const Bounds b = r->bounds();
            // The comparisons are strict, so bounds that just touch the view's edge are still
            // drawn.
            if (b.max().x < view.x || b.min().x > view.xMax() || b.max().y < view.y || b.min().y > view.yMax())
                continue;
            const std::optional<Rect> clip = SpriteMask::ClipFor(*r);
            if (!clip) {
                r->Draw(g, p);
                continue;
            }
            // World box -> device pixels (y flips: the box's top is the smaller row).
            const Vector2 topLeft = p.WorldToDevice({clip->x, clip->yMax(), 0});
            const Vector2 bottomRight = p.WorldToDevice({clip->xMax(), clip->y, 0});
            // Both corners are rounded and then subtracted, so boxes sharing an edge meet on the
            // same pixel: edges 10.4 and 20.6 become 10 and 21, width 11.
            const int x0 = int(std::lround(topLeft.x)), y0 = int(std::lround(topLeft.y));
            g.PushClip({x0, y0, int(std::lround(bottomRight.x)) - x0, int(std::lround(bottomRight.y)) - y0});
            r->Draw(g, p);
            g.PopClip();
        }
    }
    if (gScreenUi) gScreenUi(g);
    // An overlay may add or remove overlays while drawing: walk a copy.
    const std::vector<Overlay> overlays = overlays_;
    // An overlay removed during this walk still draws this once; one added waits for the next
    // frame.
    for (const Overlay& o : overlays) o.draw(g);
    ++framesDrawn_;
}

}  // namespace engine
