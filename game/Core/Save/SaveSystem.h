#pragma once
// Keeps the player's progress in two stores and chooses between them when the player is loaded:
// the local file "player.save" (MS-NRBF), written on a worker thread under a file lock, always
// written to a temporary file that then replaces the old one; and the cloud copy, the backend
// user data "PlayerSaveData" (JSON), uploaded at most once a minute and at login and sign-out.
//
// A static service used on the main thread. Its surroundings (clock, threads, UI hooks, the
// player state and the backend) are handed in through Configure.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "game/Core/Save/PlayerData.h"
#include "game/Core/Save/SaveBackend.h"

class Player;

// The completion of an asynchronous save step. Completes once, on the main thread.
class SaveTask {
public:
    bool IsDone() const { return done_; }
    bool Failed() const { return error_.has_value(); }
    const std::optional<std::string>& Error() const { return error_; }
    bool Result() const { return result_; }
    // Runs at once when already done, else when the task completes.
    void Then(std::function<void(const SaveTask&)> next);

    static std::shared_ptr<SaveTask> Make() { return std::make_shared<SaveTask>(); }
    void Complete(bool result = true);
    void Fail(std::string error);

private:
    bool done_ = false;
    bool result_ = false;
    std::optional<std::string> error_;
    std::vector<std::function<void(const SaveTask&)>> next_;
};

class SaveSystem {
public:
    SaveSystem() = delete;

    struct Services {
        std::function<double()> realtimeSinceStartup;                   // seconds since app start, unscaled
        std::function<void(std::function<void()>)> runOnWorker;         // runs the job off the main thread
        std::function<void(std::function<void()>)> postToMain;          // runs the job on the main thread, later
        std::function<void(double, std::function<void()>)> delayRealtime;  // on the main thread after seconds
    };
    struct Hooks {
        std::function<Player*()> player;                                 // the live state
        std::function<void(std::shared_ptr<PlayerData>)> loadPlayerData; // Player::LoadPlayerData
        std::function<void()> loadDefaults;                              // Player::LoadDefaults
        std::function<void()> showLoadingScreen, hideLoadingScreen;
        std::function<void(float)> updateProgress;
        std::function<void()> showSavingIndicator, showSavedConfirmation, showSaveError, hideSavingIndicator;
    };
    static void Configure(Services services, Hooks hooks, SaveBackend* backend);

    static constexpr float CLOUD_SAVE_COOLDOWN = 60;
    static constexpr const char* kCloudKey = "PlayerSaveData";

    // Sets SAVE_PATH to the persistent data folder followed by "/player.save".
    static void Initialize(const std::filesystem::path& persistentDataPath);

    static std::shared_ptr<SaveTask> SavePlayerAsync(const Player& player);
    static std::shared_ptr<SaveTask> SaveLocalPlayerAsync(const Player& player);
    static std::shared_ptr<SaveTask> SaveCloudPlayerAsync(const Player& player);  // result: stored or not
    static std::shared_ptr<PlayerData> LoadPlayer();
    static std::shared_ptr<PlayerData> LoadLocalPlayer();
    static std::shared_ptr<PlayerData> CompareAndGetLatestSave(std::shared_ptr<PlayerData> localData,
                                                               std::shared_ptr<PlayerData> cloudData);
    static void ClearLocalSaveData();
    static void SavePlayerToPlayFab(std::function<void(bool)> onComplete, std::function<void(const std::string&)> onError);
    static void SetLoggingIn(bool value);
    static void SetManualLogin(bool value);

    static bool IsSaving();
    static bool IsLoggingIn();
    static bool IsManualLogin();
    static float LastCloudSaveTime();
    static std::optional<std::filesystem::path> SavePath();

    // Writes `bytes` so that `path` holds either its old content or all of the new one, whatever
    // happens meanwhile: a temporary file beside it is written, flushed to disk and renamed over it.
    static void WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

    // Back to the state at start (tests).
    static void ResetForTests();
};
