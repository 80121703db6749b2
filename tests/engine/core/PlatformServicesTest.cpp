#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/core/Core.h"
#include "engine/core/FileUtil.h"
#include "engine/core/TestHarness.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

TEST(Guid, VersionFourTextIsWellFormedAndUnique) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string g = Guid::NewGuid();
        ASSERT_TRUE(Guid::IsValid(g)) << g;
        // Index 14 opens the third group of the text and holds the version. Index 19 opens the
        // fourth, whose two top bits are fixed at 10, which leaves the digits 8, 9, a and b.
        EXPECT_EQ(g[14], '4');
        EXPECT_NE(std::string("89ab").find(g[19]), std::string::npos);
        EXPECT_EQ(g, [&] {
            std::string lower = g;
            // The cast matters because tolower is undefined for negative values, which a plain
            // char can have.
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return lower;
        }());
        seen.insert(g);
    }
    // A set drops duplicates, so one repeated id would leave 999.
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_FALSE(Guid::IsValid("not-a-guid"));
}

TEST(StackTrace, GivesOneLinePerFrame) {
    std::string trace = CurrentStackTrace(8);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(trace.rfind("  at ", 0), 0u);
    // Eight is an upper bound, since the real stack may be shallower.
    EXPECT_LE(std::count(trace.begin(), trace.end(), '\n'), 8);
    EXPECT_TRUE(CurrentStackTrace(0).empty());
}

TEST(SystemInfo, RegionComesFromTheLocale) {
    const char* oldAll = std::getenv("LC_ALL");
    const char* oldLang = std::getenv("LANG");
    // The texts are copied because setenv may invalidate what getenv returned. After that the old
    // pointers serve only to tell an unset variable from an empty one.
    std::string savedAll = oldAll ? oldAll : "", savedLang = oldLang ? oldLang : "";
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* region;
    };
    // A filled LC_ALL wins over LANG: "de_at" gives AT although LANG says US. An empty one falls
    // through to LANG. Without a region of two letters, as in "C" or "en_USA", the answer is IV.
    const Case cases[] = {{"", "ru_RU.UTF-8", "RU"}, {"de_at", "en_US.UTF-8", "AT"}, {"", "C", "IV"},
                          {"", "en_USA", "IV"},      {"", "", "IV"}};
    for (const Case& c : cases) {
        setenv("LC_ALL", c.lcAll, 1);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(SystemInfo::deviceRegion(), c.region) << c.lcAll << " " << c.lang;
    }
    // A variable that was not set before is removed and not left empty.
    oldAll ? setenv("LC_ALL", savedAll.c_str(), 1) : unsetenv("LC_ALL");
    oldLang ? setenv("LANG", savedLang.c_str(), 1) : unsetenv("LANG");
}

TEST(LocalNotifications, ScheduleIsStoredAndIdsFollowTheRules) {
    TestHarness h;
    LogCapture logs;
    Log::SetQuiet(true);
    LocalNotification n{"Come back", "Your fish miss you", "icon_small", "icon_large", std::chrono::system_clock::now() + 48h};
    // The refused call returns 0 and stores nothing; the count of two further down would show an
    // extra entry.
    EXPECT_EQ(LocalNotifications::SendNotification(n, "fish_notifications"), 0);  // no channel yet
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "fish_notifications"));
    Log::SetQuiet(false);
    LocalNotifications::RegisterChannel({"fish_notifications", "Fish Notifications", "Notifications for fish feeding and breeding"});
    int autoId = LocalNotifications::SendNotification(n, "fish_notifications");
    // Automatic ids begin at 1000 or above, clear of small explicit ones such as the 1 used below.
    EXPECT_GE(autoId, 1000);
    LocalNotification breeding = n;
    breeding.title = "Breeding done";
    LocalNotifications::SendNotificationWithExplicitID(breeding, "fish_notifications", 1);
    breeding.title = "Breeding done again";
    // Sending again under id 1 replaces the entry: three sends after the channel was registered
    // leave two in the schedule.
    LocalNotifications::SendNotificationWithExplicitID(breeding, "fish_notifications", 1);
    auto list = LocalNotifications::Scheduled();
    ASSERT_EQ(list.size(), 2u);
    // The explicit id comes first although the automatic one was sent earlier.
    EXPECT_EQ(list[0].id, 1);
    EXPECT_EQ(list[0].notification.title, "Breeding done again");
    // A restart reads the same schedule back from the data folder.
    Application::SetPersistentDataPath(h.dataFolder() / "elsewhere");
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    Application::SetPersistentDataPath(h.dataFolder());
    list = LocalNotifications::Scheduled();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].id, autoId);
    // Compared in whole seconds, so a fraction lost in storage does not matter.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(list[1].notification.fireTime.time_since_epoch()),
              std::chrono::duration_cast<std::chrono::seconds>(n.fireTime.time_since_epoch()));
    // The channel was registered with three fields only, so this is the default.
    EXPECT_EQ(LocalNotifications::Channels().at(0).lockScreenVisibility, "private");
    LocalNotifications::CancelNotification(1);
    EXPECT_EQ(LocalNotifications::Scheduled().size(), 1u);
    LocalNotifications::CancelAllNotifications();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
}

TEST(RewardedAd, StandInReportsOnTheMainThreadInALaterFrame) {
    TestHarness h;
    struct Case {
        bool loadsFail;
        RewardedAd::Outcome outcome;
        const char* expected;
    };
    // The expected text is the sequence of events joined together. A skipped ad closes without a
    // reward, and a failed load gives no ad at all, so none of the later events can follow.
    const Case cases[] = {{false, RewardedAd::Outcome::Rewarded, "loaded reward closed"},
                          {false, RewardedAd::Outcome::Skipped, "loaded closed"},
                          {false, RewardedAd::Outcome::FailsToShow, "loaded failed"},
                          {true, RewardedAd::Outcome::Rewarded, "load error: No fill"}};
    for (const Case& c : cases) {
        RewardedAd::SetStandIn(c.loadsFail, c.outcome);
        std::string events;
        // Lives outside the callback, so the ad stays alive after the callback returns and can be
        // shown.
        std::shared_ptr<RewardedAd> ad;
        RewardedAd::Load("unit", [&](std::shared_ptr<RewardedAd> a, const std::string& error) {
            if (!a) {
                events += "load error: " + error;
                return;
            }
            ad = a;
            events += "loaded";
        });
        // Nothing may be reported from inside Load itself; the callback needs the frame stepped
        // next.
        EXPECT_TRUE(events.empty());
        h.StepFrames(1);
        if (ad) {
            // Subscribed before Show, so that no outcome can arrive unheard.
            ad->OnAdFullScreenContentClosed.Subscribe([&] { events += " closed"; });
            ad->OnAdFullScreenContentFailed.Subscribe([&](const std::string&) { events += " failed"; });
            ASSERT_TRUE(ad->CanShowAd());
            ad->Show([&](const AdReward& r) { events += r.amount > 0 ? " reward" : " zero"; });
            // An ad can be shown once: after Show it is used up, even before its outcome is
            // reported.
            EXPECT_FALSE(ad->CanShowAd());
            h.StepFrames(1);
        }
        EXPECT_EQ(events, c.expected);
    }
    RewardedAd::SetStandIn(false, RewardedAd::Outcome::Rewarded);
}

TEST(SecureStore, WithoutASecretServiceSecretsStayInMemoryOnly) {
    TestHarness h;
    SecureStore::UseMemoryOnly(true);
    LogCapture logs;
    Log::SetQuiet(true);
    // False says that the secret was not stored for good, not that it was lost: the Get below
    // still returns it.
    EXPECT_FALSE(SecureStore::Set("password", "hunter2"));
    Log::SetQuiet(false);
    EXPECT_FALSE(SecureStore::IsPersistent());
    EXPECT_EQ(SecureStore::Get("password"), "hunter2");
    {
        TestHarness otherInstall;  // another data folder sees nothing
        EXPECT_FALSE(SecureStore::Get("password"));
    }
    // With the inner harness gone the first data folder is in force again, and its secret with it.
    EXPECT_EQ(SecureStore::Get("password"), "hunter2");
    SecureStore::Remove("password");
    EXPECT_FALSE(SecureStore::Get("password"));
    for (auto& e : std::filesystem::recursive_directory_iterator(h.dataFolder())) {
        auto text = ReadWholeFile(e.path());
        // Entries without readable text, such as folders, pass. In any other file the secret must
        // not appear.
        EXPECT_TRUE(!text || text->find("hunter2") == std::string::npos) << e.path();
    }
    EXPECT_FALSE(logs.Contains("hunter2"));
    SecureStore::UseMemoryOnly(false);
}

}  // namespace

namespace {

TEST(ColorUtility, HtmlColoursParseOrAreRefused) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    };
    // "#FFF" is the short form with one digit per channel, and the fourth pair in "#00000080" is
    // the alpha, 0x80. Five digits, letters beyond f, empty text and a missing # are refused.
    const Case cases[] = {{"#77d6c1", true, Color::FromBytes(0x77, 0xd6, 0xc1)},
                          {"#FFF", true, Color::White()},
                          {"#00000080", true, Color::FromBytes(0, 0, 0, 0x80)},
                          {"red", true, Color::Red()},
                          {"#12345", false, {}},
                          {"#gg0000", false, {}},
                          {"", false, {}},
                          {"77d6c1", false, {}}};
    for (const Case& c : cases) {
        // No row expects blue, so finding it afterwards shows that a refused text left the output
        // untouched.
        Color out = Color::Blue();
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.color : Color::Blue()) << c.text;
    }
    // Written in upper case and without the #, so the result needs one in front before it can be
    // parsed again.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB(Color::FromBytes(0x77, 0xd6, 0xc1)), "77D6C1");
}

TEST(Random, PointsInsideTheUnitCircle) {
    Random::Seed(3);
    // The squared length is enough here, because 1 squared is 1. A point on the rim is allowed.
    for (int i = 0; i < 500; ++i) EXPECT_LE(Random::insideUnitCircle().SqrMagnitude(), 1.0f);
}

}  // namespace
