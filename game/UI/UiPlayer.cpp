#include "game/UI/UiPlayer.h"

#include "game/Core/Save/Player.h"

namespace {
Player* g_player = nullptr;
}

Player* UiPlayer::Current() {
    if (Player* live = Player::Instance()) return live;
    return g_player;
}

void UiPlayer::SetCurrent(Player* player) { g_player = player; }

bool UiPlayer::IsFirstTime(const std::string& key) {
    Player* player = Current();
    return player ? player->IsFirstTime(key) : true;
}

void UiPlayer::MarkActionCompleted(const std::string& key) {
    if (Player* player = Current()) player->MarkActionCompleted(key);
}
