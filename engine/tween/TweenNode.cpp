/*
 * Turns a tween's clock into values and callbacks. Advance adds time and calls Goto, which finds
 * the cycle and the local time and passes them to the node type's Render. A shake renders a path
 * drawn up in Begin; a sequence sweeps a play head over its items and calls Goto on the nested
 * tweens. Callbacks may end the tween that runs them, so state is tested again after each such
 * call. Finish, CompleteNow and KillQuietly set the final state before Release drops the closures.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {
// Set while Complete jumps a tween to its end: the sequence callbacks it jumps over stay silent.
bool g_jumping = false;

// Runs a copy: the callback may end its own tween, which drops the original mid-call.
void Call(const std::function<void()>& fn) {
    if (!fn) return;
    auto copy = fn;
    copy();
}
}  // namespace

float TweenNode::FullDuration() const {
    if (Infinite()) return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(std::max(loops, 1));
}

std::shared_ptr<TweenNode> TweenNode::Root() {
    // The parent link is weak, since the sequence already owns the nested tween and two strong
    // links would keep both alive.
    std::shared_ptr<TweenNode> node = shared_from_this();
    while (auto up = node->parent.lock()) node = up;
    return node;
}

void TweenNode::Goto(float pos) {
    const float full = FullDuration();
    pos = std::clamp(pos, 0.0f, full);
    // Start values are read on the first call, whether it comes from a step, a sequence or a jump
    // to the end.
    if (!begun) {
        begun = true;
        Begin();
        Call(onStart);
        if (state != State::Active) return;
    }
    int k = 0;
    float ct = 0;
    if (duration > 0) {
        // With duration 2 and 3 loops, pos 3 gives cycle 1 and ct 1.
        k = static_cast<int>(std::floor(pos / duration));
        ct = pos - static_cast<float>(k) * duration;
        // At the very end, pos 6 would give cycle 3; it is held at the end of cycle 2, so the
        // tween does not snap back to its start.
        if (!Infinite() && k >= std::max(loops, 1)) {
            k = std::max(loops, 1) - 1;
            ct = duration;
        }
    } else {
        k = std::max(loops, 1) - 1;
    }
    const bool back = loopType == LoopType::Yoyo && k % 2 == 1;
    const float local = duration > 0 ? (back ? duration - ct : ct) : 0;
    position = pos;
    cycle = k;
    Render(k, local);
    if (state != State::Active) return;  // a callback inside ended it
    Call(onUpdate);
    if (state != State::Active) return;
    const bool end = !Infinite() && pos >= full;
    if (end && !atEnd) {
        atEnd = true;
        // A top-level tween completes through Finish; a nested one reports here.
        if (nested) Call(onComplete);
    } else if (!end) {
        // Cleared when a sequence rewinds the tween, so its onComplete fires again on the next
        // pass.
        atEnd = false;
    }
}

bool TweenNode::Advance(float dt) {
    elapsed += dt;
    if (elapsed < delay) return false;
    float pos = elapsed - delay;
    // With duration 1 and no delay, 7.25 becomes 1.25: both lie in an odd cycle.
    if (Infinite() && duration > 0 && pos >= 2 * duration) {
        // Keep the clock small so that endless loops do not lose precision; parity keeps yoyo direction.
        float wraps = std::floor(pos / (2 * duration));
        pos -= wraps * 2 * duration;
        elapsed = delay + pos;
    }
    Goto(pos);
    return state == State::Active && !Infinite() && pos >= FullDuration();
}

void TweenNode::Finish(bool completed) {
    if (state != State::Active) return;
    // Set before the callbacks run, so a Kill or Complete from inside them finds the tween ended
    // and does nothing.
    state = completed ? State::Completed : State::Killed;
    // Moved out first, because Release clears both members.
    auto complete = std::move(onComplete);
    auto kill = std::move(onKill);
    Release();
    if (completed && complete) complete();
    if (kill) kill();
}

bool TweenNode::CompleteNow() {
    if (state != State::Active || Infinite()) return false;
    if (!Alive()) {
        KillQuietly();
        return false;
    }
    // The former value is restored, not false: a callback inside one jump may complete another
    // tween.
    struct Jump {
        bool outer = g_jumping;
        Jump() { g_jumping = true; }
        ~Jump() { g_jumping = outer; }  // also when a callback throws
    };
    {
        Jump jump;
        Goto(FullDuration());
    }
    if (state != State::Active) return false;
    Finish(true);
    return true;
}

void TweenNode::KillQuietly() {
    if (state != State::Active) return;
    state = State::Killed;
    Release();
}

void TweenNode::Release() {
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    target.alive = nullptr;
}

// ---- shake ----

namespace {
// Shakes draw from their own generator so that they never shift the game's random sequence.
std::mt19937& ShakeRandom() {
    // The seed is fixed, so a run of the program draws the same series of shakes each time.
    static std::mt19937 rng(0x5eed);
    return rng;
}
float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(ShakeRandom()); }
}  // namespace

void ShakeNode::Begin() {
    origin_ = getter ? getter() : Vector3{};
    // Vibrato is swings per second: 10 over 0.5 s gives 5. The last offset stays zero to end at
    // the origin, so a single swing shows no movement.
    const int n = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    offsets_.assign(static_cast<size_t>(n), Vector3{});
    float angle = Uniform(0, 360);
    for (int i = 0; i + 1 < n; ++i) {
        // Each swing heads roughly back across the origin, within `randomness` degrees.
        if (i > 0) angle += 180 + Uniform(-randomness, randomness);
        // With 5 swings the factors are 1, 0.8, 0.6 and 0.4.
        const float fade = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
        const float rad = angle * Mathf::Deg2Rad;
        offsets_[static_cast<size_t>(i)] = {std::cos(rad) * strength.x * fade, std::sin(rad) * strength.y * fade,
                                            Uniform(-1, 1) * strength.z * fade};
    }
}

void ShakeNode::Render(int, float local) {
    if (!setter || offsets_.empty()) return;
    const float t = duration > 0 ? local / duration : 1;
    // Clamped because an overshooting ease would index outside offsets_.
    const float e = std::clamp(Easing::Evaluate(ease, t, overshoot, period), 0.0f, 1.0f);
    if (e >= 1) {
        Set(origin_);
        return;
    }
    // With 5 offsets and e = 0.5, scaled is 2.5: halfway from offsets_[1] to offsets_[2].
    const float scaled = e * static_cast<float>(offsets_.size());
    const size_t seg = std::min(offsets_.size() - 1, static_cast<size_t>(scaled));
    const float f = scaled - static_cast<float>(seg);
    const Vector3 from = seg == 0 ? Vector3{} : offsets_[seg - 1];
    Set(origin_ + Interpolate(from, offsets_[seg], f));
}

void ShakeNode::Set(Vector3 v) {
    rendering_ = true;
    setter(v);
    rendering_ = false;
    // The setter ended this tween while it ran, so the rest of the release happens now.
    if (releaseLater_) {
        releaseLater_ = false;
        Release();
    }
}

void ShakeNode::Release() {
    TweenNode::Release();
    if (rendering_) {
        releaseLater_ = true;  // the setter is running; it is dropped when it returns
        return;
    }
    getter = nullptr;
    setter = nullptr;
}

// ---- sequence ----

bool SequenceNode::CanEdit() const {
    if (stepped || state != State::Active) {
        Log::Warning("A sequence cannot change once it has started");
        return false;
    }
    return true;
}

void SequenceNode::Insert(Item item) {
    // upper_bound puts an item behind those with the same start, which keeps the order of adding
    // that Sweep plays them in.
    auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                               [](float s, const Item& it) { return s < it.start; });
    items_.insert(at, std::move(item));
}

bool SequenceNode::Place(float at, std::shared_ptr<TweenNode> node) {
    if (!CanEdit() || !node) return false;
    if (node.get() == this || node->nested || node->stepped || node->state != State::Active) {
        Log::Warning("Only a new tween that is not in another sequence can be added to a sequence");
        return false;
    }
    if (node->Infinite()) {
        Log::Warning("A tween that loops forever cannot be nested; it plays once");
        node->loops = 1;
    }
    // From here on the manager skips the node and drops it from its list.
    node->nested = true;
    node->parent = weak_from_this();
    Item item;
    // The delay becomes part of the start, as Goto knows no delay. Placed at 2 with delay 0.5,
    // duration 1 and 2 loops, it runs from 2.5 to 4.5.
    item.start = std::max(0.0f, at + node->delay);
    node->delay = 0;
    item.end = item.start + node->FullDuration();
    item.node = std::move(node);
    lastStart = item.start;
    duration = std::max(duration, item.end);
    Insert(std::move(item));
    return true;
}

bool SequenceNode::PlaceCallback(float at, std::function<void()> callback) {
    if (!CanEdit() || !callback) return false;
    Item item;
    // lastStart stays as it is, so a later Join still lines up with the last tween.
    item.start = item.end = std::max(0.0f, at);
    item.callback = std::make_shared<std::function<void()>>(std::move(callback));
    duration = std::max(duration, item.end);
    Insert(std::move(item));
    return true;
}

bool SequenceNode::AddInterval(float seconds) {
    if (!CanEdit()) return false;
    // Adds no item; the next Append simply starts later.
    duration += std::max(0.0f, seconds);
    return true;
}

bool SequenceNode::UsesTarget(const void* key, TweenProperty property) const {
    if (target.Matches(key, property)) return true;
    for (const auto& it : items_)
        if (it.node && it.node->UsesTarget(key, property)) return true;
    return false;
}

bool SequenceNode::HasLiveness() const {
    if (target.alive) return true;
    for (const auto& it : items_)
        if (it.node && it.node->HasLiveness()) return true;
    return false;
}

bool SequenceNode::Alive() const {
    if (target.alive) return target.alive();
    bool checked = false;
    for (const auto& it : items_) {
        // Items without a liveness check have no say. One live target keeps the sequence going,
        // and Sweep passes over the dead ones.
        if (!it.node || !it.node->HasLiveness()) continue;
        if (it.node->Alive()) return true;
        checked = true;
    }
    // Everything it animates is gone: its callbacks would only reach dead objects.
    return !checked;
}

void SequenceNode::Release() {
    TweenNode::Release();
    // Moved out first, so a Sweep still on the stack sees an empty list and stops.
    auto items = std::move(items_);
    items_.clear();
    for (auto& it : items) {
        if (it.node && it.node->state == State::Active) {
            // Goto never finishes a nested tween, so it takes the sequence's end state here. Its
            // onComplete and onKill are dropped uncalled.
            it.node->state = state;
            it.node->Release();
        }
    }
}

void SequenceNode::Render(int cycleIndex, float local) {
    // The ease bends the play head of the whole timeline, on top of each tween's own ease.
    auto eased = [this](float l) {
        if (duration <= 0) return 0.0f;
        return std::clamp(Easing::Evaluate(ease, l / duration, overshoot, period) * duration, 0.0f, duration);
    };
    // With duration 2 and Restart, going from 1.9 to 0.1 of the next cycle sweeps 1.9 to 2, 2 to
    // 0, then 0 to 0.1. Yoyo leaves out the rewind and turns round at the end reached.
    if (cycleIndex != lastCycle_) {
        // Finish the cycle that was playing, then start the new one from its far end.
        const bool wasBack = loopType == LoopType::Yoyo && lastCycle_ % 2 != 0;
        Sweep(lastEased_, wasBack ? 0 : duration);
        if (state != State::Active) return;
        lastEased_ = wasBack ? 0 : duration;
        if (loopType == LoopType::Restart) {
            Sweep(duration, 0);
            if (state != State::Active) return;
            lastEased_ = 0;
        }
        if (lastEased_ == 0) cycleStart_ = true;
        lastCycle_ = cycleIndex;
    }
    const float to = eased(local);
    Sweep(lastEased_, to);
    lastEased_ = to;
}

void SequenceNode::Sweep(float from, float to) {
    const bool forward = to >= from;
    // A sweep covers callbacks after `from` up to and including `to`, so one on a boundary fires
    // once. A callback at 0 would never be passed that way; cycleStart_ lets the first forward
    // sweep of a cycle include it.
    const bool fromStart = forward && cycleStart_;
    if (forward) cycleStart_ = false;
    auto visit = [&](const Item& it) {
        if (it.callback) {
            // Callbacks fire when the play head passes them going forwards.
            if (!g_jumping && forward && (it.start > from || (fromStart && it.start == from)) && it.start <= to) {
                auto cb = it.callback;  // the callback may end this sequence and clear items_
                (*cb)();
            }
            return;
        }
        auto node = it.node;  // kept alive even if a callback releases items_
        TweenNode& n = *node;
        if (n.state != State::Active || !n.Alive()) return;
        if (forward) {
            // A tween that ended within the sweep is still visited: for one from 1 to 2 and a
            // sweep from 1.9 to 2.5, Goto(1.5) is clamped to 1, its exact end.
            if (it.start > to || it.end < from) return;
        } else {
            // A tween that never began has no start value to go back to.
            if (!n.begun || it.start > from || it.end < to) return;
        }
        n.Goto(to - it.start);
    };
    if (forward) {
        for (size_t i = 0; i < items_.size() && state == State::Active; ++i) visit(items_[i]);
    } else {
        // Rewinding runs from the last item to the first, so when two tweens move the same value,
        // the earlier one writes last and restores its own start.
        for (size_t i = items_.size(); i-- > 0 && state == State::Active;) {
            if (i < items_.size()) visit(items_[i]);
        }
    }
}

}  // namespace engine::detail
