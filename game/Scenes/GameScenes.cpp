/*
 * Calls each scene's own Register after the shared setup, and keeps a separate list of the scene
 * names.
 */
#include "game/Scenes/GameScenes.h"

#include "game/Prefabs/Prefabs.h"
#include "game/Scenes/SceneParts.h"

namespace GameScenes {

std::span<const char* const> Names() {
    // Static because the returned span only points at this array and must outlive the call.
    static constexpr const char* kNames[] = {kStartScene,     kTankScene,  kFishingScene, kLocationSelect, kEndCredits,
                                             kMiniGameSelect, kBubbleBust, kCavernDash,   kTotalDoreruzo};
    return kNames;
}

void RegisterAll() {
    SceneParts::DeclareSortingLayers();
    Prefabs::RegisterAll();
    // Nothing ties these calls to Names(): a new scene needs an entry in both.
    StartScene::Register();
    TankScene::Register();
    FishingScene::Register();
    LocationSelectScene::Register();
    EndCreditsScene::Register();
    MiniGameSelectScene::Register();
    BubbleBustScene::Register();
    CavernDashScene::Register();
    TotalDoreruzoScene::Register();
}

}  // namespace GameScenes
