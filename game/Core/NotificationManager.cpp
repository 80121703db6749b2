#include "game/Core/NotificationManager.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "game/Utils/Helpers/Utility.h"

extern char** environ;

namespace Log = engine::Log;
namespace fs = std::filesystem;

engine::Ref<NotificationManager> NotificationManager::instance_;

namespace {

std::shared_ptr<NotificationService>& ServiceSlot() {
    static std::shared_ptr<NotificationService> service;
    return service;
}

// Bounds for a schedule file that something else may have written.
constexpr size_t kMaxScheduleBytes = 1 << 20;
constexpr size_t kMaxPending = 1000;

}  // namespace

// ---------------------------------------------------------------- desktop service

DesktopNotificationService::DesktopNotificationService(std::string file) : file_(std::move(file)) {
    if (file_.empty()) file_ = (fs::path(engine::Application::persistentDataPath()) / "notifications.json").string();
    Load();
}

void DesktopNotificationService::Load() {
    std::error_code ec;
    if (!fs::exists(file_, ec) || fs::file_size(file_, ec) > kMaxScheduleBytes) return;
    std::ifstream in(file_);
    auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc["pending"].is_array()) {
        Log::Warning("Ignoring an unreadable notification schedule: " + file_);
        return;
    }
    for (const auto& n : doc["pending"]) {
        if (pending_.size() >= kMaxPending) break;
        DateTime when;
        if (!n.is_object() || !n.value("fireTime", nlohmann::json()).is_string() ||
            !Utility::TryParseAnyDate(n["fireTime"].get<std::string>(), when))
            continue;
        LocalNotification ln;
        ln.id = n.value("id", 0);
        ln.channel = n.value("channel", "");
        ln.title = n.value("title", "");
        ln.text = n.value("text", "");
        ln.smallIcon = n.value("smallIcon", "");
        ln.largeIcon = n.value("largeIcon", "");
        ln.fireTime = when;
        nextId_ = std::max(nextId_, ln.id + 1);
        pending_.push_back(std::move(ln));
    }
}

void DesktopNotificationService::Store() const {
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& n : pending_)
        pending.push_back({{"id", n.id},
                           {"channel", n.channel},
                           {"title", n.title},
                           {"text", n.text},
                           {"smallIcon", n.smallIcon},
                           {"largeIcon", n.largeIcon},
                           {"fireTime", n.fireTime.ToRoundTripString()}});
    std::error_code ec;
    fs::create_directories(fs::path(file_).parent_path(), ec);
    const std::string tmp = file_ + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << nlohmann::json{{"pending", pending}}.dump(1);
        if (!out) {
            Log::Warning("Could not store the notification schedule: " + file_);
            return;
        }
    }
    fs::rename(tmp, file_, ec);
    if (ec) Log::Warning("Could not store the notification schedule: " + ec.message());
}

void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel) {
    for (auto& c : channels_)
        if (c.id == channel.id) {
            c = channel;
            return;
        }
    channels_.push_back(channel);
}

int DesktopNotificationService::SendNotification(LocalNotification n) {
    n.id = nextId_++;
    const int id = n.id;
    pending_.push_back(std::move(n));
    Store();
    return id;
}

void DesktopNotificationService::SendNotificationWithExplicitId(LocalNotification n) {
    std::erase_if(pending_, [&](const LocalNotification& p) { return p.id == n.id; });
    pending_.push_back(std::move(n));
    Store();
}

void DesktopNotificationService::CancelNotification(int id) {
    if (std::erase_if(pending_, [&](const LocalNotification& p) { return p.id == id; }) > 0) Store();
}

void DesktopNotificationService::CancelAllNotifications() {
    pending_.clear();
    Store();
}

void DesktopNotificationService::ShowDue(const DateTime& now) {
    std::vector<LocalNotification> due;
    std::erase_if(pending_, [&](const LocalNotification& p) {
        if (p.fireTime > now) return false;
        due.push_back(p);
        return true;
    });
    if (due.empty()) return;
    Store();
    for (const auto& n : due) {
        Log::Info("Notification: " + n.title + " - " + n.text);
        if (!useDesktopNotifier || !std::getenv("DISPLAY")) continue;
        // Arguments go straight to the program, never through a shell.
        std::string program = "notify-send", title = n.title, text = n.text;
        char* argv[] = {program.data(), title.data(), text.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv, environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }
}

// ---------------------------------------------------------------- manager

void NotificationManager::SetService(std::shared_ptr<NotificationService> service) { ServiceSlot() = std::move(service); }
NotificationService* NotificationManager::Service() { return ServiceSlot().get(); }

void NotificationManager::Awake() {
    if (!engine::ClaimSingleton(instance_, this)) return;
    engine::DontDestroyOnLoad(gameObject());
    if (!ServiceSlot()) {
        auto desktop = std::make_shared<DesktopNotificationService>();
        desktop->useDesktopNotifier = engine::Engine::Current() && !engine::Engine::Current()->headless();
        ServiceSlot() = desktop;
    }
    InitializeNotifications();
}

void NotificationManager::InitializeNotifications() {
    NotificationChannel channel;
    channel.id = kChannelId;
    channel.name = "Fish Notifications";
    channel.description = "Notifications for fish feeding and breeding";
    Service()->RegisterChannel(channel);
}

LocalNotification NotificationManager::Make(std::string title, std::string text, DateTime fireTime) const {
    LocalNotification n;
    n.channel = kChannelId;
    n.title = std::move(title);
    n.text = std::move(text);
    n.smallIcon = "icon_small";
    n.largeIcon = "icon_large";
    n.fireTime = fireTime;
    return n;
}

void NotificationManager::Start() {
    if (instance_.Get() != this) return;
    engine::PlayerPrefs::SetString(LAST_OPENED_KEY, DateTime::Now().ToRoundTripString());
    engine::PlayerPrefs::Save();
    Service()->SendNotification(Make("Your Fish Are Lonely!", "Come play with them!", DateTime::Now().AddHours(48)));
}

void NotificationManager::Update() {
    if (auto* desktop = dynamic_cast<DesktopNotificationService*>(Service())) desktop->ShowDue(DateTime::Now());
}

void NotificationManager::ScheduleBreedingCompleteReminder(TimeSpan delay) {
    if (delay.ticks <= TimeSpan::FromMinutes(10).ticks) return;
    const DateTime fire = DateTime::Now().Add(delay);
    if (nextBreedingNotificationTime && *nextBreedingNotificationTime > fire) return;
    Service()->CancelNotification(BREEDING_NOTIFICATION_ID);
    LocalNotification n = Make("Breeding Complete!", "Your fish have finished breeding! Come check on them!", fire);
    n.id = BREEDING_NOTIFICATION_ID;
    Service()->SendNotificationWithExplicitId(std::move(n));
    nextBreedingNotificationTime = fire;
}

void NotificationManager::ScheduleFishFeedingReminder(int tankNumber, TimeSpan delay) {
    Service()->SendNotification(Make("Hungry Fish!", "Your fish in Tank " + std::to_string(tankNumber) + " need feeding!",
                                     DateTime::Now().Add(delay)));
}

void NotificationManager::CancelAllNotifications() { Service()->CancelAllNotifications(); }

void NotificationManager::OnApplicationPause(bool paused) {
    if (instance_.Get() != this) return;
    if (paused) {
        if (nextBreedingNotificationTime) {
            engine::PlayerPrefs::SetString(LAST_BREEDING_NOTIFICATION_KEY, nextBreedingNotificationTime->ToRoundTripString());
            engine::PlayerPrefs::Save();
        }
        return;
    }
    const std::string stored = engine::PlayerPrefs::GetString(LAST_BREEDING_NOTIFICATION_KEY, "");
    DateTime parsed;
    if (stored.empty() || !Utility::TryParseAnyDate(stored, parsed)) return;
    nextBreedingNotificationTime = parsed;
}
