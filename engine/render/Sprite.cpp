/*
 * Cuts the requested rectangle to the texture and derives the pivot-relative world box from the
 * result.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
    if (!texture) {
        Log::Error("Sprite: no texture");
        return nullptr;
    }
    const float tw = float(texture->width()), th = float(texture->height());
    if (rect.width <= 0 || rect.height <= 0) rect = {0, 0, tw, th};
    // Clamps corners, not the size: x = -4 with width 10 leaves 0 to 6, a width of 6.
    float x0 = Mathf::Clamp(rect.x, 0.0f, tw), y0 = Mathf::Clamp(rect.y, 0.0f, th);
    float x1 = Mathf::Clamp(rect.xMax(), 0.0f, tw), y1 = Mathf::Clamp(rect.yMax(), 0.0f, th);
    if (x1 - x0 < 1 || y1 - y0 < 1) {
        Log::Error("Sprite: rectangle outside its texture \"" + texture->name() + "\"");
        return nullptr;
    }
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->texture_ = std::move(texture);
    s->rect_ = {x0, y0, x1 - x0, y1 - y0};
    s->pivot_ = pivot;
    // Keeps ppu_ above zero, because worldSize() divides by it.
    s->ppu_ = pixelsPerUnit > 0 ? pixelsPerUnit : kPixelsPerUnit;
    s->border_ = border;
    s->name_ = s->texture_->name();
    return s;
}

Bounds Sprite::bounds() const {
    Vector2 size = worldSize();
    // A 2 x 1 sprite with pivot (0, 0) gets its centre at (1, 0.5); a centred pivot gives (0, 0).
    Vector2 center{(0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y};
    return Bounds(Vector3(center.x, center.y, 0), Vector3(size.x, size.y, 0));
}

}  // namespace engine
