/*
 * Turns the player's state into named integers and sends them in one backend request. The pause
 * and quit events lead to SaveCurrentGameState, which reads the state through Collect and leaves
 * quietly when there is no player, client or login.
 */
#include "game/Statistics/StatisticsManager.h"

#include <cfenv>
#include <cmath>

#include "backend/client/Client.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Backend/GameBackend.h"
#include "game/Core/Save/Player.h"

using namespace engine;

Ref<StatisticsManager> StatisticsManager::instance_;

StatisticsManager* StatisticsManager::Instance() {
    // An instance already marked for destruction counts as gone, so a search or a new object
    // replaces it.
    if (instance_ && !instance_->IsPendingDestroy()) return instance_.Get();
    if (auto* found = FindObjectOfType<StatisticsManager>()) return instance_ = found, found;
    GameObject* go = GameObject::Create("StatisticsManager");
    // instance_ is not assigned here; Awake claims it for the new component.
    return go->AddComponent<StatisticsManager>();
}

void StatisticsManager::Awake() {
    if (!ClaimSingleton(instance_, this)) return;
    DontDestroyOnLoad(gameObject());
}

void StatisticsManager::OnDestroy() {
    // Only the holder clears the reference, so destroying a duplicate leaves the live one
    // reachable.
    if (instance_.Get() == this) instance_ = nullptr;
}

void StatisticsManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    PlayFabAuthManager* auth = PlayFabAuthManager::Instance();
    // Going to the background asks for a full login here; quitting relies on the client login
    // check in SaveCurrentGameState alone.
    if (auth && auth->IsFullyAuthenticated()) SaveCurrentGameState();
}

void StatisticsManager::OnApplicationQuit() { SaveCurrentGameState(); }

int StatisticsManager::RoundCompletion(double percent) {
    // Halves go to the even neighbour: the default rounding mode of nearbyint.
    return int(std::nearbyint(percent));
}

std::vector<std::pair<std::string, int>> StatisticsManager::Collect(const Player& player) {
    // A completion of 12.5 is sent as 12 and 13.5 as 14.
    const int completion = RoundCompletion(player.GetCompletionPercentage());
    return {
        {"TotalTanks", int(player.OwnedTanks.size())},
        {"TotalFish", int(player.OwnedFish.size())},
        {"SpeciesCollected", player.GetUniqueFishCount()},
        {"CollectionCompletion", completion},
        {"Coins", player.Coins},
        {"Pearls", player.Pearls},
    };
}

void StatisticsManager::SaveCurrentGameState() {
    Player* player = Player::Instance();
    if (!player) return;
    backend::Client* client = GameBackend::Client();
    if (!client || !client->IsClientLoggedIn()) return;
    backend::UpdatePlayerStatisticsRequest request;
    for (const auto& [name, value] : Collect(*player)) request.Statistics.push_back({name, value});
    // The callbacks capture nothing, so an answer may arrive after this component is gone.
    client->UpdatePlayerStatistics(
        request, [](const backend::EmptyResult&) { Log::Info("Successfully saved all statistics"); },
        [](const backend::PlayFabError& f) { Log::Error("Failed to save statistics: " + f.ErrorMessage); });
}
