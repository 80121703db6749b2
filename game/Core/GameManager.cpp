/*
 * Keeps one registered manager per running scene and resolves the objects the tank scene works
 * with, first from what the builder set, then by name. Fish lookup joins two sources: the player
 * state decides whether a fish is owned, and a hook finds its scene object. Leaving for fishing,
 * pausing and quitting pass the work on to the scene switcher or the player's save. Each hook is
 * tested before its call, so a scene that sets none still runs.
 */
#include "game/Core/GameManager.h"

#include "engine/core/EngineStatic.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Core/SceneTransitionManager.h"

namespace Log = engine::Log;

engine::Ref<GameManager> GameManager::instance_;

GameManager::Hooks& GameManager::hooks() {
    static engine::EngineStatic<Hooks> slot;
    return *slot;
}

GameManager* GameManager::Instance() {
    // The search result is kept in instance_, so later calls skip the search for as long as that
    // object lives.
    if (!instance_) instance_ = engine::FindObjectOfType<GameManager>();
    if (!instance_) Log::Error("No GameManager found in scene!");
    return instance_.Get();
}

void GameManager::Awake() {
    SaveSystem::Initialize();
    // The save system is initialized before this check, so that happens even for a manager that
    // does not get the slot; such a manager looks up no scene objects.
    if (!engine::ClaimSingleton(instance_, this)) return;
    // The scene's builder hands these; a scene that does not has them found by name.
    if (!levelContainer) levelContainer = engine::GameObject::Find("Level");
    if (!backgroundTank) backgroundTank = engine::GameObject::Find("BackgroundTank");
    if (engine::GameObject* level = levelContainer.Get()) {
        // Pairs each group field with its child name. The fields are held by pointer so that the
        // loop fills the members themselves; a group already set is kept, and one not found stays
        // null.
        const std::pair<engine::Ref<engine::GameObject>*, const char*> groups[] = {
            {&fishGroup, "Fish"}, {&decorationsGroup, "Decorations"}, {&foodGroup, "Food"}};
        for (const auto& [field, name] : groups)
            if (!*field)
                if (engine::Transform* t = level->transform()->Find(name)) *field = t->gameObject();
    }
    if (!levelContainer) Log::Warning("Level container not found in scene!");
    if (!backgroundTank) Log::Warning("Background tank not found in scene!");
}

engine::GameObject* GameManager::FindFishByUID(const std::string& uid) const {
    if (uid.empty()) {
        Log::Warning("Fish UID cannot be null or empty!");
        return nullptr;
    }
    Player* player = Player::Instance();
    // Ownership is checked first: an object in the scene whose id is not in OwnedFish still gives
    // null.
    if (!player || !player->OwnedFish.contains(uid)) return nullptr;
    return hooks().findFishObject ? hooks().findFishObject(uid) : nullptr;
}

void GameManager::ToggleFish(bool state) {
    if (!levelContainer) {
        Log::Error("Level container not found!");
        return;
    }
    engine::GameObject* fish = fishGroup.Get();
    if (!fish) {
        Log::Error("Fish container not found in Level!");
        return;
    }
    fish->SetActive(state);
}

void GameManager::FishingButtonPressed() {
    // Stored before the scene switch, while the tank hook can still answer; 0 is stored when the
    // hook is unset.
    engine::PlayerPrefs::SetInt("LastTankNumber", hooks().currentTankNumber ? hooks().currentTankNumber() : 0);
    if (SceneTransitionManager* switcher = SceneTransitionManager::Instance()) switcher->SwitchScene("LocationSelect");
    if (hooks().playSound) hooks().playSound("open", 1, 1);
}

void GameManager::OnApplicationPause(bool paused) {
    // Resuming (paused false) saves nothing, and only the registered manager saves, so a duplicate
    // can't start a second save.
    if (!paused || instance_.Get() != this) return;
    if (Player* player = Player::Instance()) player->SavePlayerAsync();
    Log::Info("Application going to background, saving data");
}

void GameManager::OnApplicationQuit() {
    if (instance_.Get() != this) return;
    // This only starts the save; GameServices::FinishAtQuit gives it time to end.
    if (Player* player = Player::Instance()) player->SavePlayerAsync();
    char seconds[32];
    // %g keeps six significant digits: 83.25 prints as "83.25", 1234567 as "1.23457e+06".
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(engine::Time::realtimeSinceStartup()));
    Log::Info(std::string("Application ending after ") + seconds + " seconds");
}
