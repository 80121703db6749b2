#pragma once
// The reel-in game's hints: a beginner whose bar has stayed on one side of the fish for a few
// seconds is shown which half to hold, the game standing still until a tap; and the first mine,
// chest and leap each explain themselves once, the game standing still while they show.
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
class ReelBar;
class ReelFishMarker;

class ReelHints {
public:
    // ---- the scene's pieces (bound by the builder) ----
    engine::Ref<engine::GameObject> holdLeft, holdRight;

    // One frame of a beginner's round with no side hint showing.
    void Watch(const ReelBar& bar, const ReelFishMarker& fish, float threshold);
    // Every frame: a tap while the side hint shows hides it and lets the game go on.
    void TakeTap();
    void Hide();
    bool Active() const { return active_; }

    // The hint `first` (then `second`, when given) the first time this player meets it.
    static void FirstTime(const char* first, const char* second);

private:
    void Show(bool left);

    float timeOnLeft_ = 0, timeOnRight_ = 0;
    bool active_ = false, waitingForTap_ = false;
};
