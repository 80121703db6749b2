/*
 * Holds the cavern as a fixed set of points that slide left and are used again on the right. The
 * view's edges, the offset, the width and the random curve values must be set before
 * InitializeCavernArrays, which computes every height from them. In play the order for a frame is
 * Scroll, Narrow, then GenerateCavernPoints(false), so that points still outside the view take
 * heights from the new offset and width. Scroll breaks the ascending order of xPositions, so a
 * reader that needs the points from left to right goes through Order.
 */
#include "game/MiniGames/CavernDash/CavernCurve.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

void CavernCurve::RandomizeCavernParameters() {
    currentSinAmplitude = engine::Random::Range(settings.minSinAmplitude, settings.maxSinAmplitude);
    currentSinFrequency = engine::Random::Range(settings.minSinFrequency, settings.maxSinFrequency);
    currentNoiseScale = engine::Random::Range(settings.minNoiseScale, settings.maxNoiseScale);
    randomOffset = engine::Random::Range(0.0f, 1000.0f);
    engine::Log::Info("ZOK: Randomized cavern parameters - Amplitude: " + std::to_string(currentSinAmplitude) +
                      ", Frequency: " + std::to_string(currentSinFrequency) + ", Noise Scale: " +
                      std::to_string(currentNoiseScale) + ", Random Offset: " + std::to_string(randomOffset));
}

void CavernCurve::InitializeCavernArrays() {
    const float L = screenLeftEdge, R = screenRightEdge;
    // At least two points, so that the spacing below never divides by zero.
    const int N = std::max(2, settings.pointsCount);
    const float p = L + (R - L) * 0.3f;  // the fish's column
    const float e = (p - L) * 1.5f;
    const float r = (R - p) * 0.5f;
    const float total = (R - L) + r + e;
    // For a view from -10 to 10, p is -4, e is 9 and r is 7: the points span 36 units, from -13 to
    // 23.
    const float spacing = total / static_cast<float>(N - 1);
    xPositions.assign(static_cast<size_t>(N), 0);
    topYPositions.assign(static_cast<size_t>(N), 0);
    bottomYPositions.assign(static_cast<size_t>(N), 0);
    for (int i = 0; i < N; ++i) xPositions[static_cast<size_t>(i)] = p - e + static_cast<float>(i) * spacing;
    GenerateCavernPoints(true);
}

// The noise is read along a line, with its second coordinate fixed at 0; randomOffset moves the
// start of that line so that runs differ.
float CavernCurve::CurveAt(float along) const {
    const float s = currentSinAmplitude * std::sin(along * currentSinFrequency + engine::Mathf::PI / 4);
    const float n = settings.curveHeight * engine::Mathf::PerlinNoise((along + randomOffset) * currentNoiseScale, 0);
    return s + n;
}

// A point moving left by a step while noiseOffset grows by it keeps its place on the curve: x 6 at
// offset 0 and x 5 at offset 1 both sample 6. The open gap is the width minus 4, so width 10
// leaves 6 units and width 7 leaves 3.
float CavernCurve::TopAt(float x) const { return CurveAt(x + noiseOffset) + currentCavernWidth / 2 - 3; }
float CavernCurve::BottomAt(float x) const { return CurveAt(x + noiseOffset) - currentCavernWidth / 2 + 1; }

void CavernCurve::GenerateCavernPoints(bool all) {
    for (size_t i = 0; i < xPositions.size(); ++i) {
        const float x = xPositions[i];
        // Points in view keep their heights, so narrowing enters from the right and never moves a
        // wall the fish is already beside.
        if (!all && x < screenRightEdge) continue;
        topYPositions[i] = TopAt(x);
        bottomYPositions[i] = BottomAt(x);
    }
}

std::vector<int> CavernCurve::Scroll(float dt) {
    const float step = settings.scrollSpeed * dt;
    noiseOffset += step;
    const float span = screenRightEdge - screenLeftEdge;
    std::vector<int> wrapped;
    for (size_t i = 0; i < xPositions.size(); ++i) {
        xPositions[i] -= step;
        if (xPositions[i] < screenLeftEdge - span / 2) {
            // This lies beyond the right edge, so the next GenerateCavernPoints(false) gives the
            // point a new height before it comes into view.
            xPositions[i] = screenRightEdge + span / 2;
            wrapped.push_back(static_cast<int>(i));
        }
    }
    return wrapped;
}

// Computed from the starting width each time, so repeated calls don't add up. By default it goes
// from 10 to the minimum of 7 in 30 seconds.
void CavernCurve::Narrow(float timeSinceStart) {
    currentCavernWidth =
        std::max(settings.minimumCavernWidth, settings.cavernWidth - timeSinceStart * settings.cavernNarrowingRate);
}

std::vector<int> CavernCurve::Order() const {
    std::vector<int> order(xPositions.size());
    std::iota(order.begin(), order.end(), 0);
    // Points wrapped in the same frame share one x; the stable sort keeps them in index order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return xPositions[static_cast<size_t>(a)] < xPositions[static_cast<size_t>(b)];
    });
    return order;
}
