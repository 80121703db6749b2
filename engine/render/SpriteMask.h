#pragma once
// A rectangular mask: renderers set to draw only inside a mask are clipped to the world box of
// the nearest mask among their parents (or, with none there, to the box around every active
// mask). The box is the mask's sprite under its transform, else `size` centred on the object.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class Renderer;

class SpriteMask : public Component {
public:
    SpriteMask();
    SpriteMask(const SpriteMask& other);
    ~SpriteMask() override;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }

    // The masked area in world space (x, y).
    Rect worldRect() const;
    // The area that clips `renderer`, or nullopt when no active mask applies.
    static std::optional<Rect> ClipFor(const Renderer& renderer);

private:
    std::shared_ptr<Sprite> sprite_;
    Vector2 size_{1, 1};
};

}  // namespace engine
