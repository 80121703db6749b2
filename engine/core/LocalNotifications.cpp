/*
 * Keeps one schedule in memory and mirrors it to a JSON file. Each public call takes the mutex,
 * makes sure the copy in memory belongs to the current data folder, and then reads or changes that
 * copy. A call that changes something writes the whole file again before it releases the lock.
 * Sending to an id whose channel was never registered changes nothing.
 */
#include "engine/core/LocalNotifications.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
using nlohmann::json;

struct Schedule {
    // Compared with the current data folder on each call; a difference triggers a reload.
    std::filesystem::path folder;  // the data folder this copy was read from
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> items;
    int nextId = 1000;
};
// Guards g. The helpers below don't lock, because their callers already hold this non-recursive
// mutex.
std::mutex g_mutex;
Schedule g;

std::filesystem::path File() { return Application::DataFolder() / "notifications.json"; }

int64_t ToMillis(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// Reads the file once per folder, so edits made to it from outside go unnoticed while the folder
// stays the same. A folder change discards the old copy, which was already stored by the call that
// last changed it.
void LoadLocked() {
    std::filesystem::path folder = Application::DataFolder();
    if (g.folder == folder) return;
    g = Schedule{};
    // Set before reading, so a missing or unreadable file is not tried again on each call.
    g.folder = folder;
    auto text = ReadWholeFile(File());
    if (!text) return;
    try {
        json j = json::parse(*text);
        for (auto& c : j.at("channels")) {
            NotificationChannel ch;
            // at() throws when the key is missing, which abandons the whole load, while value()
            // falls back to its default. An entry without an id is therefore fatal, one without a
            // name is not.
            ch.id = c.at("id");
            ch.name = c.value("name", "");
            ch.description = c.value("description", "");
            ch.importance = c.value("importance", 3);
            ch.canShowBadge = c.value("canShowBadge", false);
            ch.enableLights = c.value("enableLights", false);
            ch.enableVibration = c.value("enableVibration", false);
            ch.canBypassDnd = c.value("canBypassDnd", false);
            ch.lockScreenVisibility = c.value("lockScreenVisibility", "private");
            g.channels.push_back(ch);
        }
        for (auto& n : j.at("notifications")) {
            ScheduledNotification s;
            s.id = n.at("id");
            s.channelId = n.at("channel");
            s.notification.title = n.value("title", "");
            s.notification.text = n.value("text", "");
            s.notification.smallIcon = n.value("smallIcon", "");
            s.notification.largeIcon = n.value("largeIcon", "");
            s.notification.fireTime =
                std::chrono::system_clock::time_point(std::chrono::milliseconds(n.at("fireTimeUnixMs").get<int64_t>()));
            g.items.push_back(s);
        }
        // A stored 7 becomes 1000, a stored 1500 stays 1500.
        g.nextId = std::max(1000, j.value("nextId", 1000));
    } catch (const std::exception& e) {
        Log::Warning(std::string("Notification schedule unreadable, starting empty: ") + e.what());
        // Drops the entries read before the failure, so a half-loaded schedule is never used.
        // nextId is assigned last in the try block and still holds its default here.
        g.channels.clear();
        g.items.clear();
    }
}

// A failed write is only logged: the change stays in memory and reaches the disk with the next
// successful save.
void SaveLocked() {
    json j;
    j["nextId"] = g.nextId;
    j["channels"] = json::array();
    for (auto& c : g.channels)
        j["channels"].push_back({{"id", c.id},
                                 {"name", c.name},
                                 {"description", c.description},
                                 {"importance", c.importance},
                                 {"canShowBadge", c.canShowBadge},
                                 {"enableLights", c.enableLights},
                                 {"enableVibration", c.enableVibration},
                                 {"canBypassDnd", c.canBypassDnd},
                                 {"lockScreenVisibility", c.lockScreenVisibility}});
    j["notifications"] = json::array();
    // Fire times are stored in whole milliseconds, so a reload loses any finer part.
    for (auto& s : g.items)
        j["notifications"].push_back({{"id", s.id},
                                      {"channel", s.channelId},
                                      {"title", s.notification.title},
                                      {"text", s.notification.text},
                                      {"smallIcon", s.notification.smallIcon},
                                      {"largeIcon", s.notification.largeIcon},
                                      {"fireTimeUnixMs", ToMillis(s.notification.fireTime)}});
    std::string error;
    // The replace handler swaps invalid UTF-8 for the replacement character; with the default
    // handler dump() would throw on such a title or text.
    if (!WriteFileAtomically(File(), j.dump(2, ' ', false, json::error_handler_t::replace) + "\n", &error))
        Log::Warning("Could not store the notification schedule in " + File().string() + ": " + error);
}

bool HasChannel(std::string_view id) {
    return std::any_of(g.channels.begin(), g.channels.end(), [&](auto& c) { return c.id == id; });
}

// Erasing first keeps ids unique; a replaced notification moves to the end of the list. Callers
// check the channel beforehand.
void Put(const LocalNotification& n, std::string_view channelId, int id) {
    std::erase_if(g.items, [&](auto& s) { return s.id == id; });
    g.items.push_back({id, std::string(channelId), n});
    SaveLocked();
}
}  // namespace

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    std::lock_guard lock(g_mutex);
    LoadLocked();
    // Notifications already scheduled under this channel id are left as they are.
    std::erase_if(g.channels, [&](auto& c) { return c.id == channel.id; });
    g.channels.push_back(channel);
    SaveLocked();
}

int LocalNotifications::SendNotification(const LocalNotification& n, std::string_view channelId) {
    std::lock_guard lock(g_mutex);
    LoadLocked();
    if (!HasChannel(channelId)) {
        Log::Warning("Notification channel not registered: " + std::string(channelId));
        return 0;
    }
    // Explicit ids may lie in the generated range, so taken ones are skipped. With nextId at 1000
    // and an explicit 1000 stored, the result is 1001 and nextId becomes 1002, which Put then
    // saves.
    int id = g.nextId++;
    while (std::any_of(g.items.begin(), g.items.end(), [&](auto& s) { return s.id == id; })) id = g.nextId++;
    Put(n, channelId, id);
    return id;
}

void LocalNotifications::SendNotificationWithExplicitID(const LocalNotification& n, std::string_view channelId, int id) {
    std::lock_guard lock(g_mutex);
    LoadLocked();
    if (!HasChannel(channelId)) {
        Log::Warning("Notification channel not registered: " + std::string(channelId));
        return;
    }
    Put(n, channelId, id);
}

void LocalNotifications::CancelNotification(int id) {
    std::lock_guard lock(g_mutex);
    LoadLocked();
    // An unknown id changes nothing, so the file is not rewritten.
    if (std::erase_if(g.items, [&](auto& s) { return s.id == id; }) > 0) SaveLocked();
}

void LocalNotifications::CancelAllNotifications() {
    std::lock_guard lock(g_mutex);
    LoadLocked();
    // Channels and nextId survive, so ids handed out earlier are not generated again.
    g.items.clear();
    SaveLocked();
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() {
    std::lock_guard lock(g_mutex);
    LoadLocked();
    auto out = g.items;
    // Items are kept in insertion order; only the returned copy is sorted.
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.id < b.id; });
    return out;
}

std::vector<NotificationChannel> LocalNotifications::Channels() {
    std::lock_guard lock(g_mutex);
    LoadLocked();
    return g.channels;
}

}  // namespace engine
