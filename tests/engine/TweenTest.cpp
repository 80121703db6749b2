/*
 * Steps the tween manager by hand, without engine objects: tweens read and write local variables
 * through lambdas, and the time of each step is an argument. A step ahead of the counted ones
 * starts a tween at time 0, so 1 + 4 steps of 0.125 s put it at 0.5 s. The easing curves are
 * checked first, then delay, loops, targets, sequences and shakes, and last a random mix of
 * callbacks that change the manager while it steps. The tween tests share the default manager,
 * which the fixture empties before and after each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { TweenManager::Default().Clear(); }
    // Tweens hold references to a test's local variables, which are gone by now, so none may be
    // left to step.
    void TearDown() override { TweenManager::Default().Clear(); }
    // Steps `frames` frames of `dt`; the first step after creation starts a tween at time 0.
    static void Step(int frames, float dt = 0.125f, float realDt = -1) {
        // A negative realDt, the default, makes real time pass like dt; a paused game is dt 0 with
        // a real step.
        for (int i = 0; i < frames; ++i) TweenManager::Default().Step(dt, realDt < 0 ? dt : realDt);
    }
    // v is captured by reference, so it must outlive the tween, which goes on running when the
    // returned handle is dropped.
    static Tween FloatTo(float& v, float end, float duration, TweenTarget target = {}) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration, std::move(target));
    }
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndHasItsName) {
    // Counts on the enum running from 0 without gaps and ending in InOutBounce; a curve added
    // after that one would go unchecked.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(Easing::Name(e)));
        EXPECT_EQ(Easing::Evaluate(e, 0), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1), 1.0f);
        EXPECT_EQ(Easing::Evaluate(e, -3), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 7), 1.0f);
        EXPECT_EQ(Easing::FromName(Easing::Name(e)), e);
        // Continuous at the far end: close to 1 just before it.
        EXPECT_NEAR(Easing::Evaluate(e, 0.9999f), 1.0f, 0.02f);
    }
    // An unknown name, here one in lower case, gives an empty optional rather than a default
    // curve.
    EXPECT_FALSE(Easing::FromName("outback").has_value());
}

TEST(Ease, ShapesAtTheMiddleAndBeyondTheEnds) {
    // The values follow from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, OutExpo is 1 -
    // 2^-5 = 0.96875, and OutBounce first touches 1 at 1 / 2.75.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},   {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},  {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},  {Ease::OutSine, 0.5f, 0.70710677f}, {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::InQuart, 0.5f, 0.0625f},  {Ease::OutExpo, 0.5f, 0.96875f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << Easing::Name(c.ease);
    // Back eases leave the 0..1 range on their own side; elastic ones swing past 1.
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.15f), 1.0f);
}

TEST_F(TweenTest, OutBackOvershootsAndEndsExactlyOnItsTarget) {
    // 0.1 and 0.7 have no exact binary form, so start plus difference could miss the target by a
    // bit; the end value itself must be written.
    float v = 0.1f, peak = 0;
    int completed = 0;
    Tween t = FloatTo(v, 0.7f, 0.5f).SetEase(Ease::OutBack).OnUpdate([&] { peak = std::max(peak, v); }).OnComplete([&] {
        ++completed;
    });
    for (int i = 0; i < 40; ++i) TweenManager::Default().Step(1 / 60.0f, 1 / 60.0f);
    EXPECT_GT(peak, 0.7f + 0.01f);
    EXPECT_EQ(v, 0.7f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
}

TEST_F(TweenTest, StartsAtItsFirstStepFromTheValueThenAndAfterItsDelay) {
    float v = 0;
    int started = 0;
    FloatTo(v, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
    Step(1);  // starts the clock
    v = 2;    // changed during the delay: the tween starts from here
    Step(3);  // 0.375 s
    EXPECT_EQ(v, 2);
    EXPECT_EQ(started, 0);
    Step(1);  // 0.5 s: delay over, start value taken
    EXPECT_EQ(started, 1);
    EXPECT_EQ(v, 2);
    Step(4);  // 1.0 s: halfway
    // From the 2 read after the delay: 2 + (10 - 2) / 2 = 6. A start value read at creation would
    // give 5.
    EXPECT_FLOAT_EQ(v, 6);
    Step(4);
    EXPECT_EQ(v, 10);
    EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, LoopsRestartOrComeBack) {
    // Loops count single passes, so two with Yoyo are one way out and one back, ending at 0, and
    // three end at 10. At 1.5 s each case is half way through its second pass, at 5 from either
    // direction.
    struct Case {
        int loops;
        LoopType type;
        float atOneAndAHalf, atEnd;
    } cases[] = {
        {2, LoopType::Yoyo, 5, 0},
        {3, LoopType::Yoyo, 5, 10},
        {2, LoopType::Restart, 5, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loops);
        float v = 0;
        Tween t = FloatTo(v, 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Step(1 + 12);  // 1.5 s
        EXPECT_FLOAT_EQ(v, c.atOneAndAHalf);
        Step(static_cast<int>(8 * c.loops));
        EXPECT_EQ(v, c.atEnd);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsSwingingBetweenBothEnds) {
    float v = 1;
    Tween t = FloatTo(v, 1.2f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    Step(1 + 4);  // 0.5 s: at the far end
    EXPECT_FLOAT_EQ(v, 1.2f);
    Step(4);  // 1.0 s: back
    EXPECT_NEAR(v, 1.0f, 1e-6f);
    Step(4 * 1001);  // many cycles later, an odd count of half-periods: far end
    EXPECT_NEAR(v, 1.2f, 1e-5f);
    EXPECT_TRUE(t.IsActive());
    t.Complete();  // endless: no effect
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RealTimeTweenRunsAtTimeScaleZeroAndScaledOneWaits) {
    float real = 0, scaled = 0;
    FloatTo(real, 1, 1).SetEase(Ease::Linear).SetTime(TweenTime::Real);
    FloatTo(scaled, 1, 1).SetEase(Ease::Linear);
    Step(5, 0.0f, 0.125f);  // the game is paused
    EXPECT_FLOAT_EQ(real, 0.5f);
    EXPECT_EQ(scaled, 0);
}

TEST_F(TweenTest, KillByTargetStopsEveryTweenOfThatObject) {
    int object = 0, transform = 0, renderer = 0, other = 0;
    float a = 0, b = 0, c = 0, d = 0;
    int completes = 0, kills = 0;
    FloatTo(a, 1, 1, {&transform, &object}).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    FloatTo(b, 1, 1, {&renderer, &object}).OnKill([&] { ++kills; });
    Sequence s = Tweens::NewSequence().AppendInterval(0.25f).Append(FloatTo(c, 1, 1, {&renderer, &object}));
    FloatTo(d, 1, 1, {&other, nullptr});
    Step(3);
    EXPECT_TRUE(Tweens::IsTweening(&object));
    // Two tweens and the sequence, which is found through the key of its child and counted once.
    EXPECT_EQ(Tweens::Kill(&object), 3);
    const float a0 = a, b0 = b, c0 = c;
    Step(10);
    EXPECT_EQ(a, a0);
    EXPECT_EQ(b, b0);
    EXPECT_EQ(c, c0);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(&object));
}

TEST_F(TweenTest, CompleteByTargetJumpsToTheEnd) {
    int key = 0;
    float v = 0, loop = 0, w = 0;
    int completes = 0, inner = 0;
    FloatTo(v, 4, 10, {&key}).OnComplete([&] { ++completes; });
    FloatTo(loop, 1, 1, {&key}).SetLoops(-1);
    // Only the first child carries the key, yet the sequence is completed as a whole: the last
    // child's 3 is put in place as well.
    Tweens::NewSequence()
        .Append(FloatTo(w, 2, 1, {&key}))
        .AppendCallback([&] { ++inner; })
        .Append(FloatTo(w, 3, 1))
        .OnComplete([&] { ++completes; });
    Step(2);
    EXPECT_EQ(Tweens::Complete(&key), 2);
    EXPECT_EQ(v, 4);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(inner, 0);  // jumped over
    EXPECT_TRUE(Tweens::IsTweening(&key));  // the endless one runs on
    EXPECT_EQ(Tweens::Kill(&key, true), 1);
    EXPECT_FALSE(Tweens::IsTweening(&key));
}

TEST_F(TweenTest, TweenOnAGoneTargetEndsWithoutTouchingIt) {
    bool aliveA = true, aliveB = true;
    int writesA = 0, writesB = 0, callbacks = 0;
    float a = 0, b = 0;
    // The third member is asked whether the target still exists. Flipping the flag ends the target
    // while the memory stays, so a forbidden write shows as a count and not as a crash.
    TweenTarget targetA{&a, nullptr, [&] { return aliveA; }};
    TweenTarget targetB{&b, nullptr, [&] { return aliveB; }};
    auto tweenA = [&] { return Tweens::To([&] { return a; }, [&](float x) { a = x; ++writesA; }, 1.0f, 1.0f, targetA); };
    auto tweenB = [&] { return Tweens::To([&] { return b; }, [&](float x) { b = x; ++writesB; }, 1.0f, 1.0f, targetB); };
    Tween t = tweenA().OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; }).OnUpdate([&] { EXPECT_TRUE(aliveA); });
    // A sequence lives while something it animates lives; with everything gone it ends quietly too.
    Sequence both = Tweens::NewSequence().Append(tweenA()).Join(tweenB()).AppendCallback([&] { ++callbacks; });
    Sequence onlyA = Tweens::NewSequence().Append(tweenA()).AppendCallback([&] { ++callbacks; });
    Step(3);
    const int beforeA = writesA, beforeB = writesB;
    aliveA = false;
    Step(4);
    EXPECT_EQ(writesA, beforeA);
    EXPECT_GT(writesB, beforeB);  // the live half of `both` plays on
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(onlyA.IsActive());
    EXPECT_TRUE(both.IsActive());
    // 0.75 s in, before the callback at the end of the sequence's 1 s; the ten steps below would
    // pass it.
    aliveB = false;
    const int stoppedB = writesB;
    Step(10);
    EXPECT_EQ(writesB, stoppedB);
    EXPECT_FALSE(both.IsActive());
    EXPECT_EQ(callbacks, 0);
    t.Complete();  // harmless on an ended tween
    EXPECT_EQ(writesA, beforeA);
}

TEST_F(TweenTest, AThrowingCallbackEndsOnlyItsOwnTween) {
    float a = 0, b = 0;
    LogCapture capture;
    Log::SetQuiet(true);
    // Step has to catch this, log it and go on to the next tween; if it got out, the test itself
    // would fail.
    Tween bad = FloatTo(a, 1, 1).OnUpdate([] { throw std::runtime_error("boom"); });
    Tween good = FloatTo(b, 1, 0.25f);
    Step(4);
    Log::SetQuiet(false);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
}

TEST_F(TweenTest, SequenceLaysOutAppendJoinInsertIntervalAndCallbacks) {
    // A counter flash: colour and a quick scale-up together; at 0.4 s the scale goes back with the colour.
    float colour = 0, scale = 1;
    std::vector<std::string> log;
    Sequence s = Tweens::NewSequence();
    // Append starts at the end so far and Join with the entry before it: colour runs 0 to 0.25 s,
    // scale 0 to 0.125. The inserted scale and the colour joined to it run 0.5 to 0.75, and the
    // interval then moves the end to 1.0, where the last callback sits.
    s.Append(FloatTo(colour, 1, 0.25f).SetEase(Ease::Linear))
        .Join(FloatTo(scale, 1.5f, 0.125f).SetEase(Ease::Linear))
        .Insert(0.5f, FloatTo(scale, 1, 0.25f).SetEase(Ease::Linear))
        .Join(FloatTo(colour, 0, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0, [&] { log.push_back("start"); })
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("end"); })
        .OnComplete([&] { log.push_back("complete"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Step(1);  // starts: time-0 callbacks fire now
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    Step(1);
    EXPECT_FLOAT_EQ(colour, 0.5f);
    EXPECT_FLOAT_EQ(scale, 1.5f);
    Step(3);  // 0.5 s: the second half takes its start values now
    EXPECT_FLOAT_EQ(colour, 1);
    EXPECT_FLOAT_EQ(scale, 1.5f);
    Step(1);
    // Half way from 1.5 to 1. Had the start been read when the sequence was built, it would have
    // been 1 and the scale would stay there.
    EXPECT_FLOAT_EQ(scale, 1.25f);
    EXPECT_FLOAT_EQ(colour, 0.5f);
    Step(4);
    EXPECT_EQ(scale, 1);
    EXPECT_EQ(colour, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceEaseLoopsAndNestedSequences) {
    float x = 0, y = 0;
    int calls = 0;
    Sequence inner = Tweens::NewSequence().Append(FloatTo(y, 1, 0.5f).SetEase(Ease::Linear));
    Sequence outer = Tweens::NewSequence()
                         .Append(FloatTo(x, 1, 0.5f).SetEase(Ease::Linear))
                         .Join(inner)
                         .AppendCallback([&] { ++calls; })
                         .SetLoops(3, LoopType::Restart);
    {
        LogCapture capture;
        Log::SetQuiet(true);
        EXPECT_EQ(Tweens::NewSequence().Append(inner).Duration(), 0);  // already nested: refused
        Log::SetQuiet(false);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "sequence"));
    }
    Step(1 + 2);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    Step(4);  // restarted and 0.25 s into the second cycle
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(calls, 1);
    Step(10);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);

    // An ease over a whole sequence of linear steps.
    float z = 0;
    // The sequence's ease bends its clock: at half time OutQuad gives 0.75, which the linear child
    // passes on unchanged.
    Tweens::NewSequence().Append(FloatTo(z, 1, 1).SetEase(Ease::Linear)).SetEase(Ease::OutQuad);
    Step(1 + 4);
    EXPECT_FLOAT_EQ(z, 0.75f);
}

TEST_F(TweenTest, YoyoSequencePlaysBackToItsStart) {
    float a = 0, b = 0;
    Tweens::NewSequence()
        .Append(FloatTo(a, 1, 0.5f).SetEase(Ease::Linear))
        .Append(FloatTo(b, 1, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // 0.25 s of the way back leaves the playhead at 0.75, in the middle of b's stretch and past
    // a's end.
    Step(1 + 10);  // 1.25 s: on the way back, b undone, a still at its end
    EXPECT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Step(6);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

TEST_F(TweenTest, CallbacksMayKillMakeOrClearTweensMidStep) {
    float a = 0, b = 0, c = 0;
    Tween self;
    std::string note = "a long enough text to live on the heap, owned by the closure";
    // note is held by value: reading it after Kill works only if the closure is kept until it
    // returns. A long text lives on the heap, where a sanitizer sees a read after release.
    self = FloatTo(a, 1, 1).OnUpdate([&self, &a, note] {
        if (a > 0.2f) {
            self.Kill();  // drops the tween's closures, this one included
            EXPECT_FALSE(note.empty());
        }
    });
    Tween selfSet;
    selfSet = Tweens::To([] { return 0.0f; }, [&selfSet, note](float x) {
        if (x > 0.2f) {
            selfSet.Kill();  // from inside its own setter
            EXPECT_FALSE(note.empty());
        }
    }, 1.0f, 1.0f);
    Tween chained;
    FloatTo(b, 1, 0.25f).OnComplete([&] { chained = FloatTo(c, 1, 0.25f).SetEase(Ease::Linear); });
    // b ends in the third step, where chained is made; the fourth starts it at time 0, so c is
    // still 0.
    Step(4);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(selfSet.IsActive());
    EXPECT_TRUE(chained.IsActive());
    EXPECT_EQ(c, 0);  // made during a step: starts at the next one
    Step(3);
    EXPECT_EQ(c, 1);
    // Empties the manager while it is stepping; the other tween goes too, though it has no
    // callback that asks for it.
    FloatTo(a, 5, 1).OnUpdate([] { TweenManager::Default().Clear(); });
    FloatTo(b, 5, 1);
    Step(2);
    EXPECT_EQ(TweenManager::Default().ActiveCount(), 0u);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndReturnsHome) {
    Vector3 p{3, 4, 0};
    float far = 0;
    int done = 0;
    Tweens::Shake([&] { return p; }, [&](Vector3 v) { p = v; }, 0.5f, {2, 1, 0}, 20, 90, true)
        .OnUpdate([&] { far = std::max(far, (p - Vector3{3, 4, 0}).Magnitude()); })
        .OnComplete([&] { ++done; });
    for (int i = 0; i < 40; ++i) TweenManager::Default().Step(1 / 60.0f, 1 / 60.0f);
    EXPECT_GT(far, 0.5f);
    // The larger strength bounds the whole offset: full strength on both axes at once would be
    // 2.24 away.
    EXPECT_LE(far, 2.0f + 1e-4f);
    EXPECT_EQ(p, (Vector3{3, 4, 0}));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, PausedTweenHoldsAndDelayedCallRuns) {
    float v = 0;
    int called = 0;
    Tween t = FloatTo(v, 1, 1).SetEase(Ease::Linear);
    Tweens::DelayedCall(0.25f, [&] { ++called; });
    Step(3);
    t.Pause();
    Step(4);
    EXPECT_FLOAT_EQ(v, 0.25f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    // Play resumes from where the pause left it, without a new starting step: 0.25 + 0.25 = 0.5.
    Step(2);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_EQ(called, 1);
}

}  // namespace

namespace {

// Random mixes of tweens, sequences and callbacks that kill, complete and make tweens while the
// manager steps: run under the sanitizers, this shows the bookkeeping never touches freed state.
TEST_F(TweenTest, CallbacksThatKillCompleteAndMakeTweensNeverBreakTheManager) {
    // A fixed seed, and the standard fixes what mt19937 yields, so a failure comes back on the
    // next run.
    std::mt19937 rng(7);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Never resized, so the pointers the tweens hold into it stay valid.
    std::vector<float> values(16, 0.0f);
    std::vector<bool> alive(16, true);
    std::vector<Tween> handles;
    std::function<Tween(int)> make = [&](int depth) -> Tween {
        const int i = pick(16);
        float* v = &values[static_cast<size_t>(i)];
        TweenTarget target{v, &values, [&alive, i] { return static_cast<bool>(alive[static_cast<size_t>(i)]); }};
        // Duration runs from 0 to 0.35 s, loops from -1 to 1 and delay from 0 to 0.1 s, so instant
        // and endless tweens are in the mix.
        Tween t = Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, static_cast<float>(pick(10)),
                             0.05f * static_cast<float>(pick(8)), target)
                      .SetLoops(pick(3) - 1, pick(2) ? LoopType::Yoyo : LoopType::Restart)
                      .SetDelay(0.05f * static_cast<float>(pick(3)));
        // depth is copied because make has returned by the time a callback runs; the rest lives in
        // the test body and is taken by reference.
        auto action = [&, depth] {
            switch (pick(6)) {
                case 0: Tweens::Kill(&values[static_cast<size_t>(pick(16))]); break;
                case 1: Tweens::Complete(&values[static_cast<size_t>(pick(16))]); break;
                // The limit keeps callbacks that make tweens with callbacks from growing without
                // end.
                case 2: if (depth < 3) handles.push_back(make(depth + 1)); break;
                case 3: if (!handles.empty()) handles[static_cast<size_t>(pick(static_cast<int>(handles.size())))].Kill(pick(2)); break;
                case 4: alive[static_cast<size_t>(pick(16))] = !alive[static_cast<size_t>(pick(16))]; break;
                default: break;
            }
        };
        if (pick(2)) t.OnUpdate(action);
        if (pick(2)) t.OnComplete(action);
        if (pick(2)) t.OnKill(action);
        // Children are made one level deeper, so the recursion stops at depth 2.
        if (depth < 2 && pick(3) == 0) {
            Sequence s = Tweens::NewSequence().Append(t).AppendCallback(action);
            s.Join(make(depth + 1)).Insert(0.1f, make(depth + 1)).SetLoops(pick(3) + 1, LoopType::Yoyo);
            return s;
        }
        return t;
    };
    for (int frame = 0; frame < 1500; ++frame) {
        if (pick(2)) handles.push_back(make(0));
        if (handles.size() > 64) handles.erase(handles.begin(), handles.begin() + 32);
        TweenManager::Default().Step(0.05f, 0.05f);
    }
    // An OnKill callback may make a new tween, so after one more step a second KillAll takes what
    // the first brought about.
    Tweens::KillAll();
    TweenManager::Default().Step(0.05f, 0.05f);
    Tweens::KillAll();
    EXPECT_EQ(TweenManager::Default().ActiveCount(), 0u);
}

}  // namespace
