#pragma once
// The feeder button: a tap drops ten pellets from the top of the view and marks the tank's fish
// fed, for 20 coins, then the feeder rests for 18 seconds. On a friend's tank the feeding is free
// and is recorded for the friend by the server function "RecordFriendFishFeeding".

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Transform;
}  // namespace engine
class GameManager;

class FishFoodBehaviour : public engine::Component {
public:
    // The live one, else null.
    static FishFoodBehaviour* Instance() { return instance_.Get(); }

    // The backend's answer to the server function: its log lines and its result as JSON text
    // (empty when it returned nothing).
    struct CloudScriptAnswer {
        std::vector<std::string> logs;
        std::string functionResult;
    };
    // Sends "RecordFriendFishFeeding" with {friendPlayFabId, tankNumber}; answers on the main thread.
    using RecordFeeding = std::function<void(const std::string& friendPlayFabId, int tankNumber,
                                             std::function<void(const CloudScriptAnswer&)> ok,
                                             std::function<void(const std::string& error)> err)>;
    static RecordFeeding& recordFriendFeeding();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SpawnFishFood(bool feedForFree);
    // The feeding lesson, while it is a first time: its hint, whose closing drops a free feeding
    // and then shows the next lesson. False when it is not shown (done already, or no hints).
    static bool TeachFeeding();
    void ToggleFeederImage(bool state);
    engine::Coroutine ResetSpawnCooldown();
    void SpawnSingleFoodParticle(float x, float y, engine::Transform* parent);
    void SetupSpriteRenderer(engine::GameObject& pellet);
    void SetupPhysics(engine::GameObject& pellet);
    void SetupDrift(engine::GameObject& pellet);
    void UpdateFishWellbeing();

    std::shared_ptr<engine::Sprite> foodSprite;
    engine::Ref<engine::Image> feederImage;
    engine::Ref<GameManager> gameManager;
    int foodAmount = 10;
    float spawnAreaWidth = 5;
    float spawnCooldown = 18;
    bool canSpawn = true;
    float fallSpeed = 0.2f;
    float driftStrength = 0.1f;
    float driftChangeInterval = 0.5f;
    std::vector<std::string> hexColors{"#ff6157", "#ffd832", "#9cb93b"};
    engine::CoroutineHandle spawnCooldownCoroutine;

private:
    void SetReady(bool ready);
    static engine::Ref<FishFoodBehaviour> instance_;
};
