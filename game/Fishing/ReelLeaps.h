#pragma once
// The hooked fish's leaps, now and then at the rod's pauses: a leap shows the fish (its variant is
// seen), and a tap on it during a leap counts once, raises the catch score and widens the bar for a while.
#include <string>

#include "engine/core/Coroutine.h"

namespace engine {
class Component;
}
class ReelBar;
class ReelFishMarker;
class ReelScore;
struct ReelSettings;

class ReelLeaps {
public:
    void Setup(engine::Component& host, const ReelSettings& settings, ReelFishMarker& fish, ReelBar& bar,
               ReelScore& score);
    // Leaps come at the settings' pauses until End; `fishKey` is the hooked variant, digits removed.
    void Begin(const std::string& fishKey);
    void End();
    // A tap on the hooked fish.
    void Tapped();

    bool Jumping() const { return jumping_; }
    bool BonusActive() const { return bonusActive_; }

private:
    engine::Coroutine Routine();
    engine::Coroutine Leap();
    engine::Coroutine Bonus();

    engine::Component* host_ = nullptr;
    const ReelSettings* settings_ = nullptr;
    ReelFishMarker* fish_ = nullptr;
    ReelBar* bar_ = nullptr;
    ReelScore* score_ = nullptr;
    bool running_ = false;
    std::string fishKey_;
    bool jumping_ = false, tapCounted_ = false, bonusActive_ = false;
    engine::CoroutineHandle routine_, bonusRoutine_;
};
