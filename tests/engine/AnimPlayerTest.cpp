/*
 * Runs the Animator, Animation and ParticleSystem components on game objects inside a harness
 * whose frames have a fixed length, so a number of frames is an exact time. The first two write
 * the current frame into the SpriteRenderer on the same object, and the tests read back that
 * sprite's name to see where playback stands. Particle effects are judged by their count and
 * bounds instead.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Core.h"
#include "engine/core/TestHarness.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// The name is the frame's identity here: the pictures are all alike, and the tests compare names
// only.
std::shared_ptr<Sprite> Frame(const std::string& name) {
    auto s = Sprite::Create(Texture::Create(4, 4));
    s->set_name(name);
    return s;
}

std::shared_ptr<AnimationClip> Clip(const std::string& base, int frames, float rate, bool loop = true) {
    auto c = std::make_shared<AnimationClip>();
    c->name = base;
    for (int i = 0; i < frames; ++i) c->frames.push_back(Frame(base + "_" + std::to_string(i)));
    c->frameRate = rate;
    c->loop = loop;
    return c;
}

// The object must have a SpriteRenderer; one without a sprite reads as "-".
std::string Shown(const GameObject* go) {
    const auto& s = go->GetComponent<SpriteRenderer>()->sprite();
    return s ? s->name() : "-";
}

TestHarness::Options Frames(float seconds) {
    TestHarness::Options o;
    o.frameTime = seconds;
    return o;
}

}  // namespace

TEST(AnimPlayer, ControllerStatesSwitchAndSpeedScalesOrFreezes) {
    TestHarness h(Frames(0.25f));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Swim", Clip("Swim", 4, 2));  // half a second a frame
    controller->AddState("Puff", Clip("Puff", 2, 2));
    auto* fish = GameObject::Create("fish");
    fish->AddComponent<SpriteRenderer>();
    auto* anim = fish->AddComponent<Animator>();
    EXPECT_EQ(Shown(fish), "-");  // no controller: the renderer is left alone
    anim->SetRuntimeAnimatorController(controller);
    EXPECT_EQ(Shown(fish), "Swim_0");  // the default state shows at once

    struct Step {
        float speed;
        int frames;
        const char* play;  // state to switch to first, or nullptr
        const char* shown;
    };
    // The rows build on each other. Swim lasts 2 s: 0.5 s shows frame 1, 1 s more at double
    // speed... reaches 1.5 s and frame 3, and another 0.5 s wraps to frame 0. Puff lasts 1 s: had
    // the empty name restarted it, the row would show Puff_1 instead of Puff_0.
    const Step steps[] = {
        {1, 2, nullptr, "Swim_1"},  // 0.5 s
        {2, 2, nullptr, "Swim_3"},  // +1 s at double speed
        {0, 8, nullptr, "Swim_3"},  // frozen
        {1, 2, nullptr, "Swim_0"},  // wraps
        {1, 0, "Puff", "Puff_0"},   // a new state starts from its beginning
        {1, 2, nullptr, "Puff_1"},
        {1, 2, "", "Puff_0"},       // empty name: the current state, time kept
        {-1, 2, nullptr, "Puff_1"}, // backwards wraps too
    };
    for (const auto& s : steps) {
        anim->speed = s.speed;
        // A null pointer means no call at all, while an empty string does call Play.
        if (s.play) anim->Play(s.play);
        h.StepFrames(s.frames);
        EXPECT_EQ(Shown(fish), s.shown) << "speed " << s.speed << " frames " << s.frames;
    }
    // The last argument is a fraction of the clip, not seconds: half of 2 s is 1 s, which is frame
    // 2. Read as seconds it would give frame 1.
    anim->Play("Swim", 0, 0.5f);
    EXPECT_EQ(Shown(fish), "Swim_2");
    LogCapture log;
    Log::SetQuiet(true);
    anim->Play("Missing");
    Log::SetQuiet(false);
    // An unknown name only warns; the state that was playing stays.
    EXPECT_EQ(anim->currentState(), "Swim");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missing"));
}

TEST(AnimPlayer, ADisabledAnimatorLeavesTheSpriteToCodeAndTakesOverWhenEnabled) {
    TestHarness h(Frames(0.25f));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Swim", Clip("Swim", 4, 2));
    auto* fish = GameObject::Create("fish");
    auto* renderer = fish->AddComponent<SpriteRenderer>();
    auto* anim = fish->AddComponent<Animator>();
    anim->SetRuntimeAnimatorController(controller);
    h.StepFrames(2);
    anim->SetEnabled(false);
    renderer->SetSprite(Frame("Puffed"));
    // A whole second passes, which would have moved the clip on to Swim_3 had its time kept
    // running.
    h.StepFrames(4);
    EXPECT_EQ(Shown(fish), "Puffed");
    anim->SetEnabled(true);
    // No frame is stepped after enabling, so the Animator must put its sprite back at once.
    EXPECT_EQ(Shown(fish), "Swim_1");  // time stood still while it was off
}

TEST(AnimPlayer, ClipPlayerPlaysItsClipAndAOneShotEnds) {
    TestHarness h(Frames(0.25f));
    auto* bg = GameObject::Create("background");
    bg->AddComponent<SpriteRenderer>();
    auto* player = bg->AddComponent<Animation>();
    // 3 frames at 4 fps last 0.75 s, so the third step of 0.25 s reaches the end exactly.
    player->clip = Clip("river", 3, 4, false);
    h.StepFrames(1);  // plays by itself when it starts, then advances a quarter second
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(Shown(bg), "river_1");
    h.StepFrames(1);
    EXPECT_EQ(Shown(bg), "river_2");
    h.StepFrames(1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(Shown(bg), "river_2");  // holds the last frame
    player->Stop();
    player->AddClip(Clip("sea", 2, 4), "sea");
    EXPECT_TRUE(player->Play("sea"));
    EXPECT_EQ(Shown(bg), "sea_0");
    Log::SetQuiet(true);
    // An unknown clip name is refused through the return value.
    EXPECT_FALSE(player->Play("lake"));
    Log::SetQuiet(false);
}

TEST(AnimPlayer, ParticleEffectFollowsItsObjectAndCanBeRestartedPrewarmed) {
    TestHarness h(Frames(0.1f));
    auto* fish = GameObject::Create("fish");
    auto* hearts = GameObject::Create("hearts", fish->transform())->AddComponent<ParticleSystem>();
    hearts->settings.rateOverTime = 10;
    hearts->settings.startLifetimeMin = hearts->settings.startLifetimeMax = 2;
    hearts->settings.startSpeedMin = hearts->settings.startSpeedMax = 1;
    // 1 s at 10 births a second gives about 10, and a life of 2 s means none has died yet.
    h.StepFrames(10);
    EXPECT_TRUE(hearts->isPlaying());
    EXPECT_NEAR(hearts->particleCount(), 10, 1);
    fish->transform()->SetPosition({5, 0, 0});
    // Read without stepping a frame after the move, so the bounds must use the fish's current
    // position.
    Bounds b = hearts->bounds();
    EXPECT_GT(b.min().x, 4.0f);  // the particles moved with the fish
    EXPECT_GT(b.max().y, 0.5f);  // and rose

    auto* filter = GameObject::Create("filter")->AddComponent<ParticleSystem>();
    // Set after the component was added but before the first frame, which is still early enough to
    // keep it from starting by itself.
    filter->playOnAwake = false;
    filter->settings.rateOverTime = 5;
    filter->settings.duration = 2;
    filter->settings.startLifetimeMin = filter->settings.startLifetimeMax = 4;
    h.StepFrames(3);
    EXPECT_FALSE(filter->isPlaying());
    EXPECT_EQ(filter->particleCount(), 0);
    filter->settings.prewarm = true;
    filter->Play();
    // A prewarmed Play fills in one cycle at once: 5 a second over 2 s is 10, all alive with a
    // life of 4 s.
    EXPECT_NEAR(filter->particleCount(), 10, 1);
    filter->Stop();
    h.StepFrames(1);
    EXPECT_FALSE(filter->isPlaying());
    EXPECT_GT(filter->particleCount(), 0);  // bubbles in flight rise on
}
