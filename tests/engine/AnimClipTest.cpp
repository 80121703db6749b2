/*
 * Checks the timing of animation clips, the state list of a controller and the particle simulation
 * as plain objects, without a scene or a running clock. Time is passed in by hand, as a clip time
 * or a simulation step, so the expected frames and particle counts follow from simple arithmetic.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSimulation.h"

using namespace engine;

namespace {

// The frames are null pointers: the index and the length depend on how many there are, not on what
// they show.
AnimationClip Clip(int frames, float rate, bool loop) {
    AnimationClip c;
    c.frames.resize(static_cast<size_t>(frames));
    c.frameRate = rate;
    c.loop = loop;
    return c;
}

}  // namespace

TEST(AnimClip, FrameIndexFollowsRateLoopAndEnds) {
    struct Case {
        int frames;
        float rate;
        bool loop;
        float time;
        int index;
    };
    // The index is time times rate, rounded down, then wrapped or clamped. With 4 frames at 2 fps,
    // 1.99 s gives 3.98 and frame 3, while -0.25 s gives -0.5, rounds down to -1 and wraps to 3. A
    // rate of 0 stays on frame 0, and a clip without frames gives -1.
    const Case cases[] = {
        {4, 2, true, 0, 0},       {4, 2, true, 0.49f, 0},  {4, 2, true, 0.5f, 1},  {4, 2, true, 1.99f, 3},
        {4, 2, true, 2.0f, 0},    {4, 2, true, 1000.25f, 0}, {4, 2, true, -0.25f, 3}, {4, 2, false, 5, 3},
        {4, 2, false, -1, 0},     {1, 12, true, 3.3f, 0},  {3, 0, true, 9, 0},     {0, 12, true, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Clip(c.frames, c.rate, c.loop).FrameIndexAt(c.time), c.index)
            << c.frames << " frames at " << c.rate << " fps, t=" << c.time << (c.loop ? " looping" : "");
    EXPECT_FLOAT_EQ(Clip(4, 2, true).length(), 2.0f);
    // A rate of 0 must give length 0, not a division by zero.
    EXPECT_FLOAT_EQ(Clip(4, 0, true).length(), 0.0f);
}

TEST(AnimClip, ControllerKeepsStatesByNameWithADefault) {
    AnimatorController c;
    EXPECT_EQ(c.DefaultState(), nullptr);
    auto swim = std::make_shared<AnimationClip>(Clip(2, 2, true));
    auto puff = std::make_shared<AnimationClip>(Clip(3, 2, true));
    c.AddState("Swim", swim);
    c.AddState("Puff", puff);
    ASSERT_NE(c.DefaultState(), nullptr);
    EXPECT_EQ(c.DefaultState()->name, "Swim");
    c.AddState("Swim", puff);  // replaces, keeps order and default
    EXPECT_EQ(c.states.size(), 2u);
    EXPECT_EQ(c.FindState("Swim")->clip, puff);
    EXPECT_EQ(c.FindState("Missing"), nullptr);
    // A default that names no state falls back to the first one added, not to null.
    c.defaultState = "Missing";
    EXPECT_EQ(c.DefaultState()->name, "Swim");
}

TEST(AnimParticles, RisingHeartsAreBornAtTheRateFadeAndStopOnRequest) {
    ParticleSimulation sim;
    sim.settings.rateOverTime = 10;
    // Equal minimum and maximum take the chance out, so position and alpha depend on a particle's
    // age alone.
    sim.settings.startLifetimeMin = sim.settings.startLifetimeMax = 1;
    sim.settings.startSpeedMin = sim.settings.startSpeedMax = 2;
    sim.settings.direction = {0, 1};
    sim.settings.startColor = Color::White();
    sim.settings.endColor = Color::White().WithAlpha(0);
    sim.Play();
    for (int i = 0; i < 50; ++i) sim.Step(0.01f);  // half a second
    EXPECT_EQ(sim.particles().size(), 5u);
    for (const auto& p : sim.particles()) {
        EXPECT_NEAR(p.position.y, 2 * p.age, 1e-4f);
        EXPECT_NEAR(p.position.x, 0.0f, 1e-6f);
        EXPECT_NEAR(sim.ColorOf(p).a, 1 - p.age, 1e-5f);
    }
    for (int i = 0; i < 150; ++i) sim.Step(0.01f);  // steady state: births match deaths
    // 10 births a second with a life of 1 s hold about 10 alive; the tolerance covers a birth or
    // death falling right on a step.
    EXPECT_NEAR(static_cast<int>(sim.particles().size()), 10, 1);
    sim.Stop();
    EXPECT_FALSE(sim.isPlaying());
    sim.Step(0.5f);
    // Half a second without births leaves only those that were younger than 0.5 s, about 5. The
    // next 0.6 s takes even the youngest past its life of 1 s.
    EXPECT_LT(sim.particles().size(), 7u);
    sim.Step(0.6f);
    EXPECT_TRUE(sim.particles().empty());
}

TEST(AnimParticles, PrewarmStartsFullAndOneShotEffectsEnd) {
    ParticleSimulation warm;
    warm.settings.rateOverTime = 20;
    warm.settings.duration = 2;
    warm.settings.startLifetimeMin = warm.settings.startLifetimeMax = 3;
    warm.settings.prewarm = true;
    warm.Play();
    // 20 a second over a cycle of 2 s is 40 births, and a life of 3 s outlasts the cycle.
    EXPECT_GE(warm.particles().size(), 39u);  // a whole cycle's births, none dead yet
    EXPECT_LE(warm.particles().size(), 41u);

    ParticleSimulation once;
    once.settings.loop = false;
    once.settings.duration = 0.5f;
    once.settings.rateOverTime = 10;
    once.settings.maxParticles = 3;
    once.Play();
    once.Step(0.25f);
    // This step runs from 0.25 to 0.75 s, across the end of the cycle at 0.5 s. Without the cap,
    // 10 a second would have made 5 by then.
    once.Step(0.5f);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(once.particles().size(), 3u);  // capped, and no births after the cycle
}
