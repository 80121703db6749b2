#pragma once
// The game's one source of random numbers: reseedable so tests can replay a run.
// Main-thread only.

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static void Seed(uint32_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();
    // Uniform point inside the unit circle.
    static Vector2 insideUnitCircle();
    static std::mt19937& Engine();
};

}  // namespace engine
