/*
 * Keeps a segment's settings and passes them on to the renderer's own material. Colour, thickness
 * and dash setters write to the material at once, while moved points wait for a flag that the late
 * update checks. Sending the points also refits the quad, which is why a changed thickness shows
 * in the quad's size only then. Without a renderer the values are still stored.
 */
#include "game/LineRenderer2D/LineRenderer2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "game/LineRenderer2D/LineQuad.h"
#include "game/LineRenderer2D/LineShading.h"

using namespace engine;

LineMaterial* LineRenderer2D::Material() { return LineQuad::InstanceOf(m_Renderer.Get()); }

void LineRenderer2D::SetCurrentCamera(Camera* camera) {
    m_camera = camera;
    // The density is worked out here and not per frame, so a change to the camera's size or pixel
    // height needs another call. A null camera gives 0.
    m_pixelsPerUnit = LineQuad::PixelsPerUnit(camera);
}

void LineRenderer2D::SetColorA(Color color) {
    m_LineColorA = color;
    if (LineMaterial* m = Material()) m->SetColor("_LineColorA", color);
}

void LineRenderer2D::SetColorB(Color color) {
    m_LineColorB = color;
    if (LineMaterial* m = Material()) m->SetColor("_LineColorB", color);
}

void LineRenderer2D::SetThickness(float pixels) {
    m_LineThickness = pixels;
    if (LineMaterial* m = Material()) m->SetFloat("_Thickness", pixels);
}

void LineRenderer2D::SetDottedLineLength(float length) {
    m_DottedLineLength = length;
    if (LineMaterial* m = Material()) m->SetFloat("_DottedLineLength", length);
}

void LineRenderer2D::SetDottedLineOffset(float offset) {
    m_DottedLineOffset = offset;
    if (LineMaterial* m = Material()) m->SetFloat("_DottedLineOffset", offset);
}

void LineRenderer2D::SetTextureTilingAndOffset(Vector2 tiling, Vector2 offset) {
    if (LineMaterial* m = Material()) m->SetVector("_MainTex_ST", {tiling.x, tiling.y, offset.x, offset.y});
}

void LineRenderer2D::Start() {
    SetCurrentCamera(m_camera);
    m_isPositionsDirty = true;
    SetColorA(m_LineColorA);
    SetColorB(m_LineColorB);
    SetThickness(m_LineThickness);
}

void LineRenderer2D::LateUpdate() {
    // Without a camera the flag stays raised, so a requested change is sent once a camera is
    // there.
    if (!m_camera || !(m_isPositionsDirty || m_AutoApplyPositionChanges)) return;
    m_isPositionsDirty = false;
    SendPointPositionsToGPU();
}

void LineRenderer2D::SendPointPositionsToGPU() {
    const Vector2 o = LineQuad::ParentOffset(*transform(), m_PositionsAreLocalSpace);
    const Vector2 a = o + PointA, b = o + PointB;
    if (LineMaterial* m = Material()) {
        if (!m_UsesVectorialLineMaterial) {
            m->SetVector("_PointA", {a.x, a.y, 0, 0});
            m->SetVector("_PointB", {b.x, b.y, 0, 0});
        } else if (Camera* cam = m_camera) {
            const Vector3 sa = cam->WorldToScreenPoint({a.x, a.y, 0}), sb = cam->WorldToScreenPoint({b.x, b.y, 0});
            const Vector3 origin = cam->WorldToScreenPoint({0, 0, 0});
            m->SetVector("_PointA", {sa.x, sa.y, 0, 0});
            m->SetVector("_PointB", {sb.x, sb.y, 0, 0});
            // Rounded the same way as when the line is drawn, so an unmoved camera gives a shift
            // of exactly zero.
            m->SetVector("_Origin", {RoundHalfToEven(origin.x), RoundHalfToEven(origin.y), 0, 0});
        }
    }
    RefreshSpriteTransform();
}

void LineRenderer2D::RefreshSpriteTransform() {
    // A density of 0 means no margin instead of a division by zero.
    const float t = m_pixelsPerUnit > 0 ? m_LineThickness / float(m_pixelsPerUnit) : 0.0f;
    // The box takes the raw points because Fit adds the parent offset itself; points already
    // shifted would move the quad twice.
    LineQuad::Fit(*transform(), Calculate2DWorldBoundingBox(PointA, PointB), t,
                  LineQuad::ParentOffset(*transform(), m_PositionsAreLocalSpace));
}

LineVector4 LineRenderer2D::Calculate2DWorldBoundingBox(Vector2 a, Vector2 b) {
    const float minX = std::min(a.x, b.x), maxY = std::max(a.y, b.y);
    return {minX, maxY, std::max(a.x, b.x) - minX, maxY - std::min(a.y, b.y)};
}
