#pragma once
// Local reminders: a come-back reminder two days after each start of the app and a reminder when
// a breeding has finished, sent through the engine's local notification schedule. On the desktop
// the manager also shows what has come due: through the desktop's notifier ("notify-send") when
// a display runs and the engine is not headless, else only in the log.

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/LocalNotifications.h"
#include "game/Utils/Helpers/DateTime.h"

class NotificationManager : public engine::Component {
public:
    static constexpr int BREEDING_NOTIFICATION_ID = 1;
    static constexpr const char* LAST_OPENED_KEY = "LastAppOpenTime";
    static constexpr const char* LAST_BREEDING_NOTIFICATION_KEY = "LastBreedingNotificationTime";
    static constexpr const char* kChannelId = "fish_notifications";

    static NotificationManager* Instance() { return instance_.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void InitializeNotifications();
    // A breeding's duration; at most one breeding reminder is pending, at the latest end.
    void ScheduleBreedingCompleteReminder(TimeSpan delay);
    void ScheduleFishFeedingReminder(int tankNumber, TimeSpan delay);
    void CancelAllNotifications();
    void CancelFishFeedingNotification(int tankNumber) { (void)tankNumber; }
    // Shows and removes the scheduled notifications whose time has come.
    void ShowDueNotifications();

    std::optional<DateTime> nextBreedingNotificationTime;

    static std::chrono::system_clock::time_point ToTimePoint(const DateTime& instant);

private:
    static engine::Ref<NotificationManager> instance_;
    engine::LocalNotification Make(std::string title, std::string text, const DateTime& fireTime) const;
};
