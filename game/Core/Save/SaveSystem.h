#pragma once
// Keeps the player's progress in two stores and chooses between them when the player is loaded:
// the local file "player.save" (MS-NRBF, see LocalSaveFile), written on a worker thread; and the
// cloud copy, the backend user data "PlayerSaveData" (JSON), uploaded at most once a minute and at
// login and sign-out. Which record a load takes is SaveChoice's; this class runs the steps around it.
//
// A static service used on the main thread. Its surroundings (UI hooks, the player state and the
// backend) are handed in through Configure; clock, worker and delays default to the engine's.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/Core/Save/PlayerData.h"
#include "game/Core/Save/SaveBackend.h"

class Player;

class SaveSystem {
public:
    SaveSystem() = delete;

    // Empty members take the engine's: Time::realtimeSinceStartup, the worker pool, Delay.
    struct Services {
        std::function<double()> realtimeSinceStartup;                      // seconds since app start, unscaled
        std::function<void(std::function<void()>)> runOnWorker;            // runs the job off the main thread
        std::function<void(double, std::function<void()>)> delayRealtime;  // on the main thread after seconds
    };
    struct Hooks {
        std::function<Player*()> player;                                 // the live state
        std::function<void(std::shared_ptr<PlayerData>)> loadPlayerData; // Player::LoadPlayerData
        std::function<void()> loadDefaults;                              // Player::LoadDefaults
        std::function<void()> showLoadingScreen, hideLoadingScreen;
        std::function<void(float)> updateProgress;
        std::function<void()> showSavingIndicator, showSavedConfirmation, showSaveError, hideSavingIndicator;
        std::function<void(const std::string&)> showInfo;  // a message to the player
    };
    static void Configure(Services services, Hooks hooks, SaveBackend* backend);

    static constexpr float CLOUD_SAVE_COOLDOWN = 60;
    // What the player is told when the save on this device could not be read: kept aside under
    // `keptAs`, or (empty) left as it is and not saved over.
    static std::string KeptAsideMessage(const std::string& keptAs);
    static constexpr const char* kCloudKey = "PlayerSaveData";

    // Sets SAVE_PATH to the persistent data folder followed by "/player.save".
    static void Initialize();
    static void Initialize(const std::filesystem::path& persistentDataPath);

    // Completes when the save, including the indicator's closing second, is over; never fails.
    static engine::Task<void> SavePlayerAsync(const Player& player);
    // Fails when the file could not be written.
    static engine::Task<void> SaveLocalPlayerAsync(const Player& player);
    // True when the backend stored the copy; false when not logged in or refused.
    static engine::Task<bool> SaveCloudPlayerAsync(const Player& player);
    static std::shared_ptr<PlayerData> LoadPlayer();
    static std::shared_ptr<PlayerData> LoadLocalPlayer();
    static std::shared_ptr<PlayerData> CompareAndGetLatestSave(std::shared_ptr<PlayerData> localData,
                                                               std::shared_ptr<PlayerData> cloudData);
    static void ClearLocalSaveData();
    // Moves the local file to the first free "player.save.bad-<n>", so that a record that failed to
    // load is not overwritten by the new game that replaces it (a file saved since is left alone).
    static void KeepLocalSaveAside();
    static void SavePlayerToPlayFab(std::function<void(bool)> onComplete, std::function<void(const std::string&)> onError);
    static void SetLoggingIn(bool value);
    static void SetManualLogin(bool value);

    static bool IsSaving();
    // The local file is being written by a save.
    static bool IsWritingLocally();
    static bool IsLoggingIn();
    static bool IsManualLogin();
    static float LastCloudSaveTime();
    static std::optional<std::filesystem::path> SavePath();

    // Back to the state at start, once a write in flight has ended: when the last engine ends, and
    // in tests.
    static void ResetForTests();
};
