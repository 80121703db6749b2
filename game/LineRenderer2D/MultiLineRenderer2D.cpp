/*
 * Feeds a polyline to the line shader: Points are packed two per texel into a float texture, and
 * the quad is fitted over their box. Setters and the Apply calls only record changes or set plain
 * material values; LateUpdate does the heavy work, layout before positions, because packing relies
 * on the counts and storage that the layout step sets.
 */
#include "game/LineRenderer2D/MultiLineRenderer2D.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "game/LineRenderer2D/LineQuad.h"

using namespace engine;

LineMaterial* MultiLineRenderer2D::Material() { return LineQuad::InstanceOf(m_Renderer.Get()); }

// The scale is taken here and kept, and RefreshSpriteTransform turns pixels into world units with
// it. Start passes the camera field through here so that a camera assigned straight to the field
// gets its scale too.
void MultiLineRenderer2D::SetCurrentCamera(Camera* camera) {
    m_camera = camera;
    m_pixelsPerUnit = LineQuad::PixelsPerUnit(camera);
}

void MultiLineRenderer2D::SetColor(Color color) {
    m_LineColor = color;
    if (LineMaterial* m = Material()) m->SetColor("_LineColor", color);
}

void MultiLineRenderer2D::SetThickness(float pixels) {
    m_LineThickness = pixels;
    if (LineMaterial* m = Material()) m->SetFloat("_Thickness", pixels);
}

// 1920x1080 is 1.78 and gives 4; 2400x1080 is 2.22 and 1024x768 is 1.33, and both give 8. A zero
// height counts as 1.0, so it gives 8 as well.
float MultiLineRenderer2D::ThicknessForScreen(int pixelWidth, int pixelHeight) {
    const float aspect = pixelHeight > 0 ? float(pixelWidth) / float(pixelHeight) : 1.0f;
    return aspect > 2.0f || aspect < 1.5f ? 8.0f : 4.0f;
}

void MultiLineRenderer2D::Start() {
    SetCurrentCamera(m_camera);
    m_isLayoutDirty = true;
    m_isPositionsDirty = true;
    SetColor(m_LineColor);
    SetThickness(ThicknessForScreen(Screen::width(), Screen::height()));
}

void MultiLineRenderer2D::LateUpdate() {
    // The dirty flags stay set while there is no camera, so the pending work is done in the first
    // late update that has one.
    if (!m_camera) return;
    if (m_isLayoutDirty) {
        m_isLayoutDirty = false;
        SendLayoutToGPU();
    }
    if (m_isPositionsDirty || m_AutoApplyPositionChanges) {
        m_isPositionsDirty = false;
        SendPointPositionsToGPU();
    }
}

void MultiLineRenderer2D::SendLayoutToGPU() {
    m_pointsCount = std::min(int32_t(Points.size()), std::max(int32_t(0), m_MaxPoints));
    m_packedPointsCount = (m_pointsCount + 1) / 2;
    // Clearing on growth loses nothing that lasts, since a send of the points rewrites the texels
    // in use.
    if (m_packedPoints.size() < size_t(m_packedPointsCount)) m_packedPoints.assign(size_t(m_packedPointsCount), Color::Clear());
    // A texture has at least one texel, so an empty layout keeps a one-texel texture and draws nothing.
    if (!m_packedPointsTexture || m_packedPointsTexture->width() < m_packedPointsCount)
        m_packedPointsTexture = std::make_shared<LineFloatTexture>(std::max(1, int(m_packedPointsCount)), 1);
    if (LineMaterial* m = Material()) {
        m->SetTexture("_PackedPoints", m_packedPointsTexture);
        m->SetFloat("_PointsCount", float(m_pointsCount));
        m->SetFloat("_PackedPointsCount", float(m_packedPointsCount));
    }
}

void MultiLineRenderer2D::SendPointPositionsToGPU() {
    if (Points.empty()) return;
    // The list lost points without a new layout: lay it out again rather than read past its end.
    if (Points.size() < size_t(m_pointsCount)) SendLayoutToGPU();
    RefreshSpriteTransform();
    if (!m_packedPointsTexture) return;
    const Vector2 o = LineQuad::ParentOffset(*transform(), m_PositionsAreLocalSpace);
    // Five points make three texels: points 0 and 1, points 2 and 3, then point 4 alone. The break
    // leaves b and a of that last texel as they were; "_PointsCount" tells the material how many
    // points count.
    for (int32_t i = 0; i < m_packedPointsCount; ++i) {
        Color& texel = m_packedPoints[size_t(i)];
        const Vector2 first = o + Points[size_t(2 * i)];
        texel.r = first.x;
        texel.g = first.y;
        if (2 * i + 1 >= m_pointsCount) break;
        const Vector2 second = o + Points[size_t(2 * i + 1)];
        texel.b = second.x;
        texel.a = second.y;
    }
    m_packedPointsTexture->SetPixels(0, 0, m_packedPointsCount, m_packedPoints.data());
    m_packedPointsTexture->Apply();
}

void MultiLineRenderer2D::RefreshSpriteTransform() {
    // 4 pixels at 100 pixels per unit are 0.04 units. Without a known scale the thickness is zero,
    // which avoids a division by zero.
    const float t = m_pixelsPerUnit > 0 ? m_LineThickness / float(m_pixelsPerUnit) : 0.0f;
    LineQuad::Fit(*transform(), Calculate2DWorldBoundingBox(Points), t,
                  LineQuad::ParentOffset(*transform(), m_PositionsAreLocalSpace));
}

// Points (1, 2) and (4, -1) give (1, 2, 3, 3): the top left corner, then the size.
LineVector4 MultiLineRenderer2D::Calculate2DWorldBoundingBox(const std::vector<Vector2>& points) {
    if (points.empty()) return {};
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Vector2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, maxY, maxX - minX, maxY - minY};
}
