#pragma once
// The clue service: the riddles of the five secret rare fish (found in bottles while fishing) and
// the three riddles that describe a tank, checked against the tank on show whenever it changes.
// A riddle met puts its fish into that tank, once per fish for good: the collection's Owned state
// is the only record that a clue was solved. Survives scene changes; found in the scene on first use.

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

class Player;

class ClueManager : public engine::Component {
public:
    using BottleMessages = std::vector<std::pair<std::string, std::string>>;  // rare fish type, riddle

    static constexpr const char* kAllDiscovered = "You've discovered all the secrets of these waters...";

    // Logs "No ClueManager found in scene!" when there is none.
    static ClueManager* Instance();
    void Awake() override;

    // The five riddles, in their fixed order.
    static const BottleMessages& GetBottleMessages();
    // The riddle of a uniformly drawn fish the player does not own yet, else kAllDiscovered.
    static std::string PickBottleMessage(const Player& player, std::mt19937& rng);
    // Whether any riddle's fish is still to be found (bottles are caught only then).
    static bool AnyRiddleLeft(const Player& player);

    // The lighthouse, tadpole and pomfret clues, in that order, on the current tank.
    void CheckClues();
    void CheckLighthouseClue();
    void CheckTadpoleClue();
    void CheckPomfretClue();
    void CompleteClue(const std::string& fishType);

private:
    static engine::Ref<ClueManager> instance_;
};
