/*
 * Runs the particles as a plain list advanced by Step: old ones age, move and die first, then new
 * ones are born while emitting_ is set. Births due build up in pending_ as a fraction, and
 * cycleTime_ tells where in the cycle the effect stands. Play resets both and may run Step many
 * times to prewarm.
 */
#include "engine/anim/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Each effect gets its own sequence; counting keeps runs repeatable.
uint32_t NextSeed() {
    static uint32_t counter = 0x9E3779B9u;
    counter = counter * 1664525u + 1013904223u;
    return counter;
}

constexpr float kPrewarmStep = 1.0f / 30.0f;

}  // namespace

ParticleSimulation::ParticleSimulation() : rng_(NextSeed()) {}

float ParticleSimulation::Uniform(float lo, float hi) {
    // An empty or reversed range gives lo without drawing from rng_, so making a setting vary
    // shifts the random values that follow.
    if (!(hi > lo)) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

void ParticleSimulation::Play() {
    if (emitting_) return;
    emitting_ = true;
    cycleTime_ = 0;
    pending_ = 0;
    if (settings.prewarm && settings.loop && settings.duration > 0) {
        // A 5 s cycle takes 150 steps of 1/30 s; the cap bounds the work for very long cycles.
        int steps = std::min(100000, static_cast<int>(std::ceil(settings.duration / kPrewarmStep)));
        for (int i = 0; i < steps; ++i) Step(kPrewarmStep);
        cycleTime_ = 0;
    }
}

void ParticleSimulation::Stop(bool clear) {
    emitting_ = false;
    pending_ = 0;
    if (clear) Clear();
}

void ParticleSimulation::Clear() { particles_.clear(); }

void ParticleSimulation::Advance(float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the result depends slightly on the step size.
        p.velocity += settings.acceleration * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSimulation::Emit() {
    Particle p;
    p.position = {Uniform(-0.5f, 0.5f) * settings.shapeSize.x, Uniform(-0.5f, 0.5f) * settings.shapeSize.y};
    float half = settings.spreadDegrees * 0.5f * Mathf::Deg2Rad;
    // Only the direction's angle counts, not its length; a spread of 90 degrees gives up to 45
    // either way.
    float angle = std::atan2(settings.direction.y, settings.direction.x) + Uniform(-half, half);
    float speed = Uniform(settings.startSpeedMin, settings.startSpeedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The floor keeps the divisions by lifetime in ColorOf and SizeOf away from zero.
    p.lifetime = std::max(1e-3f, Uniform(settings.startLifetimeMin, settings.startLifetimeMax));
    p.size = Uniform(settings.startSizeMin, settings.startSizeMax);
    particles_.push_back(p);
}

void ParticleSimulation::Step(float dt) {
    if (!(dt > 0)) return;
    Advance(dt);
    if (!emitting_) return;
    float active = dt;
    if (!settings.loop) {
        // Only the part of the step inside the cycle gives births: with duration 5 and cycleTime_
        // 4.9, a step of 0.25 counts as 0.1.
        active = std::max(0.0f, std::min(dt, settings.duration - cycleTime_));
    }
    cycleTime_ += dt;
    if (settings.loop && settings.duration > 0) cycleTime_ = std::fmod(cycleTime_, settings.duration);
    // At 10 births per second a step of 0.25 s adds 2.5: two are born and 0.5 waits for the next
    // step.
    pending_ += std::max(0.0f, settings.rateOverTime) * active;
    while (pending_ >= 1) {
        pending_ -= 1;
        // A birth due while the effect is full is dropped, not kept, so no burst follows when room
        // appears.
        if (static_cast<int>(particles_.size()) < settings.maxParticles) Emit();
    }
    if (!settings.loop && cycleTime_ >= settings.duration) emitting_ = false;
}

Color ParticleSimulation::ColorOf(const Particle& p) const {
    return Color::Lerp(settings.startColor, settings.endColor, p.age / p.lifetime);
}

float ParticleSimulation::SizeOf(const Particle& p) const {
    return p.size * Mathf::LerpUnclamped(1, settings.endSizeFactor, Mathf::Clamp01(p.age / p.lifetime));
}

}  // namespace engine
