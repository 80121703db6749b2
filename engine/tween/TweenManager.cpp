/*
 * Steps the running tweens and ends them by target, by property or all together. Step drives each
 * node through Advance and then Finish, while the kill and complete calls walk a copy of the list
 * because callbacks may change it. Stepping and lookups skip nodes nested in a sequence, since the
 * sequence drives those. While stepping_ is set, removal waits for the end of Step, as it would
 * shift the indexes in use.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

using detail::TweenNode;

TweenManager::~TweenManager() { Clear(); }

TweenManager& TweenManager::Default() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Add(std::shared_ptr<TweenNode> node) {
    if (node) nodes_.push_back(std::move(node));
}

void TweenManager::Step(float scaledDt, float realDt) {
    stepping_ = true;
    const size_t count = nodes_.size();  // tweens added by callbacks wait for the next step
    // A callback may call Clear and empty the list in mid-loop, hence the second bound.
    for (size_t i = 0; i < count && i < nodes_.size(); ++i) {
        // Holds its own reference, as an Add from a callback can reallocate nodes_.
        std::shared_ptr<TweenNode> node = nodes_[i];
        if (node->state != TweenNode::State::Active || node->nested || node->paused) continue;
        if (!node->Alive()) {
            node->KillQuietly();
            continue;
        }
        float dt = node->time == TweenTime::Real ? realDt : scaledDt;
        // The first step plays no time. Without a delay it takes the start value and shows
        // position 0; the next step is the first to move it.
        if (!node->stepped) {
            node->stepped = true;
            dt = 0;
        }
        try {
            if (node->Advance(dt > 0 ? dt : 0)) node->Finish(true);
        } catch (const std::exception& e) {
            // One faulty callback ends its own tween, not the frame.
            Log::Error(std::string("Exception in a tween callback: ") + e.what());
            node->KillQuietly();
        }
    }
    stepping_ = false;
    Compact();
}

void TweenManager::Compact() {
    // A tween added here and later placed in a sequence goes too; the sequence's item keeps it
    // alive.
    std::erase_if(nodes_, [](const std::shared_ptr<TweenNode>& n) {
        return n->state != TweenNode::State::Active || n->nested;
    });
}

int TweenManager::Kill(const void* target, TweenProperty property, bool complete) {
    if (!target) return 0;
    int ended = 0;
    // Snapshot: OnKill callbacks may add or end tweens.
    auto nodes = nodes_;
    for (auto& node : nodes) {
        if (node->state != TweenNode::State::Active || node->nested || !node->UsesTarget(target, property)) continue;
        // CompleteNow returns false for an endless tween, which is then killed. If the tween ended
        // inside CompleteNow, Finish does nothing.
        if (!(complete && node->CompleteNow())) node->Finish(false);
        ++ended;
    }
    if (!stepping_) Compact();
    return ended;
}

int TweenManager::Complete(const void* target, TweenProperty property) {
    if (!target) return 0;
    int done = 0;
    auto nodes = nodes_;
    for (auto& node : nodes) {
        if (node->state != TweenNode::State::Active || node->nested || !node->UsesTarget(target, property)) continue;
        // Endless tweens return false here, so they play on and are not counted.
        if (node->CompleteNow()) ++done;
    }
    if (!stepping_) Compact();
    return done;
}

bool TweenManager::IsTweening(const void* target, TweenProperty property) const {
    return std::any_of(nodes_.begin(), nodes_.end(), [&](const std::shared_ptr<TweenNode>& n) {
        return n->state == TweenNode::State::Active && !n->nested && n->UsesTarget(target, property);
    });
}

void TweenManager::KillAll(bool complete) {
    auto nodes = nodes_;
    for (auto& node : nodes) {
        if (node->state != TweenNode::State::Active || node->nested) continue;
        if (!(complete && node->CompleteNow())) node->Finish(false);
    }
    if (!stepping_) Compact();
}

void TweenManager::Clear() {
    // Emptied before the nodes are released, so code run by a closure's destruction finds no
    // tweens here.
    auto nodes = std::move(nodes_);
    nodes_.clear();
    for (auto& node : nodes) node->KillQuietly();
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(nodes_.begin(), nodes_.end(), [](const std::shared_ptr<TweenNode>& n) {
        return n->state == TweenNode::State::Active && !n->nested;
    }));
}

}  // namespace engine
