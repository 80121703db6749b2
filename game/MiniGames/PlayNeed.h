#pragma once
// The played fish's play-need slider in a minigame scene, with its heart. It starts empty for a
// fish that needs play and full otherwise; the first time it becomes full in a scene load, for a
// fish that needed play, the fish counts as played now (recorded in the player state, saved with
// the next save).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

class PlayNeed : public engine::Component {
public:
    engine::Ref<engine::Image> wellBeingSlider;  // a filled image, 0 to 1
    engine::Ref<engine::Image> heartIcon;
    // The play need was completed in this scene, or needed no completion.
    bool hasTriggeredHeartAnimation = false;

    void ResetSlider();
    float fill() const;
    // The fill grows by `amount` (never past 1), the heart follows, and a first full slider
    // completes the play need.
    void Add(float amount);
    // Sets the fill (a tween's step) and the heart; completes nothing.
    void SetFill(float fill);
    // The completion: "WinSound", the heart's pulse and the fish's last-played time. Once.
    void CompletePlayNeed();
    // The chosen fish's last-played time becomes now, when it is among the owned fish.
    static void UpdateFishWellbeing();
};
