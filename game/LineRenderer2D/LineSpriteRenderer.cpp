/*
 * Draws a sprite's quad as a line when its material has a line shader, and as a plain sprite
 * otherwise. For a line, the quad's bounds give the pixel area, the material's properties are
 * turned into device pixels, and one of the painters fills the tiles. Those tiles are then packed
 * into a canvas texture and copied to the screen in runs. The point list, tiles and canvas are
 * kept between draws for reuse, and each line drawn overwrites them.
 */
#include "game/LineRenderer2D/LineSpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "game/LineRenderer2D/LineShading.h"

using namespace engine;

// The instance is cloned so that property writes through one renderer don't show on the other,
// while the shared material stays common to both. Textures held by the clone are still the same
// objects.
LineSpriteRenderer::LineSpriteRenderer(const LineSpriteRenderer& other)
    : SpriteRenderer(other), shared_(other.shared_),
      instance_(other.instance_ ? std::make_shared<LineMaterial>(*other.instance_) : nullptr) {}

void LineSpriteRenderer::SetSharedMaterial(std::shared_ptr<LineMaterial> material) {
    shared_ = std::move(material);
    // Dropping the instance makes the next material() call copy the new material. References from
    // earlier calls must not be used after this.
    instance_.reset();
}

LineMaterial& LineSpriteRenderer::material() {
    // The copy is made on first use, so later changes to the shared material don't reach this
    // renderer.
    if (!instance_) instance_ = shared_ ? std::make_shared<LineMaterial>(*shared_) : std::make_shared<LineMaterial>();
    return *instance_;
}

RectInt LineSpriteRenderer::ScreenArea(const Projection& camera, int surfaceWidth, int surfaceHeight) const {
    const Bounds b = bounds();
    const Vector2 topLeft = camera.WorldToDevice({b.min().x, b.max().y, 0});
    const Vector2 bottomRight = camera.WorldToDevice({b.max().x, b.min().y, 0});
    // A pixel belongs to the quad when its centre does.
    const int x0 = std::max(0, int(std::ceil(topLeft.x - 0.5f))), y0 = std::max(0, int(std::ceil(topLeft.y - 0.5f)));
    const int x1 = std::min(surfaceWidth, int(std::ceil(bottomRight.x - 0.5f)));
    const int y1 = std::min(surfaceHeight, int(std::ceil(bottomRight.y - 0.5f)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void LineSpriteRenderer::Draw(Graphics& graphics, const Projection& camera) const {
    const LineMaterial* m = activeMaterial();
    if (!m || m->shader() == LineShader::None) {
        SpriteRenderer::Draw(graphics, camera);
        return;
    }
    if (sprite()) PaintLine(graphics, camera, *m);
}

void LineSpriteRenderer::PaintLine(Graphics& graphics, const Projection& camera, const LineMaterial& m) const {
    const RectInt area = ScreenArea(camera, graphics.width(), graphics.height());
    if (area.width <= 0 || area.height <= 0) return;
    const Color tint = color();

    if (m.shader() == LineShader::Polyline) {
        const auto packed = m.GetTexture("_PackedPoints");
        // Each texel holds two points, so a texture 4 wide caps the count at 8.
        const int count = packed ? std::clamp(int(m.GetFloat("_PointsCount")), 0, packed->width() * 2) : 0;
        points_.clear();
        for (int i = 0; i < count; ++i) {
            const Color texel = packed->UploadedPixel(i / 2, 0);
            // Even points sit in r and g, odd ones in b and a: point 5 is the second half of texel
            // 2.
            const Vector2 p = i % 2 == 0 ? Vector2{texel.r, texel.g} : Vector2{texel.b, texel.a};
            points_.push_back(camera.WorldToDevice({p.x, p.y, 0}));
        }
        PaintPolyline(points_, m.GetFloat("_Thickness"), m.GetColor("_LineColor") * tint, area, tiles_);
    } else {
        LineSegmentPaint p;
        const LineVector4 a = m.GetVector("_PointA"), b = m.GetVector("_PointB");
        if (m.shader() == LineShader::VectorialSegment) {
            // Screen pixels from the bottom-left; when the camera has moved since they were sent,
            // the world origin has too, and the line follows it.
            Vector2 shift{0, 0};
            if (m.HasProperty("_Origin")) {
                const Vector3 origin = camera.WorldToScreenPoint({0, 0, 0});
                const LineVector4 sent = m.GetVector("_Origin");
                // If the origin was sent at x 960 and now lies at 950, the line moves 10 pixels
                // left.
                shift = {RoundHalfToEven(origin.x) - sent.x, RoundHalfToEven(origin.y) - sent.y};
            }
            p.a = Projection::ScreenToDevice(Vector2{a.x, a.y} + shift, camera.pixelHeight);
            p.b = Projection::ScreenToDevice(Vector2{b.x, b.y} + shift, camera.pixelHeight);
            p.unitPixels = 1;
        } else {
            p.a = camera.WorldToDevice({a.x, a.y, 0});
            p.b = camera.WorldToDevice({b.x, b.y, 0});
            p.unitPixels = camera.pixelsPerUnit();
        }
        p.colorA = m.GetColor("_LineColorA") * tint;
        p.colorB = m.GetColor("_LineColorB") * tint;
        p.thickness = m.GetFloat("_Thickness");
        p.dashLength = m.GetFloat("_DottedLineLength");
        p.dashOffset = m.GetFloat("_DottedLineOffset");
        p.tilingOffset = m.GetVector("_MainTex_ST");
        p.texture = sprite()->texture().get();
        p.textureRect = sprite()->rect();
        PaintLineSegment(p, area, tiles_);
    }

    const int slots = tiles_.slots();
    if (slots == 0) return;
    constexpr int kTile = LineTiles::kSize, kPerRow = 64;
    // 130 slots fill two rows of 64 and start a third, so 1024 by 48 pixels are needed.
    const int width = std::min(slots, kPerRow) * kTile, height = (slots + kPerRow - 1) / kPerRow * kTile;
    // The canvas only grows, each side keeping its larger size, so lines of changing length don't
    // create a new texture each time. Old pixels outside the current slots do no harm because only
    // the slots' own rectangles are copied.
    if (!canvas_ || canvas_->width() < width || canvas_->height() < height)
        canvas_ = Texture::Create(std::max(width, canvas_ ? canvas_->width() : 0),
                                  std::max(height, canvas_ ? canvas_->height() : 0));
    const std::vector<Color>& pixels = tiles_.pixels();
    for (int slot = 0; slot < slots; ++slot) {
        const int ax = slot % kPerRow * kTile, ay = slot / kPerRow * kTile;
        const Color* tile = pixels.data() + size_t(slot) * kTile * kTile;
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x) canvas_->SetPixel(ax + x, ay + y, tile[y * kTile + x]);
    }
    canvas_->Apply();
    // Tiles side by side on screen and in the texture go in one copy.
    tiles_.ForEachRun([&](int first, int count) {
        while (count > 0) {
            // A run may cross the end of a canvas row: 10 tiles from slot 60 go as 4, then 6 from
            // slot 64.
            const int n = std::min(count, kPerRow - first % kPerRow);
            const Vector2 at = tiles_.SlotOrigin(first);
            const Rect source{float(first % kPerRow * kTile), float(first / kPerRow * kTile), float(n * kTile), float(kTile)};
            // Drawn with white because the renderer's tint is already in the line colours.
            graphics.DrawTexture(*canvas_, source, Rect{at.x, at.y, source.width, source.height}, Color::White());
            first += n;
            count -= n;
        }
    });
}
