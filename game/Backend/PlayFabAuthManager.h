#pragma once
// The account service: runs the start-up road once per run (loading screen, device id, the stored
// login or a guest login, the pearl balance, the player load) and later serves the login window's
// username-and-password login, the guest account's upgrade, the password-reset mail and sign-out.
//
// The stored login's password lives only in the desktop's secure credential store; where none is
// reachable it is kept for this run only and the player logs in again next time.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class Player;
namespace backend {
class Client;
struct PlayFabError;
}  // namespace backend

#ifndef AQUARIUM_TITLE_ID
#define AQUARIUM_TITLE_ID "AQUA"
#endif

class PlayFabAuthManager : public engine::Component {
public:
    using AuthCallback = engine::Event<const std::string&>;
    using PasswordResetCallback = engine::Event<bool, const std::string&>;

    static constexpr const char* kTitleId = AQUARIUM_TITLE_ID;
    static constexpr const char* kDeviceIdKey = "DeviceId";
    // What the player is told when the start-up could not log in and the game goes on from the
    // save on this device.
    static constexpr const char* kOfflineMessage =
        "Your account can't be reached right now.\nYou are playing from the save on this device.";
    static constexpr const char* kReadOnlyMessage =
        "The game's data folder can't be written,\nso your account can't be reached and new progress\nwon't be saved. You are playing from your last save.";
    static constexpr const char* kUsernameKey = "PlayFabUsername";
    static constexpr const char* kPasswordSecret = "PlayFabPassword";

    // The live one, else null.
    static PlayFabAuthManager* Instance() { return instance_.Get(); }

    // What the service uses around it; unset members do nothing.
    struct Hooks {
        std::function<void()> showLoadingScreen;             // puts the loading screen up
        std::function<Player*()> player;                     // the live player state
        std::function<void(int pearls)> showPearls;          // the coins-and-pearls bar's pearls text
        std::function<void()> updateAuthenticationUI;       // the settings window's login buttons
        std::function<void(const std::string&)> showInfo;   // an information message to the player
    };
    // The slots, emptied when the last engine ends.
    static Hooks& hooks();

    std::string customId;
    bool isFullyAuthenticated = false;
    // The backend's code of the failure `OnAuthError` last reported (0 before any).
    int lastErrorCode = 0;
    bool IsFullyAuthenticated() const { return isFullyAuthenticated; }

    AuthCallback OnAuthSuccess;
    AuthCallback OnAuthError;
    PasswordResetCallback OnPasswordResetResult;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoginWithCustomID();
    // `username` may be the account's e-mail address: the backend then logs in by address.
    void LoginWithCredentials(const std::string& username, const std::string& password, bool isManualLogin);
    void Register(const std::string& email, const std::string& username, const std::string& password);
    void SetUserDisplayName(const std::string& displayName);
    void ResetPassword(const std::string& email);
    void SignOut();

    // The stored login: the username in the preference store, the password in the secure store.
    static bool ReadStoredLogin(std::string& username, std::string& password);
    static void StoreLogin(const std::string& username, const std::string& password);
    static void ForgetStoredLogin();

private:
    void OnGuestLoginSuccess();
    void OnCredentialLoginSuccess();
    // `final`: no other login follows this one.
    void OnLoginFailure(const backend::PlayFabError& failure, bool final = true);
    // The start-up road could not log in: with a save on this device the player plays from it.
    void PlayFromLocalSave();
    void RequestPearls();
    void CompleteSignOut();
    backend::Client* Client() const;

    // Set while the automatic login of the start-up road is under way: a refusal then falls back
    // to a guest login instead of leaving the player on the loading screen.
    bool automaticLogin_ = false;
    bool deviceIdReplaced_ = false;  // a refused device id is replaced once a run
    bool startupRoad_ = true;        // the run's first login has not ended yet
    static engine::Ref<PlayFabAuthManager> instance_;
};
