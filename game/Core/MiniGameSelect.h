#pragma once
// The minigame chooser scene's component ("MiniGameSelect"): tells the player when the fish has had
// its play for today, and leads back to the tank with the fish that played. The games themselves
// belong to the minigame screens.

#include <functional>
#include <string>

#include "engine/core/Engine.h"

class MiniGameSelect : public engine::Component {
public:
    static constexpr const char* kAlreadyPlayed =
        "Fish already has its play needs fulfilled\nfor today, but you can still play\nfor fun and leaderboard clout!";

    void Start() override;
    // Remembers the fish that played ("LastMiniGameFishUID") and goes back to "TankScene".
    void BackToTank();

    // Shows an information message (UIFunctions::ShowMessage with isError false).
    std::function<void(const std::string& text)> showInfo;
};
