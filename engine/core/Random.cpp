/*
 * Draws all values from one generator, seeded from random_device on first use. Calls share its
 * state, so replaying a run needs the same seed and the same order of calls.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
std::mt19937& Generator() {
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}
}  // namespace

void Random::Seed(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes both ends, hence the -1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Generator());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    float v = dist(Generator());
    return v > maxInclusive ? maxInclusive : v;
}

float Random::Value() { return Range(0.0f, 1.0f); }

Vector2 Random::insideUnitCircle() {
    // Rejection sampling keeps the density uniform.
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Accepts about 79 percent of points (pi / 4), so the number of draws per call varies.
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

std::mt19937& Random::Engine() { return Generator(); }

}  // namespace engine
