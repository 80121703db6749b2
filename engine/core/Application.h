#pragma once
// Platform services of the running app: the persistent data folder, the device id, opening
// links, headless mode and quitting.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Application {
public:
    // The app's data folder: $XDG_DATA_HOME/aquarium, else ~/.local/share/aquarium, unless set
    // (the --data-dir flag, tests). Created on first use.
    static std::string persistentDataPath();
    static std::filesystem::path DataFolder();
    // Changing the folder forgets unsaved preference changes (the store is read from the new folder).
    static void SetPersistentDataPath(std::filesystem::path folder);
    // The folder set so far (empty: the default applies), without creating anything.
    static std::filesystem::path DataFolderSetting();
    // The default folder from the environment, ignoring any override.
    static std::filesystem::path DefaultDataFolder();

    // Opens an http, https or mailto link with the desktop's opener (xdg-open, started without a
    // shell). Other schemes are refused. Headless runs only log the link. Returns false if refused.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);

    static bool isHeadless();
    static void SetHeadless(bool headless);

    // Asks the frame loop to end after this frame.
    static void Quit();
};

class SystemInfo {
public:
    // A stable random id for this install, stored in the data folder ("device-id").
    static std::string deviceUniqueIdentifier();
    // Two-letter region code of the user's locale (LC_ALL, else LANG: "ru_RU.UTF-8" -> "RU");
    // "IV" (the invariant region) when the locale names none.
    static std::string deviceRegion();
};

}  // namespace engine
