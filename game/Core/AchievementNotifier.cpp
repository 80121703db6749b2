/*
 * Announces an unlocked achievement by its name. With a notice prefab, a coroutine slides the
 * notice in, holds it, slides it out and destroys it; otherwise the name goes to the present
 * callback or, without one, to the log.
 */
#include "game/Core/AchievementNotifier.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/Data/Config.h"

engine::Ref<AchievementNotifier> AchievementNotifier::instance_;

void AchievementNotifier::Awake() {
    // Only the instance that wins the claim is kept across scene loads.
    if (!engine::ClaimSingleton(instance_, this)) return;
    engine::DontDestroyOnLoad(gameObject());
}

void AchievementNotifier::ShowAchievementNotification(const std::string& achievementId) {
    const auto& table = Config::AchievementsDict();
    auto it = table.find(achievementId);
    // An unknown id is dropped before it is recorded or heard.
    if (it == table.end()) return;
    announced.push_back(achievementId);
    if (playSound) playSound("correct", 1, 1);
    if (noticePrefab) {
        if (engine::GameObject* notice = engine::Instantiate(noticePrefab)) {
            if (auto* text = notice->GetComponentInChildren<engine::Text>(true)) text->SetText(it->second.Name);
            StartCoroutine(Notice(notice));
            return;
        }
    }
    if (present)
        present(it->second.Name);
    else
        engine::Log::Info("Achievement unlocked: " + it->second.Name);
}

engine::Coroutine AchievementNotifier::Notice(engine::Ref<engine::GameObject> notice) {
    const AchievementNoticeParts* parts = notice ? notice->GetComponent<AchievementNoticeParts>() : nullptr;
    engine::Ref<engine::RectTransform> panel = parts ? parts->panel : engine::Ref<engine::RectTransform>();
    constexpr float kHidden = -14, kShown = 7;
    co_await Slide(panel, kHidden, kShown);
    // The hold is the duration less one slide. With 3 s and 0.5 s it lasts 2.5 s, so the slide out
    // starts 3 s after the notice appeared.
    co_await engine::WaitForSeconds{std::max(0.0f, notificationDuration - animationDuration)};
    co_await Slide(panel, kShown, kHidden);
    if (notice) engine::Destroy(notice.Get());
}

// A linear slide of the panel's height on game time; a panel taken away meanwhile ends it.
engine::Coroutine AchievementNotifier::Slide(engine::Ref<engine::RectTransform> panel, float from, float to) {
    for (float elapsed = 0;;) {
        // A duration of zero jumps straight to the end and avoids the division.
        const float k = animationDuration > 0 ? std::min(elapsed / animationDuration, 1.0f) : 1.0f;
        if (!panel) co_return;
        const engine::Vector2 p = panel->anchoredPosition();
        // Halfway in, the height is -14 + 21 * 0.5 = -3.5. Setting it before the end test makes
        // the last step land exactly on the target.
        panel->SetAnchoredPosition({p.x, from + (to - from) * k});
        if (k >= 1) co_return;
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
    }
}
