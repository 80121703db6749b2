/*
 * Schedules the game's local reminders and, as time passes, shows the due ones on the desktop.
 * Start adds a "come back" reminder, and other code asks for breeding and feeding ones; Make
 * builds them all, turning game dates into system clock times. Update then polls the schedule,
 * takes out what is due and passes it to notify-send. Only the breeding reminder has a fixed id
 * and a remembered time, which is stored on pause and read back on resume.
 */
#include "game/Core/NotificationManager.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "game/Utils/Helpers/Utility.h"

extern char** environ;

namespace Log = engine::Log;

engine::Ref<NotificationManager> NotificationManager::instance_;

namespace {

constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in 100 ns ticks from year 1

void ShowOnDesktop(const engine::LocalNotification& n) {
    Log::Info("Notification: " + n.title + " - " + n.text);
    engine::Engine* e = engine::Engine::Current();
    // Without an engine, in a headless run or with no display, the log line above is the only
    // output.
    if (!e || e->headless() || !std::getenv("DISPLAY")) return;
    // Arguments go straight to the program, never through a shell.
    std::string program = "notify-send", title = n.title, text = n.text;
    // argv needs writable char pointers, hence the local string copies; the closing nullptr marks
    // the end of the list.
    char* argv[] = {program.data(), title.data(), text.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv, environ) == 0) {
        int status = 0;
        // Collects the finished child so it doesn't linger as a zombie; the caller waits here
        // until notify-send exits. When the spawn fails there is no child to wait for.
        waitpid(pid, &status, 0);
    }
}

}  // namespace

std::chrono::system_clock::time_point NotificationManager::ToTimePoint(const DateTime& instant) {
    // The epoch constant counts in UTC, so local times are converted first. One second past the
    // epoch leaves 10,000,000 ticks; divided by 10 that is 1,000,000 microseconds. Anything finer
    // than a microsecond is cut off.
    const int64_t ticks = instant.ToUniversalTime().Ticks() - kUnixEpochTicks;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::microseconds(ticks / 10)));
}

void NotificationManager::Awake() {
    if (!engine::ClaimSingleton(instance_, this)) return;
    engine::DontDestroyOnLoad(gameObject());
    InitializeNotifications();
}

void NotificationManager::InitializeNotifications() {
    engine::NotificationChannel channel;
    channel.id = kChannelId;
    channel.name = "Fish Notifications";
    channel.description = "Notifications for fish feeding and breeding";
    channel.importance = 3;
    engine::LocalNotifications::RegisterChannel(channel);
}

engine::LocalNotification NotificationManager::Make(std::string title, std::string text, const DateTime& fireTime) const {
    engine::LocalNotification n;
    n.title = std::move(title);
    n.text = std::move(text);
    n.smallIcon = "icon_small";
    n.largeIcon = "icon_large";
    n.fireTime = ToTimePoint(fireTime);
    return n;
}

void NotificationManager::Start() {
    // Awake leaves a duplicate in place without claiming the slot, so it is stopped here from
    // adding a second reminder.
    if (instance_.Get() != this) return;
    engine::PlayerPrefs::SetString(LAST_OPENED_KEY, DateTime::Now().ToRoundTripString());
    engine::PlayerPrefs::Save();
    // Reminders of earlier starts stay: each start adds one.
    engine::LocalNotifications::SendNotification(Make("Your Fish Are Lonely!", "Come play with them!", DateTime::Now().AddHours(48)),
                                                 kChannelId);
}

void NotificationManager::Update() {
    if (instance_.Get() == this) ShowDueNotifications();
}

void NotificationManager::ShowDueNotifications() {
    const auto now = ToTimePoint(DateTime::Now());
    for (const auto& s : engine::LocalNotifications::Scheduled()) {
        // A reminder due exactly now is shown; later ones wait for a following update.
        if (s.notification.fireTime > now) continue;
        // Taken off the schedule before it is shown, so the next update doesn't show it again.
        engine::LocalNotifications::CancelNotification(s.id);
        ShowOnDesktop(s.notification);
    }
}

void NotificationManager::ScheduleBreedingCompleteReminder(TimeSpan delay) {
    // Short breedings get no reminder: a delay of exactly 10 minutes is skipped, 11 minutes is
    // scheduled.
    if (delay.ticks <= TimeSpan::FromMinutes(10).ticks) return;
    const DateTime fire = DateTime::Now().Add(delay);
    // The latest finish wins. With a reminder set for 15:00, a breeding ending at 14:30 changes
    // nothing, while one ending at 15:30 replaces it. A time already past never blocks a new one.
    if (nextBreedingNotificationTime && *nextBreedingNotificationTime > fire) return;
    // The id is fixed, so the old reminder is removed before the new one takes its place.
    engine::LocalNotifications::CancelNotification(BREEDING_NOTIFICATION_ID);
    engine::LocalNotifications::SendNotificationWithExplicitID(
        Make("Breeding Complete!", "Your fish have finished breeding! Come check on them!", fire), kChannelId,
        BREEDING_NOTIFICATION_ID);
    nextBreedingNotificationTime = fire;
}

void NotificationManager::ScheduleFishFeedingReminder(int tankNumber, TimeSpan delay) {
    // No explicit id and no cancel here, so each call adds another reminder, even for the same
    // tank.
    engine::LocalNotifications::SendNotification(
        Make("Hungry Fish!", "Your fish in Tank " + std::to_string(tankNumber) + " need feeding!", DateTime::Now().Add(delay)),
        kChannelId);
}

void NotificationManager::CancelAllNotifications() { engine::LocalNotifications::CancelAllNotifications(); }

void NotificationManager::OnApplicationPause(bool paused) {
    if (instance_.Get() != this) return;
    if (paused) {
        if (nextBreedingNotificationTime) {
            // Round-trip text keeps the full date, so the time read back on resume still compares
            // correctly with new breedings.
            engine::PlayerPrefs::SetString(LAST_BREEDING_NOTIFICATION_KEY, nextBreedingNotificationTime->ToRoundTripString());
            engine::PlayerPrefs::Save();
        }
        return;
    }
    const std::string stored = engine::PlayerPrefs::GetString(LAST_BREEDING_NOTIFICATION_KEY, "");
    DateTime parsed;
    // With nothing stored, or text that does not parse, the time in memory stays as it was.
    if (stored.empty() || !Utility::TryParseAnyDate(stored, parsed)) return;
    nextBreedingNotificationTime = parsed;
}
