/*
 * Turns the positions of two end transforms into points for a MultiLineRenderer2D: two points when
 * taut, else a quadratic curve whose sag swings with time. LateUpdate redraws from the ends'
 * current positions while following is on, and the setters redraw at once whether it is on or not.
 * DrawLine sizes the point list itself, so the line can change shape from one call to the next.
 */
#include "game/Fishing/LineRendererFishing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/LineRenderer2D/MultiLineRenderer2D.h"

using namespace engine;

MultiLineRenderer2D* LineRendererFishing::Renderer() {
    // The renderer is added after this component (so it draws in the same late update).
    if (!lineRenderer) lineRenderer = GetComponent<MultiLineRenderer2D>();
    return lineRenderer.Get();
}

void LineRendererFishing::Awake() {
    if (MultiLineRenderer2D* r = Renderer()) {
        r->Points.assign(static_cast<size_t>(std::max(0, curveSegments)), Vector2(0, 0));
        r->ApplyLayoutChanges();
    }
}

void LineRendererFishing::Start() {
    // The scene is built before its camera wakes; the line draws through the main camera.
    if (MultiLineRenderer2D* r = Renderer(); r && !r->CurrentCamera()) r->m_camera = Camera::main();
}

void LineRendererFishing::LateUpdate() {
    if (isFollowingEnabled && points[0] && points[1]) DrawLine();
}

void LineRendererFishing::ResizePoints(size_t count) {
    // Not tested for null here: DrawLine has already returned if there is no renderer.
    MultiLineRenderer2D* r = Renderer();
    if (r->Points.size() != count) r->Points.resize(count, Vector2(0, 0));
}

Vector2 LineRendererFishing::CalculateQuadraticBezierPoint(float t, Vector2 p0, Vector2 p1, Vector2 p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

void LineRendererFishing::DrawLine() {
    MultiLineRenderer2D* r = Renderer();
    if (!r || !points[0] || !points[1]) return;
    const Vector3 a = points[0]->position();
    const Vector3 b = points[1]->position();
    const Vector2 p0(a.x, a.y);
    const Vector2 p2(b.x, b.y);
    if (isLineTaut) {
        ResizePoints(2);
        r->Points[0] = p0;
        // Only the drawn point is raised, not the transform: with the default limit an end at -3
        // is drawn at -1.
        r->Points[1] = Vector2(p2.x, std::max(p2.y, clampYPosition));
    } else {
        // At least two, since t below divides by segments - 1. This counts points, not pieces: 12
        // points give 11 straight pieces, with t exactly 0 and 1 at the ends.
        const int segments = std::max(2, curveSegments);
        ResizePoints(static_cast<size_t>(segments));
        const float d = Vector2::Distance(p0, p2);
        const float w = (std::sin(Time::time() * oscillationSpeed) + 1) / 2;
        const float h = minCurveHeight + (maxCurveHeight - minCurveHeight) * std::clamp(w, 0.0f, 1.0f);
        // The sag grows with the distance, and the curve's middle drops half as far as the control
        // point. Ends 4 apart with the default heights put the control point 0.6 to 0.8 below
        // their midpoint and the curve 0.3 to 0.4 below it.
        const Vector2 control = (p0 + p2) * 0.5f - Vector2(0, d * h);
        for (int i = 0; i < segments; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(segments - 1);
            r->Points[static_cast<size_t>(i)] = CalculateQuadraticBezierPoint(t, p0, control, p2);
        }
    }
    r->ApplyLayoutChanges();
    r->ApplyPointPositionChanges();
}

void LineRendererFishing::SetUpLine(const Ends& newPoints, bool taut) {
    points = newPoints;
    isLineTaut = taut;
    DrawLine();
}

void LineRendererFishing::SetPoints(const Ends& newPoints) {
    points = newPoints;
    DrawLine();
}

void LineRendererFishing::SetLineTaut(bool taut) {
    isLineTaut = taut;
    DrawLine();
    if (taut) {
        // Off and on again, so the straight line is taken up afresh.
        if (MultiLineRenderer2D* r = Renderer()) {
            r->SetEnabled(false);
            gameObject()->SetActive(false);
            r->SetEnabled(true);
            gameObject()->SetActive(true);
        }
    }
}

void LineRendererFishing::ClearLine() {
    MultiLineRenderer2D* r = Renderer();
    if (!r) return;
    // The ends held in points are kept, so while following is on and both are set, the next
    // LateUpdate draws the line again.
    r->Points.assign(static_cast<size_t>(std::max(0, curveSegments)), Vector2(0, 0));
    if (ResetPoint) {
        const Vector3 at = ResetPoint->position();
        for (const Ref<Transform>& point : {attachPoints[1], attachPoints[0]})
            if (point) point->SetPosition(at);
    }
    r->ApplyLayoutChanges();
    r->ApplyPointPositionChanges();
}
