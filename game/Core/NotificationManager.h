#pragma once
// Local reminders: a come-back reminder two days after each start and a reminder when a breeding
// has finished, sent through a local notification service.
//
// The desktop service keeps the schedule in "notifications.json" in the data folder, so it lasts
// across runs; a due notification is shown through the desktop's notifier ("notify-send") when
// one is installed and a display runs, else only logged.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/Utils/Helpers/DateTime.h"

struct NotificationChannel {
    std::string id, name, description;
    int importance = 3;  // none 0, low 2, default 3, high 4
    bool canBypassDnd = false, canShowBadge = false, enableLights = false, enableVibration = false;
    std::string lockScreenVisibility = "private";
};

struct LocalNotification {
    int id = 0;
    std::string channel, title, text, smallIcon, largeIcon;
    DateTime fireTime;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Sends under an id the service chooses; returns it.
    virtual int SendNotification(LocalNotification notification) = 0;
    virtual void SendNotificationWithExplicitId(LocalNotification notification) = 0;
    virtual void CancelNotification(int id) = 0;
    virtual void CancelAllNotifications() = 0;
};

// The desktop service: a stored schedule, checked by `ShowDue` (the manager calls it every frame).
class DesktopNotificationService : public NotificationService {
public:
    // `file` empty: "notifications.json" in the data folder.
    explicit DesktopNotificationService(std::string file = {});
    void RegisterChannel(const NotificationChannel& channel) override;
    int SendNotification(LocalNotification notification) override;
    void SendNotificationWithExplicitId(LocalNotification notification) override;
    void CancelNotification(int id) override;
    void CancelAllNotifications() override;
    // Shows and forgets the notifications whose time has come.
    void ShowDue(const DateTime& now);

    const std::vector<LocalNotification>& pending() const { return pending_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    // Off by default in headless runs: due notifications are only logged.
    bool useDesktopNotifier = false;

private:
    void Load();
    void Store() const;
    std::string file_;
    std::vector<NotificationChannel> channels_;
    std::vector<LocalNotification> pending_;
    int nextId_ = 1000;  // above the fixed ids the game uses
};

class NotificationManager : public engine::Component {
public:
    static constexpr int BREEDING_NOTIFICATION_ID = 1;
    static constexpr const char* LAST_OPENED_KEY = "LastAppOpenTime";
    static constexpr const char* LAST_BREEDING_NOTIFICATION_KEY = "LastBreedingNotificationTime";
    static constexpr const char* kChannelId = "fish_notifications";

    static NotificationManager* Instance() { return instance_.Get(); }
    // The service the manager sends through; the desktop one unless set before the manager wakes.
    static void SetService(std::shared_ptr<NotificationService> service);
    static NotificationService* Service();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void InitializeNotifications();
    void ScheduleBreedingCompleteReminder(TimeSpan delay);
    void ScheduleFishFeedingReminder(int tankNumber, TimeSpan delay);
    void CancelAllNotifications();
    void CancelFishFeedingNotification(int tankNumber) { (void)tankNumber; }

    std::optional<DateTime> nextBreedingNotificationTime;

private:
    static engine::Ref<NotificationManager> instance_;
    LocalNotification Make(std::string title, std::string text, DateTime fireTime) const;
};
