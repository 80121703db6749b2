/*
 * Runs tweens on real engine objects, frame by frame through the test harness, and checks what the
 * bound components and transforms hold afterwards. Small components with a colour, an alpha or a
 * rect supply the getters and setters the tweens work through. A frame lasts 0.125 s and a tween's
 * first frame only starts it at time 0, so counts are written 1 + n, where n frames of time have
 * passed. Some tests end tweens early, by a kill or by destroying their object, and check that
 * nothing is written after that.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/TestHarness.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenWait.h"

using namespace engine;

namespace {

int g_colourWrites = 0;  // outlives the components, so writes after a destroy would show

// A component with a colour, as sprite renderers and UI graphics have, and one with an alpha.
class Tinted : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) {
        color_ = c;
        ++g_colourWrites;
    }

private:
    Color color_ = Color::White();
};
class Group : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }

private:
    float alpha_ = 1;
};

// The shape of a UI rect and a filled image.
class Panel : public Component {
public:
    Vector2 anchoredPosition() const { return pos_; }
    void SetAnchoredPosition(Vector2 p) { pos_ = p; }
    Vector2 sizeDelta() const { return size_; }
    void SetSizeDelta(Vector2 s) { size_ = s; }
    float fillAmount() const { return fill_; }
    void SetFillAmount(float f) { fill_ = f; }

private:
    Vector2 pos_{0, -14}, size_{100, 20};
    float fill_ = 0;
};

class TweenBindingTest : public ::testing::Test {
protected:
    // 0.125 is exact in binary, so four frames add up to 0.5 without rounding and a tween ends on
    // the very frame its duration says.
    static TestHarness::Options EighthFrames() {
        TestHarness::Options o;
        o.frameTime = 0.125f;
        return o;
    }
    TestHarness h{EighthFrames()};
};

TEST_F(TweenBindingTest, TransformTweensReachTheirTargetsInWorldAndLocalSpace) {
    GameObject* parent = GameObject::Create("Parent");
    // Off the origin, so that world and local results differ: world x 12 is local x 2 under this
    // parent.
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* go = GameObject::Create("Fish", parent->transform());
    Transform* t = go->transform();
    Tweens::Move(t, {12, 3, 0}, 0.5f);
    Tweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::OutBack);
    Tweens::LocalRotate(t, {0, 0, -90}, 0.5f);
    h.StepFrames(1 + 4);
    EXPECT_EQ(t->position(), (Vector3{12, 3, 0}));
    EXPECT_EQ(t->localPosition(), (Vector3{2, 3, 0}));
    // The single number 2 scales x and y; z keeps its 1.
    EXPECT_EQ(t->localScale(), (Vector3{2, 2, 1}));
    EXPECT_NEAR(t->localEulerAngles().z, 270, 1e-3f);  // -90 the short way round

    // Starts from the local x of 2 that the move left: one frame of two gives 2 + 3 / 2 = 3.5,
    // with y untouched.
    Tweens::LocalMoveX(t, 5, 0.25f).SetEase(Ease::Linear);
    h.StepFrames(1 + 1);
    EXPECT_FLOAT_EQ(t->localPosition().x, 3.5f);
    EXPECT_FLOAT_EQ(t->localPosition().y, 3);
}

TEST_F(TweenBindingTest, ColourAndAlphaOfAnyComponentThatHasThem) {
    GameObject* go = GameObject::Create("Sprite");
    auto* tint = go->AddComponent<Tinted>();
    auto* group = go->AddComponent<Group>();
    Tweens::ColorTo(tint, Color{1, 0, 0, 1}, 0.25f);
    Tweens::Fade(group, 0, 0.25f);
    h.StepFrames(1 + 2);
    EXPECT_EQ(tint->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(group->alpha(), 0);
    // Fade writes the whole colour back but changes alpha alone: half way from 1 to 0.25 is 0.625,
    // and red stays 1.
    Tweens::Fade(tint, 0.25f, 0.25f).SetEase(Ease::Linear);
    h.StepFrames(1 + 1);
    EXPECT_EQ(tint->color().r, 1);
    EXPECT_FLOAT_EQ(tint->color().a, 0.625f);
    // Any other property through its accessors; the end value converts to the property's type.
    Tweens::Property(group, &Group::alpha, &Group::SetAlpha, 1, 0.25f);
    h.StepFrames(1 + 2);
    EXPECT_EQ(group->alpha(), 1);
    // Lambdas owned by a component stop with it.
    float shown = 0;
    // The lambdas touch only the local value, so it is the owner passed first that ties the tween
    // to the component's life.
    Tween counting = Tweens::To(group, [&] { return shown; }, [&](float v) { shown = v; }, 10.0f, 1.0f);
    h.StepFrames(2);
    Destroy(go);
    h.StepFrames(2);
    EXPECT_FALSE(counting.IsActive());
    EXPECT_LT(shown, 10);
}

TEST_F(TweenBindingTest, PoppedBubbleFadesAndGrowsThenIsDestroyed) {
    GameObject* go = GameObject::Create("Bubble");
    auto* sprite = go->AddComponent<SpriteRenderer>();
    // Goes false when the object is destroyed, which the raw pointer cannot show; the callback
    // keeps a copy of it.
    Ref<GameObject> bubble(go);
    Tweens::NewSequence()
        .Append(Tweens::Scale(go->transform(), 1.2f, 0.125f))
        .Join(Tweens::Fade(sprite, 0, 0.25f))
        .OnComplete([bubble] { Destroy(bubble); });
    h.StepFrames(1 + 1);
    EXPECT_EQ(go->transform()->localScale().x, 1.2f);
    EXPECT_GT(sprite->color().a, 0);
    EXPECT_EQ(sprite->color().r, 1);
    // The fade's last 0.125 s completes the sequence, and the object is gone by the end of that
    // same frame.
    h.StepFrames(1);
    EXPECT_FALSE(bubble);
}

TEST_F(TweenBindingTest, UiRectsSlideResizeAndFill) {
    auto* panel = GameObject::Create("Notice")->AddComponent<Panel>();
    Tweens::AnchorPosY(panel, 7, 0.5f).SetEase(Ease::Linear);
    // Shares one position with the y tween, so each must write its own axis and keep the other's
    // current value.
    Tweens::AnchorPosX(panel, 50, 0.25f);
    Tweens::SizeDelta(panel, {105, 20}, 0.25f);
    Tweens::FillAmount(panel, 1, 0.5f);
    h.StepFrames(1 + 2);
    EXPECT_EQ(panel->anchoredPosition().x, 50);
    // Half of the way from -14 to 7: -14 + 10.5.
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -3.5f);
    EXPECT_EQ(panel->sizeDelta(), (Vector2{105, 20}));
    h.StepFrames(2);
    EXPECT_EQ(panel->anchoredPosition(), (Vector2{50, 7}));
    EXPECT_EQ(panel->fillAmount(), 1);
    Tweens::AnchorPos(panel, {0, -14}, 0.25f);
    h.StepFrames(1 + 2);
    EXPECT_EQ(panel->anchoredPosition(), (Vector2{0, -14}));
}

TEST_F(TweenBindingTest, KillByObjectStopsTheTweensOfAllItsComponents) {
    GameObject* go = GameObject::Create("Counter");
    GameObject* other = GameObject::Create("Other");
    auto* tint = go->AddComponent<Tinted>();
    Tweens::Scale(go->transform(), 3.0f, 1);
    Tweens::ColorTo(tint, Color::Black(), 1);
    Tweens::NewSequence().Append(Tweens::LocalMoveY(go->transform(), 4, 1));
    Tween survivor = Tweens::Scale(other->transform(), 3.0f, 1);
    h.StepFrames(3);
    // Scale, colour and sequence make three; the move inside the sequence is not counted apart
    // from it.
    EXPECT_EQ(Tweens::Kill(go), 3);
    const Vector3 scale = go->transform()->localScale();
    const int writes = g_colourWrites;
    h.StepFrames(10);
    EXPECT_EQ(go->transform()->localScale(), scale);
    EXPECT_EQ(g_colourWrites, writes);
    EXPECT_TRUE(survivor.IsComplete());
    // Only the scale tweens of the transform; its move and the colour run on.
    Tween grow = Tweens::Scale(go->transform(), 2.0f, 1);
    Tween shake = Tweens::ShakeScale(go->transform(), 1, {1, 1, 0});
    Tween move = Tweens::LocalMove(go->transform(), {1, 1, 0}, 1);
    Tween tint2 = Tweens::ColorTo(tint, Color::Red(), 1);
    h.StepFrames(1);
    EXPECT_TRUE(Tweens::IsTweening(go->transform(), TweenProperty::Scale));
    // The shake counts as a scale tween too, hence two.
    EXPECT_EQ(Tweens::Kill(go->transform(), TweenProperty::Scale), 2);
    EXPECT_FALSE(grow.IsActive() || shake.IsActive());
    EXPECT_TRUE(move.IsActive() && tint2.IsActive());
    // Completing by object finds the colour tween on the component and puts its end value in place
    // at once, without a frame.
    EXPECT_EQ(Tweens::Complete(go, TweenProperty::Color), 1);
    EXPECT_EQ(tint->color(), Color::Red());
    Tweens::Kill(go);
    // Killing by the transform alone leaves the colour running.
    Tweens::Scale(go->transform(), 1.0f, 1);
    Tween colour = Tweens::ColorTo(tint, Color::White(), 1);
    h.StepFrames(1);
    EXPECT_EQ(Tweens::Kill(go->transform()), 1);
    EXPECT_TRUE(colour.IsActive());
}

TEST_F(TweenBindingTest, TweenOnADestroyedObjectEndsWithoutTouchingIt) {
    GameObject* go = GameObject::Create("Bubble");
    auto* tint = go->AddComponent<Tinted>();
    Ref<Tinted> ref(tint);
    int callbacks = 0;
    // Neither callback may run: losing the target is not a completion and not a kill.
    Tween fade = Tweens::Fade(tint, 0, 1).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    Tween shrink = Tweens::Scale(go->transform(), 0.0f, 1).OnUpdate([ref] { EXPECT_TRUE(ref); });
    h.StepFrames(3);
    // Taken before Destroy, so equality later also rules out a write in the frame at whose end the
    // object goes.
    const int writes = g_colourWrites;
    Destroy(go);
    h.StepFrames(10);  // the object is gone at the end of the first of these frames
    EXPECT_FALSE(ref);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(shrink.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(TweenManager::Default().ActiveCount(), 0u);
    EXPECT_EQ(g_colourWrites, writes);
}

TEST_F(TweenBindingTest, RealTimeTweenRunsAtTimeScaleZeroAndScaledOneWaits) {
    GameObject* a = GameObject::Create("Heart");
    GameObject* b = GameObject::Create("Badge");
    Tweens::Scale(a->transform(), 3.0f, 0.5f).SetTime(TweenTime::Real);
    Tweens::Scale(b->transform(), 3.0f, 0.5f);
    // Set before the first frame, so the scaled tween never gets past its start value of 1.
    Time::SetTimeScale(0);
    h.StepFrames(1 + 4);
    Time::SetTimeScale(1);
    EXPECT_EQ(a->transform()->localScale().x, 3);
    EXPECT_EQ(b->transform()->localScale().x, 1);
}

class Waiter : public Component {
public:
    std::vector<std::string> log;
    Coroutine Run() {
        log.push_back("start");
        Tween grow = Tweens::Scale(transform(), 2.0f, 0.5f);
        // Suspends here until the tween has ended; what follows logs the scale it left.
        co_await WaitForTween(grow);
        log.push_back("grown " + std::to_string(transform()->localScale().x));
    }
};

TEST_F(TweenBindingTest, TimedSequenceWaitsForATween) {
    GameObject* go = GameObject::Create("Window");
    auto* w = go->AddComponent<Waiter>();
    w->StartCoroutine(w->Run());
    // The coroutine runs up to its first wait inside StartCoroutine, before a frame is stepped.
    EXPECT_EQ(w->log, std::vector<std::string>{"start"});
    h.StepFrames(4);
    EXPECT_EQ(w->log.size(), 1u);
    h.StepFrames(1);  // the tween ends in this frame's step, before the sequence resumes
    EXPECT_EQ(w->log, (std::vector<std::string>{"start", "grown 2.000000"}));
}

TEST_F(TweenBindingTest, ShakeReturnsTheTransformToItsPlace) {
    GameObject* go = GameObject::Create("Coins");
    go->transform()->SetLocalPosition({5, 6, 0});
    bool done = false;
    Tweens::ShakePosition(go->transform(), 0.5f, {2, 2, 0}, 20, 90, true).OnComplete([&] { done = true; });
    h.StepFrames(2);
    EXPECT_NE(go->transform()->localPosition(), (Vector3{5, 6, 0}));
    // Six frames in all, one more than the 0.5 s need, and the place must match exactly, without a
    // leftover offset.
    h.StepFrames(4);
    EXPECT_TRUE(done);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{5, 6, 0}));
}

}  // namespace
