/*
 * Answers questions about the environment and hands links to the desktop. The data folder and the
 * headless flag are file-wide state with no lock; DataFolder settles the folder on first use, and
 * the device id is read from it or written into it. Set the folder before relying on anything
 * stored there, since changing it reloads PlayerPrefs and makes the device id be looked up anew.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"

extern char** environ;

namespace engine {
namespace {
std::filesystem::path g_dataFolder;
bool g_headless = true;
}  // namespace

std::filesystem::path Application::DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over; only an absolute path counts.
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "aquarium";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / "aquarium";
    return std::filesystem::temp_directory_path() / "aquarium";
}

std::filesystem::path Application::DataFolder() {
    // The default is kept from here on, so later changes to the environment have no effect and
    // DataFolderSetting returns it too.
    if (g_dataFolder.empty()) g_dataFolder = DefaultDataFolder();
    std::error_code ec;
    // The error code overload keeps a failed creation from throwing; the path is returned either
    // way.
    std::filesystem::create_directories(g_dataFolder, ec);
    return g_dataFolder;
}

std::filesystem::path Application::DataFolderSetting() { return g_dataFolder; }

std::string Application::persistentDataPath() { return DataFolder().string(); }

void Application::SetPersistentDataPath(std::filesystem::path folder) {
    g_dataFolder = std::move(folder);
    // Comes after the assignment so that the store is read from the new folder.
    PlayerPrefs::Reload();
}

bool Application::IsOpenableUrl(std::string_view url) {
    auto starts = [&](std::string_view p) {
        if (url.size() <= p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!(starts("https://") || starts("http://") || starts("mailto:"))) return false;
    // One control character, such as a newline, refuses the whole link.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open link: " + std::string(url.substr(0, 200)));
        return false;
    }
    // posix_spawnp takes null-terminated, non-const strings, which a string_view does not provide.
    std::string link(url);
    if (g_headless) {
        Log::Info("Open URL: " + link);
        return true;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("Could not start xdg-open for: " + link);
        return false;
    }
    // Reaps the child, which would otherwise stay a zombie, without making the caller wait for it.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

bool Application::isHeadless() { return g_headless; }
void Application::SetHeadless(bool headless) { g_headless = headless; }

void Application::Quit() {
    if (Engine* e = Engine::Current()) e->RequestQuit();
}

std::string SystemInfo::deviceRegion() {
    for (const char* var : {"LC_ALL", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string locale(v);
        size_t us = locale.find('_');
        // "C" has no underscore and gives IV, even when it comes from LC_ALL and LANG names a
        // region.
        if (us == std::string::npos || us + 3 > locale.size()) return "IV";
        std::string region = locale.substr(us + 1, 2);
        bool letters = std::isalpha(static_cast<unsigned char>(region[0])) && std::isalpha(static_cast<unsigned char>(region[1]));
        // Exactly two letters may follow the underscore: "ru_RU.UTF-8" passes because a dot comes
        // next, "en_USA" does not.
        if (!letters || (us + 3 < locale.size() && std::isalpha(static_cast<unsigned char>(locale[us + 3])))) return "IV";
        for (char& c : region) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return region;
    }
    return "IV";
}

std::string SystemInfo::deviceUniqueIdentifier() {
    static std::filesystem::path cachedFolder;
    static std::string cachedId;
    std::filesystem::path folder = Application::DataFolder();
    if (!cachedId.empty() && cachedFolder == folder) return cachedId;
    auto valid = [](const std::string& s) {
        if (s.size() != 32) return false;
        for (char c : s)
            if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
        return true;
    };
    std::filesystem::path file = folder / "device-id";
    std::string id;
    if (auto text = ReadWholeFile(file)) {
        id = *text;
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    }
    // Anything but 32 lower-case hex digits, a missing file included, is replaced by a new id.
    if (!valid(id)) {
        std::random_device rd;
        static const char* hex = "0123456789abcdef";
        id.clear();
        for (int i = 0; i < 32; ++i) id += hex[rd() & 15];
        std::string error;
        if (!WriteFileAtomically(file, id + "\n", &error))
            Log::Warning("Could not store the device id in " + file.string() + ": " + error);
    }
    // Cached even when the write failed, so the id at least stays the same while this process
    // keeps the folder.
    cachedFolder = folder;
    cachedId = id;
    return id;
}

}  // namespace engine
