#pragma once
// A sprite: a rectangle of a texture with a pivot and a pixel density. Its world size is its
// pixel size divided by pixelsPerUnit; the pivot is where the owning object's position sits.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Texture.h"

namespace engine {

// The game's one sprite density: art is drawn at 16 pixels per world unit.
inline constexpr float kPixelsPerUnit = 16.0f;

// 9-slice borders in pixels, measured inwards from each edge of the sprite's rectangle.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
public:
    // `rect` is in texture pixels from the top-left corner (empty = the whole texture);
    // `pivot` is normalised within the rect from its bottom-left corner ((0.5, 0.5) = centre).
    // Logs and returns nullptr without a texture; a rect reaching outside the texture is clamped.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = kPixelsPerUnit,
                                          SpriteBorder border = {});

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }                   // normalised
    Vector2 pivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    float pixelsPerUnit() const { return ppu_; }
    const SpriteBorder& border() const { return border_; }
    // Size in world units, and the local box around the pivot (z extent 0).
    Vector2 worldSize() const { return {rect_.width / ppu_, rect_.height / ppu_}; }
    Bounds bounds() const;

private:
    Sprite() = default;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float ppu_ = kPixelsPerUnit;
    SpriteBorder border_;
    std::string name_;
};

}  // namespace engine
