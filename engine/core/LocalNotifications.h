#pragma once
// Local notifications as a stored schedule ("notifications.json" in the data folder): channels,
// notifications with a fire time under an id the service picks or the caller gives, and
// cancellation. The desktop shows nothing; the schedule is what the game and its tests read.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    bool canBypassDnd = false;
    std::string lockScreenVisibility = "private";
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::chrono::system_clock::time_point fireTime;
};

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    LocalNotification notification;
};

class LocalNotifications {
public:
    // Registering an id again replaces the channel.
    static void RegisterChannel(const NotificationChannel& channel);
    // Schedules under a new id chosen by the service (from 1000 up, so fixed small ids stay free).
    // Returns 0 and logs a warning when the channel is not registered.
    static int SendNotification(const LocalNotification& notification, std::string_view channelId);
    // Schedules under `id`, replacing any notification with that id.
    static void SendNotificationWithExplicitID(const LocalNotification& notification, std::string_view channelId, int id);
    static void CancelNotification(int id);
    // Cancels every scheduled and shown notification.
    static void CancelAllNotifications();

    static std::vector<ScheduledNotification> Scheduled();
    static std::vector<NotificationChannel> Channels();
};

}  // namespace engine
