/*
 * Keeps one process-wide set of clocks, held in doubles so that long sums stay precise and
 * narrowed to float on reading. Advance moves them once per step, and the getters only read what
 * it left.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct Clocks {
    double delta = 0, time = 0, unscaledDelta = 0, unscaledTime = 0;
    double scale = 1, maxDelta = 1.0 / 3.0;
    int64_t frames = 0;
};
Clocks g;
}  // namespace

float Time::deltaTime() { return static_cast<float>(g.delta); }
float Time::time() { return static_cast<float>(g.time); }
double Time::timeAsDouble() { return g.time; }
float Time::unscaledDeltaTime() { return static_cast<float>(g.unscaledDelta); }
float Time::unscaledTime() { return static_cast<float>(g.unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(g.unscaledTime); }
double Time::realtimeSinceStartupAsDouble() { return g.unscaledTime; }
float Time::timeScale() { return static_cast<float>(g.scale); }
void Time::SetTimeScale(float scale) { g.scale = std::max(0.0f, scale); }
int64_t Time::frameCount() { return g.frames; }
float Time::maximumDeltaTime() { return static_cast<float>(g.maxDelta); }
void Time::SetMaximumDeltaTime(float seconds) { g.maxDelta = std::max(0.0f, seconds); }

// Restores the scale and the delta cap to their defaults too, not just the counters.
void Time::Reset() { g = Clocks{}; }

void Time::Advance(double unscaledSeconds) {
    unscaledSeconds = std::max(0.0, unscaledSeconds);
    g.unscaledDelta = unscaledSeconds;
    g.unscaledTime += unscaledSeconds;
    // The cap comes before the scale: a 0.5 s step at scale 2 gives 1/3 * 2 = 0.667 scaled
    // seconds, while the unscaled clock gains the full 0.5.
    g.delta = std::min(unscaledSeconds, g.maxDelta) * g.scale;
    g.time += g.delta;
    ++g.frames;
}

}  // namespace engine
