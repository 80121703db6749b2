// The reminders' scheduling rules, with a settable clock and zone, on the engine's schedule.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/TestHarness.h"
#include "game/Core/NotificationManager.h"
#include "game/Utils/Helpers/Utility.h"

using engine::LocalNotifications;

namespace {

class NotificationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // The offset is in minutes: 120 is the +02:00 seen in the stored times below.
        DateTime::SetLocalOffsetForTests(120);
        DateTime::SetNowForTests(start_);
    }
    void TearDown() override {
        DateTime::SetNowForTests(std::nullopt);
        DateTime::SetLocalOffsetForTests(std::nullopt);
        engine::Log::SetQuiet(false);
    }
    // The frame is what makes Start run, and with it the channel, the come-back reminder and the
    // reading of the stored breeding time.
    NotificationManager* NewManager() {
        auto* m = engine::GameObject::Create("Notifications")->AddComponent<NotificationManager>();
        harness_.StepFrames(1);  // Start
        return m;
    }
    // Picks one kind of reminder by its id, so that others on the same schedule do not disturb the
    // counts. The results are copies and do not follow later changes.
    static std::vector<engine::ScheduledNotification> WithId(int id) {
        std::vector<engine::ScheduledNotification> out;
        for (auto& s : LocalNotifications::Scheduled())
            if (s.id == id) out.push_back(s);
        return out;
    }
    const DateTime start_{2025, 5, 1, 8, 0, 0, DateTimeKind::Utc};
    engine::TestHarness harness_;
};

}  // namespace

TEST_F(NotificationManagerTest, BreedingReminderRules) {
    // The clock stands still during a case, so all its breedings begin at start_ and their lengths
    // compare directly. For 30 and then 60 minutes the one reminder moves to 60; for 60 and then
    // 30 it stays at 60.
    struct Case {
        const char* what;
        std::vector<double> breedingMinutes;  // started one after the other
        std::optional<double> firesAfterMinutes;
    };
    const Case cases[] = {
        {"exactly ten minutes: none", {10}, std::nullopt},
        {"ten minutes and a second", {10 + 1.0 / 60}, 10 + 1.0 / 60},
        {"the second ends earlier: the first stays", {60, 30}, 60},
        {"the second ends later: it replaces the first", {30, 60}, 60},
        {"a short one after a long one changes nothing", {90, 5}, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The schedule is shared and outlives a manager, so what the previous case left must go
        // first.
        LocalNotifications::CancelAllNotifications();
        auto* m = engine::GameObject::Create("Notifications")->AddComponent<NotificationManager>();
        for (double minutes : c.breedingMinutes) m->ScheduleBreedingCompleteReminder(TimeSpan::FromMinutes(minutes));
        auto pending = WithId(NotificationManager::BREEDING_NOTIFICATION_ID);
        if (!c.firesAfterMinutes) {
            EXPECT_TRUE(pending.empty());
            EXPECT_FALSE(m->nextBreedingNotificationTime);
        } else {
            // Exactly one entry shows that a later breeding replaces the pending reminder and does
            // not add a second.
            ASSERT_EQ(pending.size(), 1u);
            const auto& n = pending[0];
            EXPECT_EQ(n.channelId, "fish_notifications");
            EXPECT_EQ(n.notification.title, "Breeding Complete!");
            EXPECT_EQ(n.notification.text, "Your fish have finished breeding! Come check on them!");
            EXPECT_EQ(n.notification.smallIcon, "icon_small");
            EXPECT_EQ(n.notification.largeIcon, "icon_large");
            EXPECT_EQ(n.notification.fireTime, NotificationManager::ToTimePoint(start_.AddMinutes(*c.firesAfterMinutes)));
        }
        // Destruction needs a frame to complete; after it the next case starts without the old
        // manager.
        engine::Destroy(m->gameObject());
        harness_.StepFrames(1);
    }
}

TEST_F(NotificationManagerTest, EachStartAddsAComeBackReminder) {
    for (int run = 0; run < 3; ++run) {
        // The launches come at 0, 12 and 24 hours, so their reminders fall at 48, 60 and 72. None
        // is due before the last launch, and all three must still be waiting.
        DateTime::SetNowForTests(start_.AddHours(run * 12));
        auto* m = NewManager();
        engine::Destroy(m->gameObject());
        harness_.StepFrames(1);
    }
    auto all = LocalNotifications::Scheduled();
    ASSERT_EQ(all.size(), 3u);
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(all[run].notification.title, "Your Fish Are Lonely!");
        EXPECT_EQ(all[run].notification.text, "Come play with them!");
        EXPECT_EQ(all[run].notification.fireTime, NotificationManager::ToTimePoint(start_.AddHours(run * 12 + 48)));
    }
    // Only the last launch is remembered: 24 hours after start_, which is 10:00 on the next day in
    // the +02:00 zone.
    EXPECT_EQ(engine::PlayerPrefs::GetString("LastAppOpenTime"), start_.AddHours(24).ToLocalTime().ToRoundTripString());
    // Three launches still leave a single channel.
    ASSERT_EQ(LocalNotifications::Channels().size(), 1u);
    EXPECT_EQ(LocalNotifications::Channels()[0].name, "Fish Notifications");
    EXPECT_EQ(LocalNotifications::Channels()[0].importance, 3);
}

TEST_F(NotificationManagerTest, PendingTimeOutlivesTheBackgroundWhateverTheZone) {
    auto* m = NewManager();
    m->ScheduleBreedingCompleteReminder(TimeSpan::FromMinutes(60));
    // Going to the background is what writes the pending time. 08:00 UTC plus 60 minutes is 09:00
    // UTC, stored as 11:00 with its +02:00 offset.
    harness_.engine().SendApplicationPause(true);
    EXPECT_EQ(engine::PlayerPrefs::GetString("LastBreedingNotificationTime"), "2025-05-01T11:00:00.0000000+02:00");
    // The next run, in another zone: the stored instant is picked up at start.
    engine::Destroy(m->gameObject());
    harness_.StepFrames(1);
    // The zone is now -05:00, where the same instant reads 04:00. The offset in the stored text
    // keeps the instant at 09:00 UTC; reading 11:00 as local time would give 16:00 UTC.
    DateTime::SetLocalOffsetForTests(-300);
    m = NewManager();
    ASSERT_TRUE(m->nextBreedingNotificationTime);
    EXPECT_EQ(*m->nextBreedingNotificationTime, start_.AddMinutes(60));
    m->ScheduleBreedingCompleteReminder(TimeSpan::FromMinutes(59));  // ends earlier: stays
    EXPECT_EQ(WithId(1)[0].notification.fireTime, NotificationManager::ToTimePoint(start_.AddMinutes(60)));
    m->ScheduleBreedingCompleteReminder(TimeSpan::FromMinutes(61));
    EXPECT_EQ(WithId(1)[0].notification.fireTime, NotificationManager::ToTimePoint(start_.AddMinutes(61)));

    // On return to the foreground, a stored text that is no time must leave the pending time in
    // memory untouched.
    for (const char* stored : {"", "not a time"}) {
        SCOPED_TRACE(stored);
        engine::PlayerPrefs::SetString("LastBreedingNotificationTime", stored);
        harness_.engine().SendApplicationPause(false);
        EXPECT_EQ(*m->nextBreedingNotificationTime, start_.AddMinutes(61));
    }
}

TEST_F(NotificationManagerTest, ADueNotificationIsShownOnce) {
    NewManager();
    // Removes the come-back reminder that Start has just added, so that the feeding reminder is
    // the only one left.
    LocalNotifications::CancelAllNotifications();
    NotificationManager::Instance()->ScheduleFishFeedingReminder(2, TimeSpan::FromMinutes(5));
    engine::LogCapture log;
    harness_.StepFrames(2);
    EXPECT_FALSE(log.Contains("Notification: "));
    // Moves the clock exactly onto the due time, which already counts as due. The second frame
    // would reveal a repeat, and the empty schedule shows that the entry was taken off.
    DateTime::SetNowForTests(start_.AddMinutes(5));
    harness_.StepFrames(2);
    EXPECT_EQ(log.Count("Notification: Hungry Fish! - Your fish in Tank 2 need feeding!"), 1u);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
}
