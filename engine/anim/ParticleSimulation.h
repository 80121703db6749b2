#pragma once
// The state of a simple particle effect, apart from any object: particles are born at a rate
// inside a box around the emitter, fly at a speed within a cone, fall or rise under a constant
// acceleration, grow and fade over their life. Positions are in the emitter's own space, so an
// effect parented to a moving object follows it.
//
// It draws on its own random sequence, so effects never disturb the game's seeded generator.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ParticleSettings {
    float duration = 5;        // seconds of one cycle
    bool loop = true;          // start a new cycle when one ends
    bool prewarm = false;      // a looping effect starts as if one cycle had already run
    float rateOverTime = 10;   // births per second
    int maxParticles = 100;
    float startLifetimeMin = 1, startLifetimeMax = 1;  // seconds
    float startSpeedMin = 1, startSpeedMax = 1;        // units per second
    Vector2 direction{0, 1};
    float spreadDegrees = 0;   // full cone angle around `direction`
    Vector2 acceleration{0, 0};
    Vector2 shapeSize{0, 0};   // birth box centred on the emitter
    float startSizeMin = 1, startSizeMax = 1;          // world units
    float endSizeFactor = 1;   // size at death relative to birth
    Color startColor = Color::White();
    Color endColor = Color::White();  // colours and alpha blend from start to end over a life
};

struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
};

class ParticleSimulation {
public:
    ParticleSettings settings;

    ParticleSimulation();

    // Starts emitting from the beginning of a cycle (running it through once when prewarmed).
    // Playing while already playing changes nothing.
    void Play();
    // Stops births; particles in flight live out their lives unless `clear` is set.
    void Stop(bool clear = false);
    void Clear();
    bool isPlaying() const { return emitting_; }
    // Ages and moves particles, then gives birth to the ones due in this step.
    void Step(float dt);
    void Seed(uint32_t seed) { rng_.seed(seed); }

    const std::vector<Particle>& particles() const { return particles_; }
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

private:
    float Uniform(float lo, float hi);
    void Emit();
    void Advance(float dt);

    std::vector<Particle> particles_;
    std::mt19937 rng_;
    float cycleTime_ = 0;
    float pending_ = 0;  // fractional births carried to the next step
    bool emitting_ = false;
};

}  // namespace engine
