#pragma once
// Image: draws a sprite (or a plain colour without one) in its rect.
// - Simple: the sprite stretched over the rect (or fitted inside it with preserveAspect).
// - Sliced: 9-slice by the sprite's border (pixels, from its slicing file); corners keep their
//   size (one canvas unit a pixel, times pixelsPerUnitMultiplier), edges and centre stretch.
//   Borders wider than the rect shrink in proportion.
// - Filled: only fillAmount (0..1) of the sprite shows, horizontally (origin 0 left, 1 right),
//   vertically (0 bottom, 1 top) or radially around the centre (origin 0 bottom, 1 right,
//   2 top, 3 left; clockwise by default).
// A sprite pixel is one canvas unit, so SetNativeSize gives the sprite's pixel size.

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    // Shown instead of `sprite` while set (a button's pressed or disabled look).
    const std::shared_ptr<Sprite>& overrideSprite() const { return override_ ? override_ : sprite_; }
    void SetOverrideSprite(std::shared_ptr<Sprite> s) { override_ = std::move(s); }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1;

    // The rect's size becomes the sprite's pixel size.
    void SetNativeSize();
    // Layout sizes: the sprite's pixel size (0 without a sprite).
    float preferredWidth() const;
    float preferredHeight() const;

    void DrawGraphic(UiDrawContext& ctx) const override;

private:
    void DrawSimple(UiDrawContext& ctx, Rect r, Color c) const;
    void DrawSliced(UiDrawContext& ctx, Rect r, Color c) const;
    void DrawFilled(UiDrawContext& ctx, Rect r, Color c) const;
    // Texture coordinates of a point given as fractions of the sprite's rect (from its lower-left).
    Vector2 UvAt(float fx, float fy) const;

    const Sprite* Shown() const { return overrideSprite().get(); }
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> override_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
};

// RawImage: a texture shown through a uv rectangle (x, y from the lower-left, in texture sizes).
// Outside 0..1 the texture repeats, so moving uvRect scrolls a tiling background.
class RawImage final : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r) { uvRect_ = r; }

    void DrawGraphic(UiDrawContext& ctx) const override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
