#pragma once
// A headless engine with the start scene's persistent services (player state, achievement notice,
// asset cache) and a save system writing to the harness's data folder at once.

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/TestHarness.h"
#include "game/Core/AchievementNotifier.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Utils/Helpers/DateTime.h"

namespace playertest {

class World {
public:
    World() {
        engine::Log::SetQuiet(true);
        SaveSystem::ResetForTests();
        SaveSystem::Services services;
        services.runOnWorker = [](std::function<void()> job) { job(); };
        services.delayRealtime = [](double, std::function<void()> job) { job(); };
        SaveSystem::Configure(std::move(services), {}, nullptr);
        SaveSystem::Initialize(harness.dataFolder());
        auto* go = engine::GameObject::Create("Persistent");
        player = go->AddComponent<Player>();
        notifier = go->AddComponent<AchievementNotifier>();
        assets = go->AddComponent<AssetManager>();
    }
    ~World() {
        harness.StepFrames(1);
        SaveSystem::ResetForTests();
        AssetManager::ResetForTests();
        DateTime::SetNowForTests(std::nullopt);
        DateTime::SetLocalOffsetForTests(std::nullopt);
        engine::Log::SetQuiet(false);
    }
    // True when a save was written since the last call (the file is then removed).
    bool TakeSave() {
        harness.StepFrames(2);
        const auto file = harness.dataFolder() / "player.save";
        const bool saved = std::filesystem::exists(file);
        std::filesystem::remove(file);
        return saved;
    }

    engine::TestHarness harness;
    Player* player = nullptr;
    AchievementNotifier* notifier = nullptr;
    AssetManager* assets = nullptr;
};

}  // namespace playertest
