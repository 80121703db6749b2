#pragma once
// The player state the interface reads and marks (first-time flags, pearls). Set by whoever owns
// the live player; null means there is none, and the interface then records nothing.
#include <string>

class Player;

class UiPlayer {
public:
    UiPlayer() = delete;
    static Player* Current();
    static void SetCurrent(Player* player);

    // A key never recorded counts as first time.
    static bool IsFirstTime(const std::string& key);
    static void MarkActionCompleted(const std::string& key);
};
