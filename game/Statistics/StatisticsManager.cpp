#include "game/Statistics/StatisticsManager.h"

#include <cfenv>
#include <cmath>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Backend/PlayFabService.h"
#include "game/Core/Save/Player.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

Ref<StatisticsManager> StatisticsManager::instance;
std::function<Player*()> StatisticsManager::playerSource;

StatisticsManager* StatisticsManager::Instance() {
    if (instance && !instance->IsPendingDestroy()) return instance.Get();
    if (auto* found = FindObjectOfType<StatisticsManager>()) return instance = found, found;
    GameObject* go = GameObject::Create("StatisticsManager");
    return go->AddComponent<StatisticsManager>();
}

void StatisticsManager::Awake() {
    if (!ClaimSingleton(instance, this)) return;
    DontDestroyOnLoad(gameObject());
}

void StatisticsManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void StatisticsManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    PlayFabAuthManager* auth = PlayFabAuthManager::Instance.Get();
    if (auth && auth->IsFullyAuthenticated()) SaveCurrentGameState();
}

void StatisticsManager::OnApplicationQuit() { SaveCurrentGameState(); }

int StatisticsManager::GetUniqueFishCount(const Player& player) {
    int n = 0;
    for (const auto& [key, data] : player.FishCollectionStates)
        if (data.State == Config::FishCollectionState::Owned) ++n;
    return n;
}

double StatisticsManager::GetCompletionPercentage(const Player& player) {
    std::set<std::string> types;
    for (const auto& [uid, fish] : player.OwnedFish) types.insert(fish.Type);
    const int total = Utility::GetTotalFishTypes();
    return total > 0 ? double(types.size()) * 100.0 / double(total) : 0.0;
}

int StatisticsManager::RoundCompletion(double percent) {
    // Halves go to the even neighbour: the default rounding mode of nearbyint.
    return int(std::nearbyint(percent));
}

std::vector<std::pair<std::string, int>> StatisticsManager::Collect(const Player& player) {
    const int completion = RoundCompletion(GetCompletionPercentage(player));
    return {
        {"TotalTanks", int(player.OwnedTanks.size())},
        {"TotalFish", int(player.OwnedFish.size())},
        {"SpeciesCollected", GetUniqueFishCount(player)},
        {"CollectionCompletion", completion},
        {"Coins", player.Coins},
        {"Pearls", player.Pearls},
    };
}

void StatisticsManager::SaveCurrentGameState() {
    Player* player = playerSource ? playerSource() : nullptr;
    if (!player) return;
    PlayFabService* service = PlayFabService::Current();
    if (!service || !service->IsClientLoggedIn()) return;
    service->UpdatePlayerStatistics(
        Collect(*player), [] { Log::Info("Successfully saved all statistics"); },
        [](const PlayFabFailure& f) { Log::Error("Failed to save statistics: " + f.message); });
}
