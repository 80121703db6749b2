#include "game/Core/ProgressionServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Core/Save/Player.h"

engine::Ref<ClueManager> ClueManager::instance_;
engine::Ref<BreedingManager> BreedingManager::instance_;
engine::Ref<BreedingPoller> BreedingPoller::instance_;
engine::Ref<CompletionWindowBehaviour> CompletionWindowBehaviour::instance_;
engine::Ref<RankUpManager> RankUpManager::instance_;

ClueManager* ClueManager::Instance() {
    if (!instance_) instance_ = engine::FindObjectOfType<ClueManager>();
    if (!instance_) engine::Log::Error("No ClueManager found in scene!");
    return instance_.Get();
}

void ClueManager::Awake() {
    if (!engine::ClaimSingleton(instance_, this)) return;
    engine::DontDestroyOnLoad(gameObject());
}

void ClueManager::CheckClues() {
    if (checkClues) checkClues();
}

void BreedingManager::SetUIState(int tankNumber) {
    Player* player = Player::Instance();
    breeding = player && player->BreedingData.contains(tankNumber);
    engine::Log::Info("SetUIState - Tank number: " + std::to_string(tankNumber));
}

bool BreedingManager::IsBreedingActive(int tankNumber, const std::optional<std::string>& fishUID) const {
    Player* player = Player::Instance();
    if (!player) return false;
    const auto* pair = player->BreedingData.get(tankNumber);
    if (!pair) return false;
    return !fishUID || *fishUID == pair->Fish1UID || *fishUID == pair->Fish2UID;
}

void BreedingManager::OpenBreeding(const std::string& uid) {
    if (openBreeding) openBreeding(uid);
}

void RankUpManager::CheckIfRankUp(int currentRank) {
    if (currentRank <= lastKnownRank) return;
    if (celebrate) celebrate(lastKnownRank, currentRank);
    lastKnownRank = currentRank;
}
