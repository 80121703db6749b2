#include "game/Core/AchievementNotifier.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/Core/Data/Config.h"

engine::Ref<AchievementNotifier> AchievementNotifier::instance_;

void AchievementNotifier::Awake() {
    if (!engine::ClaimSingleton(instance_, this)) return;
    engine::DontDestroyOnLoad(gameObject());
}

void AchievementNotifier::ShowAchievementNotification(const std::string& achievementId) {
    const auto& table = Config::AchievementsDict();
    auto it = table.find(achievementId);
    if (it == table.end()) return;
    announced.push_back(achievementId);
    if (playSound) playSound("correct", 1, 1);
    if (present)
        present(it->second.Name);
    else
        engine::Log::Info("Achievement unlocked: " + it->second.Name);
}
