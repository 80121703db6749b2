/*
 * Draws sprites and raw textures as textured triangles in a rect's local space. An Image takes its
 * rect and final colour once in DrawGraphic, optionally shrinks the rect to the sprite's
 * proportions, then hands both to the simple, sliced or filled path. Those paths work in fractions
 * of the rect and turn the same fractions into texture coordinates through UvAt, so geometry and
 * sprite stay aligned. RawImage needs no sprite: it cuts its uv rect at whole-texture boundaries
 * and draws a quad per piece.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {

// Joins the anchors first, because a size delta is relative to the anchor span and equals the full
// size only when that span is zero. It reads the assigned sprite, so an override in place does not
// affect the result.
void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({sprite_->rect().width, sprite_->rect().height});
}

// Measured from the assigned sprite rather than the override, so swapping a button's look does not
// disturb layout.
float Image::preferredWidth() const { return sprite_ ? sprite_->rect().width : 0; }
float Image::preferredHeight() const { return sprite_ ? sprite_->rect().height : 0; }

// Fractions run upwards while texture rows run downwards, hence 1 - fy. For a 100x100 texture and
// a sprite rect at (20, 10) sized 40x30, (0, 0) gives (0.2, 0.4) and (1, 1) gives (0.6, 0.1). A
// shown sprite must have a texture, as its size is the divisor.
Vector2 Image::UvAt(float fx, float fy) const {
    const Sprite* sp = Shown();
    if (!sp) return {fx, 1 - fy};
    const Rect& s = sp->rect();
    const float tw = float(sp->texture()->width()), th = float(sp->texture()->height());
    return {(s.x + s.width * fx) / tw, (s.y + s.height * (1 - fy)) / th};
}

void Image::DrawGraphic(UiDrawContext& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    const Color c = DrawColor(ctx);
    const Sprite* shown = Shown();
    // Sliced images are left out since their borders already keep the corners from stretching; the
    // height checks protect the two divisions below.
    if (preserveAspect && shown && type_ != Type::Sliced && shown->rect().height > 0 && r.height > 0) {
        const float spriteAspect = shown->rect().width / shown->rect().height;
        const float rectAspect = r.width / r.height;
        const Vector2 p = rt->pivot();
        // The pivot shares out the slack. A 200x100 sprite in a 100x100 rect gets height 50, and
        // with pivot y 0.5 it moves up by 25; with pivot y 0 it stays at the bottom.
        if (spriteAspect > rectAspect) {
            const float h = r.width / spriteAspect;
            r.y += (r.height - h) * p.y;
            r.height = h;
        } else {
            const float w = r.height * spriteAspect;
            r.x += (r.width - w) * p.x;
            r.width = w;
        }
    }
    switch (type_) {
        case Type::Simple: DrawSimple(ctx, r, c); break;
        case Type::Sliced:
            // DrawSliced dereferences the shown sprite without a check, so this test must come
            // before it.
            if (shown && !shown->border().empty())
                DrawSliced(ctx, r, c);
            else
                DrawSimple(ctx, r, c);
            break;
        case Type::Filled: DrawFilled(ctx, r, c); break;
    }
}

void Image::DrawSimple(UiDrawContext& ctx, Rect r, Color c) const {
    DrawLocalRect(ctx, Shown() ? Shown()->texture().get() : nullptr, r, UvAt(0, 0), UvAt(1, 1), c);
}

void Image::DrawSliced(UiDrawContext& ctx, Rect r, Color c) const {
    const SpriteBorder& b = Shown()->border();
    const Rect& s = Shown()->rect();
    const float mul = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    // These sizes are for the screen side and may shrink below; the texture fractions further down
    // use the untouched border pixels, so a squeezed corner still shows its whole artwork.
    float bl = b.left / mul, br = b.right / mul, bb = b.bottom / mul, bt = b.top / mul;
    // Borders wider than the rect shrink together so the corners still meet.
    if (bl + br > r.width && bl + br > 0) {
        // With borders of 30 and 30 in a rect 40 wide, k is 2/3 and both become 20, leaving an
        // empty middle column.
        const float k = r.width / (bl + br);
        bl *= k, br *= k;
    }
    if (bb + bt > r.height && bb + bt > 0) {
        const float k = r.height / (bb + bt);
        bb *= k, bt *= k;
    }
    const float xs[4] = {r.x, r.x + bl, r.xMax() - br, r.xMax()};
    const float ys[4] = {r.y, r.y + bb, r.yMax() - bt, r.yMax()};
    const float fx[4] = {0, b.left / s.width, 1 - b.right / s.width, 1};
    const float fy[4] = {0, b.bottom / s.height, 1 - b.top / s.height, 1};
    // One 4x4 grid of corners and up to nine quads, drawn in one call.
    Vector2 pts[16], uvs[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            pts[j * 4 + i] = {xs[i], ys[j]};
            uvs[j * 4 + i] = UvAt(fx[i], fy[j]);
        }
    // Room for nine quads of six indices.
    int idx[54];
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Skips columns and rows without extent, such as the middle ones when the borders use
            // up the rect.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            // Corners a, b, cc, d are lower-left, upper-left, upper-right and lower-right of the
            // cell; the two triangles share the diagonal from a to cc.
            const int a = j * 4 + i, b = a + 4, cc = a + 5, d = a + 1;
            for (int k : {a, b, cc, a, cc, d}) idx[n++] = k;
        }
    // Snapped, so that neighbouring slices meet on one pixel edge instead of showing a seam.
    DrawLocal(ctx, Shown()->texture().get(), pts, uvs, std::span<const int>(idx, size_t(n)), c, true);
}

void Image::DrawFilled(UiDrawContext& ctx, Rect r, Color c) const {
    const float f = fillAmount_;
    if (f <= 0) return;
    const Texture* tex = Shown() ? Shown()->texture().get() : nullptr;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        float f0x = 0, f1x = 1, f0y = 0, f1y = 1;
        // For straight fills, origin 1 starts at the right or top; other values act as 0.
        const bool fromMax = fillOrigin_ == 1;
        if (fillMethod_ == FillMethod::Horizontal)
            (fromMax ? f0x : f1x) = fromMax ? 1 - f : f;
        else
            (fromMax ? f0y : f1y) = fromMax ? 1 - f : f;
        // Geometry and texture are cut by the same fractions, so the sprite is revealed, not
        // squeezed. A horizontal fill of 0.25 from origin 1 covers 0.75 to 1 of both.
        const Rect part{r.x + r.width * f0x, r.y + r.height * f0y, r.width * (f1x - f0x), r.height * (f1y - f0y)};
        DrawLocalRect(ctx, tex, part, UvAt(f0x, f0y), UvAt(f1x, f1y), c);
        return;
    }
    // Radial: a fan from the centre to the rect's edge, through every corner the sweep passes.
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    // The double modulo brings negative origins into 0..3, so -1 becomes 3.
    const float start = kStart[((fillOrigin_ % 4) + 4) % 4];
    const float dir = fillClockwise ? -1.0f : 1.0f;
    const float sweep = 360.0f * f;
    std::vector<float> steps{0, sweep};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Degrees travelled from the start until this corner. Adding 720 keeps fmod's operand
        // positive, since fmod keeps the sign. Clockwise from the bottom, corner 225 gives (225 +
        // 90) * -1 + 720 = 405, so 45; a half fill then has steps 0, 45, 135, 180.
        float s = std::fmod((corner - start) * dir + 720.0f, 360.0f);
        if (s > 0 && s < sweep) steps.push_back(s);
    }
    std::sort(steps.begin(), steps.end());
    std::vector<Vector2> local{{r.x + r.width / 2, r.y + r.height / 2}};
    std::vector<Vector2> uv{UvAt(0.5f, 0.5f)};
    for (float s : steps) {
        const float a = (start + dir * s) * Mathf::Deg2Rad;
        const float dx = std::cos(a), dy = std::sin(a);
        // Stretches the ray until its larger component is 0.5, which puts it on the edge of a unit
        // square. Angles are measured in that square, so 45 degrees meets the corner whatever the
        // rect's proportions.
        const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        const float fx = Mathf::Clamp01(0.5f + dx * t), fy = Mathf::Clamp01(0.5f + dy * t);
        local.push_back({r.x + r.width * fx, r.y + r.height * fy});
        uv.push_back(UvAt(fx, fy));
    }
    std::vector<int> idx;
    // Point 0 is the centre; neighbouring outline points form a triangle with it, which is why the
    // steps had to be sorted.
    for (int i = 1; i + 1 < int(local.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    DrawLocal(ctx, tex, local, uv, idx, c);
}

void RawImage::DrawGraphic(UiDrawContext& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    const Color c = DrawColor(ctx);
    const Rect uv = uvRect_;
    // Without a usable uv area the cell arithmetic would divide by zero or run backwards, so one
    // quad covers the rect.
    if (!texture_ || uv.width <= 0 || uv.height <= 0) {
        DrawLocalRect(ctx, texture_.get(), r, {0, 1}, {1, 0}, c);
        return;
    }
    // Repeat: one quad per whole texture the uv rect spans (capped; past that the last stretches).
    constexpr int kMaxCells = 32;
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    const int ci0 = int(std::floor(u0)), cj0 = int(std::floor(v0));
    // Taking ceil minus one keeps an end exactly on a boundary from opening an empty cell. A uv x
    // of 0.5 with width 2 ends at 2.5 and spans cells 0 to 2, which take 1/4, 1/2 and 1/4 of the
    // rect's width.
    const int ci1 = std::min(int(std::ceil(u1)) - 1, ci0 + kMaxCells), cj1 = std::min(int(std::ceil(v1)) - 1, cj0 + kMaxCells);
    for (int j = cj0; j <= cj1; ++j)
        for (int i = ci0; i <= ci1; ++i) {
            const float a0 = std::max(u0, float(i)), a1 = (i == ci1) ? u1 : std::min(u1, float(i + 1));
            const float b0 = std::max(v0, float(j)), b1 = (j == cj1) ? v1 : std::min(v1, float(j + 1));
            if (a1 <= a0 || b1 <= b0) continue;
            const Rect part{r.x + (a0 - u0) / uv.width * r.width, r.y + (b0 - v0) / uv.height * r.height,
                            (a1 - a0) / uv.width * r.width, (b1 - b0) / uv.height * r.height};
            // Subtracting the cell index brings coordinates back to the texture's own range, and v
            // is flipped as in UvAt.
            DrawLocalRect(ctx, texture_.get(), part, {a0 - float(i), 1 - (b0 - float(j))},
                          {a1 - float(i), 1 - (b1 - float(j))}, c);
        }
}

}  // namespace engine
