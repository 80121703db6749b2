#pragma once
// MultiLineRenderer2D: a polyline through up to m_MaxPoints of Points, in one colour, painted by
// the material of a one-unit quad sprite stretched over the points' box plus the thickness. The
// points reach the material packed two per texel of a float texture ("_PackedPoints").
// Callers edit Points, then call ApplyLayoutChanges (when the count changed) and
// ApplyPointPositionChanges; the material is updated in the same frame's late update, so the
// component that fills Points must be added before this one. Nothing is drawn before that.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/LineRenderer2D/LineMaterial.h"
#include "game/LineRenderer2D/LineSpriteRenderer.h"

class MultiLineRenderer2D : public engine::Component {
public:
    std::vector<engine::Vector2> Points;  // drawing order, world units (or relative to the parent)
    engine::Ref<LineSpriteRenderer> m_Renderer;
    engine::Color m_LineColor{1, 0, 0, 1};
    float m_LineThickness = 4;  // screen pixels; chosen by the screen's shape at start
    int32_t m_MaxPoints = 80;
    bool m_AutoApplyPositionChanges = false;
    bool m_PositionsAreLocalSpace = false;
    int32_t m_pointsCount = 0;        // min(Points count, m_MaxPoints)
    int32_t m_packedPointsCount = 0;  // texels: m_pointsCount / 2 rounded up
    int32_t m_pixelsPerUnit = 0;
    engine::Ref<engine::Camera> m_camera;
    std::shared_ptr<LineFloatTexture> m_packedPointsTexture;  // grows only
    std::vector<engine::Color> m_packedPoints;                // staging texels, grows only
    bool m_isPositionsDirty = false;
    bool m_isLayoutDirty = false;

    engine::Camera* CurrentCamera() const { return m_camera; }
    void SetCurrentCamera(engine::Camera* camera);

    void ApplyLayoutChanges() { m_isLayoutDirty = true; }
    void ApplyPointPositionChanges() { m_isPositionsDirty = true; }
    void SetColor(engine::Color color);
    // The quad takes a new thickness in at the next send of the points.
    void SetThickness(float pixels);

    // 8 pixels on screens wider than 2:1 or narrower than 3:2, else 4.
    static float ThicknessForScreen(int pixelWidth, int pixelHeight);

    void Start() override;
    void LateUpdate() override;
    // Sizes the packed storage for the current point count and sends the counts.
    void SendLayoutToGPU();
    // Fits the quad, packs the first m_pointsCount points and uploads them.
    virtual void SendPointPositionsToGPU();
    // The quad over the box of every point of Points grown by the thickness in world units.
    virtual void RefreshSpriteTransform();
    // (min x, max y, width, height) over every point; zero for no points.
    static LineVector4 Calculate2DWorldBoundingBox(const std::vector<engine::Vector2>& points);

private:
    LineMaterial* Material();
};
