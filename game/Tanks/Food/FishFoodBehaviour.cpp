/*
 * Runs a feeding from the tap to the record of it. SpawnFishFood checks the cooldown and the
 * lesson, starts the rest, takes the coins, drops the pellets and ends in UpdateFishWellbeing,
 * which stamps the player's own fish or reports to the backend for a friend's tank. SetReady keeps
 * canSpawn and the button's look together. Pellets are built step by step by the Setup methods and
 * then move on their own through FoodDrift.
 */
#include "game/Tanks/Food/FishFoodBehaviour.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/EngineStatic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "backend/client/Client.h"
#include "game/Backend/GameBackend.h"
#include "game/Core/Data/Config.h"
#include "game/Core/GameManager.h"
#include "game/Core/Save/JsonDoc.h"
#include "game/Core/Save/Player.h"
#include "game/Sound/UISoundManager.h"
#include "game/Tanks/Food/FoodDrift.h"
#include "game/Tanks/TankManager.h"
#include "game/UI/HintManager.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/UIFunctions.h"
#include "game/Utils/Helpers/Utility.h"

namespace Log = engine::Log;

engine::Ref<FishFoodBehaviour> FishFoodBehaviour::instance_;
// A replaceable sender: while the slot is empty, UpdateFishWellbeing uses RecordThroughBackend
// instead.
FishFoodBehaviour::RecordFeeding& FishFoodBehaviour::recordFriendFeeding() {
    static engine::EngineStatic<RecordFeeding> slot;
    return *slot;
}

namespace {

// Gives a scalar as text for the log line. Null, arrays and objects give an empty string.
std::string JsonValueText(const JsonDoc::Node& n) {
    switch (n.type) {
        case JsonDoc::Type::String: return std::string(n.text);
        case JsonDoc::Type::Int: return std::to_string(n.integer);
        case JsonDoc::Type::Float: {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%g", n.number);
            return buf;
        }
        case JsonDoc::Type::Bool: return n.boolean ? "True" : "False";
        default: return "";
    }
}

// The server function through the game's backend client; without one it fails like a lost connection.
void RecordThroughBackend(const std::string& friendId, int tankNumber,
                          std::function<void(const FishFoodBehaviour::CloudScriptAnswer&)> ok,
                          std::function<void(const std::string&)> err) {
    backend::Client* client = GameBackend::Client();
    if (!client) {
        err("Could not reach the backend");
        return;
    }
    backend::ExecuteCloudScriptRequest request;
    request.FunctionName = "RecordFriendFishFeeding";
    request.FunctionParameter = {{"friendPlayFabId", friendId}, {"tankNumber", tankNumber}};
    client->ExecuteCloudScript(
        request,
        [ok, err](const backend::ExecuteCloudScriptResult& r) {
            // A failed script still arrives through the success callback, so it is turned into an
            // error here, with the error code standing in for an empty message.
            if (r.Error) return err(r.Error->Message.empty() ? r.Error->Error : r.Error->Message);
            FishFoodBehaviour::CloudScriptAnswer answer;
            for (const auto& line : r.Logs) answer.logs.push_back(line.Message);
            // A null result leaves functionResult empty, which the receiver takes as nothing to
            // parse.
            if (!r.FunctionResult.is_null()) answer.functionResult = r.FunctionResult.dump();
            ok(answer);
        },
        [err](const backend::PlayFabError& e) { err(e.ErrorMessage); });
}

}  // namespace

void FishFoodBehaviour::Awake() { engine::ClaimSingleton(instance_, this); }

void FishFoodBehaviour::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

void FishFoodBehaviour::Start() {
    gameManager = GameManager::Instance();
    feederImage = GetComponent<engine::Image>();
    SetReady(true);
}

// The single place that changes canSpawn, so the flag and the picture agree: opaque when ready,
// 0.4 alpha while resting.
void FishFoodBehaviour::SetReady(bool ready) {
    canSpawn = ready;
    if (engine::Image* image = feederImage.Get()) image->SetColor(engine::Color(1, 1, 1, ready ? 1.0f : 0.4f));
}

void FishFoodBehaviour::ToggleFeederImage(bool state) { SetReady(state); }

void FishFoodBehaviour::OnDisable() {
    // Hidden controls come back with a ready feeder.
    if (spawnCooldownCoroutine) StopCoroutine(spawnCooldownCoroutine);
    // The stopped wait will never reach its own SetReady(true), so the handle is cleared and the
    // feeder made ready here.
    spawnCooldownCoroutine.Reset();
    SetReady(true);
}

engine::Coroutine FishFoodBehaviour::ResetSpawnCooldown() {
    co_await engine::WaitForSeconds(spawnCooldown);
    SetReady(true);
    spawnCooldownCoroutine.Reset();
}

// True tells SpawnFishFood that the lesson has taken over the tap, so that call ends without a
// cost or a cooldown.
bool FishFoodBehaviour::TeachFeeding() {
    Player* player = Player::Instance();
    HintManager* hints = HintManager::Instance();
    if (!player || !hints || !player->IsFirstTime("FirstTimeFeeding1")) return false;
    return hints->ShowHint("FirstTimeFeeding1", [] {
        // Passing true skips the lesson check in SpawnFishFood, so closing the hint cannot open it
        // again.
        if (FishFoodBehaviour* food = FishFoodBehaviour::Instance()) food->SpawnFishFood(true);
        Player* p = Player::Instance();
        HintManager* h = HintManager::Instance();
        if (p && h && p->IsFirstTime("FirstTimeExplore"))
            h->ShowHint("FirstTimeExplore", [] { UISoundManager::Play("click1"); });
    });
}

// feedForFree skips both the lesson and the payment, but not the cooldown: a free feeding during
// the rest is dropped too.
void FishFoodBehaviour::SpawnFishFood(bool feedForFree) {
    if (!canSpawn) return;
    TankManager* tanks = TankManager::Existing();
    const bool visiting = tanks && tanks->IsVisitingFriend();
    // The lesson promises a free feeding: the first tap on the feeder gets it, not a paid one.
    if (!feedForFree && !visiting && TeachFeeding()) return;
    // The rest begins before the coin check, so a tap that cannot be paid also dims the feeder for
    // spawnCooldown seconds.
    SetReady(false);
    if (spawnCooldownCoroutine) StopCoroutine(spawnCooldownCoroutine);
    spawnCooldownCoroutine = StartCoroutine(ResetSpawnCooldown());
    // Without a running wait nothing would end the rest, so the feeder is made ready at once.
    if (!spawnCooldownCoroutine) {
        Log::Error("Error in ResetSpawnCooldown: the feeder cannot host its rest");
        SetReady(true);
    }

    Player* player = Player::Instance();
    if (!visiting && !feedForFree) {
        // Having exactly FOOD_COST coins is enough. A missing player is handled like one without
        // money.
        if (!player || player->Coins < Config::FOOD_COST) {
            if (PlayerBar* bar = PlayerBar::Instance()) bar->ShakeCoinsText();
            if (player && player->IsFirstTime("FirstTimeFeeding2"))
                if (HintManager* hints = HintManager::Instance())
                    hints->ShowHint("FirstTimeFeeding2", [] { UISoundManager::Play("click1"); });
            return;
        }
        player->SpendMoney(Config::FOOD_COST);
    }

    float top = 0;
    if (engine::Camera* cam = engine::Camera::main()) {
        const engine::Vector3 corner(static_cast<float>(engine::Screen::width()),
                                     static_cast<float>(engine::Screen::height()), 0);
        // The screen's upper right corner in world units gives the height of the view's top edge.
        // Without a main camera the pellets start at 0.
        top = cam->ScreenToWorldPoint(corner).y;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(top));
    Log::Info(std::string("ZOK: screenHeight: ") + buf);

    engine::Transform* food = nullptr;
    if (GameManager* gm = gameManager.Get())
        if (engine::GameObject* group = gm->foodGroup.Get()) food = group->transform();
    if (food) {
        for (int i = 0; i < foodAmount; ++i) {
            // With spawnAreaWidth 5 the pellets fall between -2.5 and 2.5.
            const float x = engine::Random::Range(-spawnAreaWidth / 2, spawnAreaWidth / 2);
            SpawnSingleFoodParticle(x, top, food);
        }
    } else {
        // A missing food group costs only the pellets: the sound and the feeding record below
        // still happen.
        Log::Error("Food container not found in Level!");
    }
    UISoundManager::Play("food");
    UpdateFishWellbeing();
}

void FishFoodBehaviour::SpawnSingleFoodParticle(float x, float y, engine::Transform* parent) {
    engine::GameObject* pellet = engine::GameObject::Create("FishFood");
    pellet->transform()->SetParent(parent, false);
    pellet->transform()->SetLocalPosition(engine::Vector3(x, y, parent->position().z));
    SetupSpriteRenderer(*pellet);
    SetupPhysics(*pellet);
    // Must follow SetupPhysics, because it looks up the Rigidbody2D added there.
    SetupDrift(*pellet);
}

void FishFoodBehaviour::SetupSpriteRenderer(engine::GameObject& pellet) {
    auto* r = pellet.AddComponent<engine::SpriteRenderer>();
    r->SetSprite(foodSprite);
    r->SetColor(Utility::GetRandomColorFromHexArray(hexColors));
    r->SetSortingLayerName("Fish");
    r->SetSortingOrder(1);
}

void FishFoodBehaviour::SetupPhysics(engine::GameObject& pellet) {
    auto* body = pellet.AddComponent<engine::Rigidbody2D>();
    // With gravity off, the pellet starts at a steady fallSpeed downwards, and FoodDrift's pushes
    // are the only change this code makes to it.
    body->gravityScale = 0;
    body->velocity = {0, -fallSpeed};
    auto* circle = pellet.AddComponent<engine::CircleCollider2D>();
    circle->isTrigger = true;
    // Half the sprite's world width, so a pellet 0.2 wide gets a radius of 0.1. Without a sprite
    // the collider keeps its default radius.
    if (foodSprite) circle->radius = foodSprite->worldSize().x / 2;
}

void FishFoodBehaviour::SetupDrift(engine::GameObject& pellet) {
    auto* drift = pellet.AddComponent<FoodDrift>();
    drift->rb = pellet.GetComponent<engine::Rigidbody2D>();
    drift->driftStrength = driftStrength;
    drift->driftChangeInterval = driftChangeInterval;
}

void FishFoodBehaviour::UpdateFishWellbeing() {
    TankManager* tanks = TankManager::Existing();
    if (!tanks) return;
    if (!tanks->IsVisitingFriend()) {
        Player* player = Player::Instance();
        if (!player) return;
        // GetFishInTank returns copies, so setting TimeLastFed changes nothing in the save until
        // UpdateFish writes the values back.
        for (auto [uid, fish] : tanks->GetFishInTank()) {
            fish.TimeLastFed = Utility::FormatDateForStorage(DateTime::Now());
            player->UpdateFish(uid, fish.Name, fish.TankNumber, fish.Type, fish.TimeLastFed, fish.TimeLastPlayed,
                               fish.CreationDate);
        }
        return;
    }
    RecordFeeding send = recordFriendFeeding() ? recordFriendFeeding() : RecordThroughBackend;
    // Neither callback captures this component, so the answer may arrive after the feeder has been
    // destroyed.
    send(
        tanks->visitingFriendId, tanks->currentFriendTankNumber,
        [](const CloudScriptAnswer& answer) {
            std::string lines;
            for (const std::string& l : answer.logs) lines += (lines.empty() ? "" : "\n") + l;
            Log::Info("CloudScript logs:\n" + (answer.logs.empty() ? std::string("No logs") : lines));
            if (answer.functionResult.empty()) return;
            JsonDoc doc;
            std::string error;
            if (!doc.Parse(answer.functionResult, 16, &error)) {
                Log::Error("Error parsing CloudScript result: " + error);
                return;
            }
            const JsonDoc::Node& root = doc.Root();
            // Only an object with a "Status" member is logged as a recorded feeding; other results
            // end here silently.
            if (root.type != JsonDoc::Type::Object || !doc.Member(root, "Status")) return;
            const JsonDoc::Node* tank = doc.Member(root, "TankNumber");
            const JsonDoc::Node* when = doc.Member(root, "TimeUpdated");
            // A missing member is logged as empty text.
            Log::Info("Fish feeding recorded: Tank " + (tank ? JsonValueText(*tank) : "") + " at " +
                      (when ? JsonValueText(*when) : ""));
        },
        [](const std::string& message) {
            Log::Error("Failed to record friend's fish feeding: " + message);
            if (UIFunctions* ui = UIFunctions::Instance()) ui->ShowMessage("Failed to record friend's fish feeding", true, 5);
        });
}
