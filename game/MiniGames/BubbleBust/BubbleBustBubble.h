#pragma once
// One bubble of the popping game: it rises and sways, and once above the game's top line it is
// gone; a good one that gets away breaks the game's combo.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BubbleBustBubble : public engine::Component {
public:
    float riseSpeed = 0, sideAmount = 0, frequency = 0;
    float timeOffset = 0;
    engine::Vector3 startPosition;

    void Initialize(float riseSpeed, float sideAmount, float frequency, bool isGood);
    bool isGoodBubble() const { return isGood_; }
    void Update() override;

private:
    bool isGood_ = true;
};
