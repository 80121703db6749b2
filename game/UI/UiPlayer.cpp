/*
 * Looks the player up afresh on each call and passes first-time questions and marks on to it.
 */
#include "game/UI/UiPlayer.h"

#include "engine/core/EngineStatic.h"
#include "game/Core/Save/Player.h"

namespace {
// Returns a reference to the slot, so SetCurrent can assign through it and Current can read it.
Player*& Given() {
    static engine::EngineStatic<Player*> player(nullptr);
    return *player;
}
}  // namespace

Player* UiPlayer::Current() {
    if (Player* live = Player::Instance()) return live;
    return Given();
}

void UiPlayer::SetCurrent(Player* player) { Given() = player; }

bool UiPlayer::IsFirstTime(const std::string& key) {
    Player* player = Current();
    return player ? player->IsFirstTime(key) : true;
}

void UiPlayer::MarkActionCompleted(const std::string& key) {
    if (Player* player = Current()) player->MarkActionCompleted(key);
}
