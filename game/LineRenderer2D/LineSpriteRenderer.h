#pragma once
// A sprite renderer whose material may paint a line inside the sprite's quad: with a line material
// the sprite itself is not shown; the line shader paints the pixels of the quad's on-screen box
// (LineShading), and the sprite's texture, tiled by "_MainTex_ST", tints a segment line.
// Like any renderer, it has one shared material and, once asked for, its own copy of it.

#include <memory>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/LineRenderer2D/LineMaterial.h"
#include "game/LineRenderer2D/LineShading.h"

class LineSpriteRenderer : public engine::SpriteRenderer {
public:
    LineSpriteRenderer() = default;
    // A copy shares the shared material and gets its own copy of the instance, if there is one.
    LineSpriteRenderer(const LineSpriteRenderer& other);

    const std::shared_ptr<LineMaterial>& sharedMaterial() const { return shared_; }
    void SetSharedMaterial(std::shared_ptr<LineMaterial> material);
    // The renderer's own material: made from the shared one on first use (a plain material when
    // there is none); what it draws with from then on.
    LineMaterial& material();
    bool hasMaterialInstance() const { return instance_ != nullptr; }
    // What drawing uses: the instance, else the shared material (may be null).
    const LineMaterial* activeMaterial() const { return instance_ ? instance_.get() : shared_.get(); }

    void Draw(engine::Graphics& graphics, const engine::Projection& camera) const override;
    // The device pixels the quad covers on a surface of the given size (pixel centres inside).
    engine::RectInt ScreenArea(const engine::Projection& camera, int surfaceWidth, int surfaceHeight) const;

private:
    void PaintLine(engine::Graphics& graphics, const engine::Projection& camera, const LineMaterial& m) const;

    std::shared_ptr<LineMaterial> shared_;
    std::shared_ptr<LineMaterial> instance_;
    // Reused between frames: the painted tiles and the texture they reach the device in, the
    // tiles side by side in rows (grows only).
    mutable LineTiles tiles_;
    mutable std::vector<engine::Vector2> points_;
    mutable std::shared_ptr<engine::Texture> canvas_;
};
