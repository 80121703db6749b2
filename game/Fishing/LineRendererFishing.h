#pragma once
// The fishing line from the rod tip to the float or the hooked fish, drawn through the
// MultiLineRenderer2D on the same object (added after this component, so both run in the same
// late update): straight while a fish pulls, else a sagging curve that swings slowly.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class MultiLineRenderer2D;

class LineRendererFishing : public engine::Component {
public:
    using Ends = std::array<engine::Ref<engine::Transform>, 2>;  // rod tip, then the far end

    engine::Ref<MultiLineRenderer2D> lineRenderer;
    Ends points;
    bool isLineTaut = false;
    float clampYPosition = -1;  // a straight line's far end never shows below this height
    float minCurveHeight = 0.15f;
    float maxCurveHeight = 0.2f;
    float oscillationSpeed = 2;
    int curveSegments = 12;
    engine::Ref<engine::Transform> ResetPoint;
    Ends attachPoints;  // set by the scene: the objects the line hangs between, put back on ResetPoint
    bool isFollowingEnabled = true;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void SetUpLine(const Ends& newPoints, bool taut);
    void SetPoints(const Ends& newPoints);
    const Ends& GetPoints() const { return points; }
    void SetLineTaut(bool taut);
    void SetFollowingEnabled(bool enabled) { isFollowingEnabled = enabled; }
    // All points to the origin and both attach points to ResetPoint.
    void ClearLine();
    void DrawLine();

    static engine::Vector2 CalculateQuadraticBezierPoint(float t, engine::Vector2 p0, engine::Vector2 p1,
                                                         engine::Vector2 p2);

private:
    MultiLineRenderer2D* Renderer();
    void ResizePoints(size_t count);
};
