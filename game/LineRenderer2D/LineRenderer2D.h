#pragma once
// LineRenderer2D: one straight segment from PointA to PointB, painted by the material of a
// one-unit quad sprite that the component stretches over the segment's box plus the thickness.
// Two colours (A at PointA to B at PointB), a dash pattern and texture tiling. Positions are world
// units (or relative to the parent), the thickness is in screen pixels. Changes reach the
// material at the next late update after ApplyPointPositionChanges (or every frame with
// m_AutoApplyPositionChanges), and only while there is a camera.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "game/LineRenderer2D/LineMaterial.h"
#include "game/LineRenderer2D/LineSpriteRenderer.h"

class LineRenderer2D : public engine::Component {
public:
    engine::Vector2 PointA{0, 0};
    engine::Vector2 PointB{0, 0};
    bool m_AutoApplyPositionChanges = false;
    engine::Ref<LineSpriteRenderer> m_Renderer;  // the quad carrying the line material
    engine::Color m_LineColorA{1, 0, 0, 1};
    engine::Color m_LineColorB{1, 0, 0, 1};
    float m_LineThickness = 4;         // screen pixels
    float m_DottedLineLength = 99999;  // longer than any line on screen: solid
    float m_DottedLineOffset = 0;
    bool m_PositionsAreLocalSpace = false;     // points relative to the parent's position
    bool m_UsesVectorialLineMaterial = false;  // the material takes screen pixels
    int32_t m_pixelsPerUnit = 0;
    engine::Ref<engine::Camera> m_camera;
    bool m_isPositionsDirty = false;

    engine::Color LineColorA() const { return m_LineColorA; }
    engine::Color LineColorB() const { return m_LineColorB; }
    engine::Camera* CurrentCamera() const { return m_camera; }
    // Also takes the camera's pixels per unit (LineQuad::PixelsPerUnit).
    void SetCurrentCamera(engine::Camera* camera);

    void ApplyPointPositionChanges() { m_isPositionsDirty = true; }
    void SetColorA(engine::Color color);
    void SetColorB(engine::Color color);
    // The quad takes a new thickness in at the next send of the points.
    void SetThickness(float pixels);
    void SetDottedLineLength(float length);
    void SetDottedLineOffset(float offset);
    // "_MainTex_ST" = (tiling x, tiling y, offset x, offset y).
    void SetTextureTilingAndOffset(engine::Vector2 tiling, engine::Vector2 offset);

    void Start() override;
    void LateUpdate() override;
    // Writes "_PointA" and "_PointB" (and "_Origin" for the vectorial material), then fits the quad.
    virtual void SendPointPositionsToGPU();
    // The quad over the segment's box grown by the thickness in world units on every side.
    virtual void RefreshSpriteTransform();
    // (min x, max y, width, height) of the two points.
    static LineVector4 Calculate2DWorldBoundingBox(engine::Vector2 a, engine::Vector2 b);

private:
    LineMaterial* Material();
};
