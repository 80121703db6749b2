#pragma once
// Owns the running top-level tweens and steps them once per frame. Main thread only.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine {

class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The one the frame loop steps and Tweens:: functions use.
    static TweenManager& Default();

    void Add(std::shared_ptr<detail::TweenNode> node);
    // Scaled tweens move by `scaledDt`, real-time ones by `realDt`. Tweens made during the step
    // start at the next one; tweens whose target is gone end there without a write or a callback.
    void Step(float scaledDt, float realDt);

    // Every tween animating `target` (the key or owner of its target; for a sequence, any tween in it).
    // Returns how many ended. With `complete`, finite ones jump to their end first.
    int Kill(const void* target, bool complete = false) { return Kill(target, TweenProperty::Any, complete); }
    // Only the tweens of that property (for a sequence: holding such a tween).
    int Kill(const void* target, TweenProperty property, bool complete = false);
    int Complete(const void* target, TweenProperty property = TweenProperty::Any);
    bool IsTweening(const void* target, TweenProperty property = TweenProperty::Any) const;
    void KillAll(bool complete = false);
    // Drops every tween without callbacks (teardown, tests).
    void Clear();
    size_t ActiveCount() const;

private:
    void Compact();
    std::vector<std::shared_ptr<detail::TweenNode>> nodes_;
    bool stepping_ = false;
};

}  // namespace engine
