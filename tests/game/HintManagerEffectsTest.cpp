/*
 * Steps the two hint animations frame by frame at a fixed frame time and reads the alpha of their
 * canvas groups. The pointer hint fades one group in while the other fades out, and the glow
 * swings a single group up and down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Time.h"
#include "engine/ui/Ui.h"
#include "game/UI/HintEffects.h"

using namespace engine;

namespace {

CanvasGroup* Group(const char* name) { return GameObject::Create(name)->AddComponent<CanvasGroup>(); }

TEST(HintManagerEffectsTest, PointerCrossFadesOnRealTimeAndFlips) {
    TestHarness::Options o;
    o.frameTime = 0.05f;
    TestHarness harness(o);
    Time::SetTimeScale(0);  // paused game: the hint still moves
    CanvasGroup* left = Group("Left");
    CanvasGroup* right = Group("Right");
    GameObject* go = GameObject::Create("Pointer");
    // Kept inactive until both groups are assigned, so they are there when the component wakes.
    // The alphas are checked before any frame is stepped, so waking alone must set them to 0 and
    // 1.
    go->SetActive(false);
    auto* hint = go->AddComponent<clickhint>();
    hint->canvasGroupLeft = left;
    hint->canvasGroupRight = right;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(left->alpha(), 0);
    EXPECT_FLOAT_EQ(right->alpha(), 1);
    harness.StepFrames(10);  // 0.5 s
    // One 0.05 s frame moves a 1 s fade by 0.05, so the tolerance of 0.06 allows for being one
    // frame off.
    EXPECT_NEAR(left->alpha(), 0.5f, 0.06f);
    EXPECT_NEAR(right->alpha(), 0.5f, 0.06f);
    harness.StepFrames(10);  // 1 s
    EXPECT_NEAR(left->alpha(), 1, 0.06f);
    EXPECT_NEAR(right->alpha(), 0, 0.06f);
    EXPECT_FALSE(hint->leftToRight);
    harness.StepFrames(5);
    // Five frames are 0.25 s, which brings the left group back to about 0.75.
    EXPECT_LT(left->alpha(), 0.8f);  // now fading back
    // The time scale is shared, so it is put back for whatever runs next.
    Time::SetTimeScale(1);
}

TEST(HintManagerEffectsTest, PulseSwingsBetweenItsBoundsWithItsPeriod) {
    TestHarness::Options o;
    o.frameTime = 0.01f;
    TestHarness harness(o);
    GameObject* go = GameObject::Create("Glow");
    CanvasGroup* group = go->AddComponent<CanvasGroup>();
    go->AddComponent<FadePulse>();
    float lo = 1, hi = 0;
    // One full swing at an angular speed of 5 takes about 1.257 s. The loop steps 127 frames of
    // 0.01 s, slightly more than that, so it meets both ends wherever the pulse starts.
    const float period = 2 * 3.14159265f / 5;
    for (int i = 0; i < static_cast<int>(period / 0.01f) + 2; ++i) {
        harness.StepFrames(1);
        lo = std::min(lo, group->alpha());
        hi = std::max(hi, group->alpha());
    }
    EXPECT_LT(lo, 0.02f);
    EXPECT_GT(hi, 0.98f);
}

}  // namespace
