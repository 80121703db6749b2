#pragma once
// The achievement notice: a persistent service that announces an unlocked achievement. The notice
// itself (template, slide in and out) belongs to the progression screens; until they fill
// `present`, an unlock plays "correct" through `playSound` and is only logged.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AchievementNotifier : public engine::Component {
public:
    static AchievementNotifier* Instance() { return instance_.Get(); }
    void Awake() override;

    // Nothing for an id the achievements table lacks; otherwise starts one notice per call and
    // returns at once.
    void ShowAchievementNotification(const std::string& achievementId);

    float animationTime = 0.5f;
    float displayTime = 2.0f;
    // Shows the notice with the achievement's display name.
    std::function<void(const std::string& displayName)> present;
    std::function<void(const std::string& clip, float volume, float pitch)> playSound;
    // Ids announced this run, in order.
    std::vector<std::string> announced;

private:
    static engine::Ref<AchievementNotifier> instance_;
};
