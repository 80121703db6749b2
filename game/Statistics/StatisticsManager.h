#pragma once
// Sends six summary numbers of the player's state to the backend as player statistics when the
// app quits, and when it goes to the background with a full login. Nothing is read back.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Player;

class StatisticsManager : public engine::Component {
public:
    // The live service: a scene object's, else a new persistent object "StatisticsManager".
    static StatisticsManager* Instance();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void SaveCurrentGameState();

    // The six statistics of a state, in the order they are sent.
    static std::vector<std::pair<std::string, int>> Collect(const Player& player);
    // To the nearest integer, halves to the even neighbour.
    static int RoundCompletion(double percent);

private:
    static engine::Ref<StatisticsManager> instance_;
};
