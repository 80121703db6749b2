#pragma once
// The tank scene's game manager: sets the save file's place, finds the level and the fish, leaves
// for the fishing locations, and saves when the app goes to the background or quits.

#include <functional>
#include <string>

#include "engine/core/Engine.h"

class GameManager : public engine::Component {
public:
    // The registered manager, else the first one in the loaded scene (error logged when none).
    static GameManager* Instance();
    // The live one, else null (no search, no log).
    static GameManager* Existing() { return instance_.Get(); }
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    engine::GameObject* GetLevel() const { return levelContainer.Get(); }
    // The scene object of an owned fish shown in this tank, else null.
    engine::GameObject* FindFishByUID(const std::string& uid) const;
    void ToggleFish(bool state);
    void FishingButtonPressed();

    // Set by the scene's builder before the manager wakes; else found by the names "Level" and
    // "BackgroundTank".
    engine::Ref<engine::GameObject> levelContainer;
    engine::Ref<engine::GameObject> backgroundTank;
    // The level's groups, set with it; else found under it by the names "Fish", "Decorations", "Food".
    engine::Ref<engine::GameObject> fishGroup, decorationsGroup, foodGroup;

    // What the tank scene's other parts provide; unset members do nothing.
    struct Hooks {
        std::function<int()> currentTankNumber;  // TankManager::currentTankNumber
        // The fish objects of the scene with their unique ids, in scene order (FishInfo).
        std::function<engine::GameObject*(const std::string& uid)> findFishObject;
        std::function<void(const std::string& clip, float volume, float pitch)> playSound;
    };
    static Hooks& hooks();

private:
    static engine::Ref<GameManager> instance_;
};
