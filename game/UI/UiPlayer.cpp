#include "game/UI/UiPlayer.h"

#include "game/Core/Save/Player.h"

namespace {
Player* g_player = nullptr;
}

Player* UiPlayer::Current() { return g_player; }
void UiPlayer::SetCurrent(Player* player) { g_player = player; }

bool UiPlayer::IsFirstTime(const std::string& key) {
    if (!g_player) return true;
    auto it = g_player->FirstTimeActions.find(key);
    return it == g_player->FirstTimeActions.end() ? true : it->second;
}

void UiPlayer::MarkActionCompleted(const std::string& key) {
    if (g_player) g_player->FirstTimeActions.insert_or_assign(key, false);
}
