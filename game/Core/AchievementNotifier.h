#pragma once
// The achievement notice: a persistent service that announces an unlocked achievement. Each
// unlock plays "correct" through `playSound` and makes a notice from `noticePrefab`: its first
// text shows the achievement's name, its child "MainPanel" slides from height -14 to 7, slides
// back `notificationDuration` after the slide in began, and the notice is destroyed. Without a template, `present` is told
// the name (or it is only logged).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Ref.h"

// The notice's sliding panel, bound by its template ("Prefabs/AchievementNotice").
class AchievementNoticeParts : public engine::Component {
public:
    engine::Ref<engine::RectTransform> panel;
};

class AchievementNotifier : public engine::Component {
public:
    static AchievementNotifier* Instance() { return instance_.Get(); }
    void Awake() override;

    // Nothing for an id the achievements table lacks; otherwise starts one notice per call and
    // returns at once.
    void ShowAchievementNotification(const std::string& achievementId);

    engine::Prefab noticePrefab;
    float animationDuration = 0.5f;
    float notificationDuration = 3.0f;
    // Shows the notice with the achievement's display name.
    std::function<void(const std::string& displayName)> present;
    std::function<void(const std::string& clip, float volume, float pitch)> playSound;
    // Ids announced this run, in order.
    std::vector<std::string> announced;

private:
    engine::Coroutine Notice(engine::Ref<engine::GameObject> notice);
    engine::Coroutine Slide(engine::Ref<engine::RectTransform> panel, float from, float to);
    static engine::Ref<AchievementNotifier> instance_;
};
