#pragma once
// Frame clocks. Scaled values stop at timeScale 0; unscaled ones follow real frame time.
// Values change once per frame, when the engine starts a step.

#include <cstdint>

namespace engine {

class Time {
public:
    // Scaled time of this frame (capped by maximumDeltaTime before scaling).
    static float deltaTime();
    // Scaled time since start.
    static float time();
    static double timeAsDouble();
    static float unscaledDeltaTime();
    static float unscaledTime();
    // Real time since start; in headless runs it is the sum of the stepped frame times.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeScale();
    // Negative values are treated as 0.
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);

private:
    friend class Engine;
    static void Reset();
    static void Advance(double unscaledSeconds);
};

}  // namespace engine
