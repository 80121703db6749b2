#pragma once
// The player state the interface reads and marks (first-time flags, pearls): the live Player
// (Player::Instance()) when there is one, else the one given with SetCurrent (a state made
// outside a scene, as tests do). Null means there is none, and the interface records nothing.
#include <string>

class Player;

class UiPlayer {
public:
    UiPlayer() = delete;
    static Player* Current();
    static void SetCurrent(Player* player);

    // A key never recorded counts as first time; so does every key while there is no player.
    static bool IsFirstTime(const std::string& key);
    static void MarkActionCompleted(const std::string& key);
};
