#pragma once
// Graphic: base of everything a canvas draws (images, raw images, texts). It owns a colour, a
// raycast-target flag (whether pointers can hit it, and so whether it blocks what lies below),
// and a tint that selectables set for their looks without touching the colour game code sets.

#include <span>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Graphics.h"

namespace engine {

class Canvas;
class RectTransform;
struct Matrix4x4;

// What a graphic draws with: the target, the combined canvas-group alpha and the device height
// (UI world space is screen pixels from the bottom-left; devices count rows from the top).
struct UiDrawContext {
    Graphics& graphics;
    float alpha = 1;
    int deviceHeight = 0;
};

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The colour drawn: colour x tint x group alpha.
    Color DrawColor(const UiDrawContext& ctx) const;
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    // Draws in UI world space; called for active, enabled graphics only.
    virtual void DrawGraphic(UiDrawContext& ctx) const = 0;
    // Whether a raycast-target graphic is hit at this screen point (inside its rect by default).
    virtual bool HitTest(Vector2 screen) const;

    void Awake() override;

protected:
    Graphic() = default;
    // Local points (in the rect's space) with texture coordinates, drawn as triangles. With
    // `snapToPixels` every point lands on a whole device pixel, so pieces that share a point also
    // share the pixel edge there (float noise such as 509.99997 would otherwise fall either side).
    void DrawLocal(UiDrawContext& ctx, const Texture* texture, std::span<const Vector2> local,
                   std::span<const Vector2> uv, std::span<const int> indices, Color color,
                   bool snapToPixels = false) const;
    // One quad: local rect and the uv rect it shows (u0,v0 = the local rect's lower-left).
    void DrawLocalRect(UiDrawContext& ctx, const Texture* texture, Rect local, Vector2 uv0, Vector2 uv1,
                       Color color) const;

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
};

}  // namespace engine
