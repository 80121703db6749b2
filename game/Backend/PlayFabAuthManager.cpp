/*
 * Drives a chain of account calls: `Start` picks a stored credential login or a device-id guest
 * login, and the answers end in a success handler or in `OnLoginFailure`. The success handlers
 * announce the login, ask for the pearl balance and load the player, while a final failure during
 * start-up turns to the save on disk. `automaticLogin_` and `startupRoad_` carry the state between
 * these steps and decide which fallback applies. Registration and sign-out save to the cloud
 * first, then re-enter the same login methods. Callbacks that use the component hold a `Ref` and
 * test it, since it may be gone when the answer arrives.
 */
#include "game/Backend/PlayFabAuthManager.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "backend/client/Client.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineStatic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SecureStore.h"
#include "game/Backend/GameBackend.h"
#include "game/Backend/LoadingUI.h"
#include "game/Backend/LoginManager.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"

using namespace engine;

Ref<PlayFabAuthManager> PlayFabAuthManager::instance_;
// Callers test a slot before calling it, because invoking an empty `std::function` throws
// `std::bad_function_call`.
PlayFabAuthManager::Hooks& PlayFabAuthManager::hooks() {
    static engine::EngineStatic<Hooks> slot;
    return *slot;
}

namespace {

void Progress(float value) {
    if (LoadingUI* ui = LoadingUI::Instance()) ui->UpdateProgress(value);
}

// Tells an unreachable backend from one that refused the login. Only a refusal says something
// about the credentials, so the automatic login keeps the stored pair when this returns true and
// forgets it otherwise.
bool IsConnectionCode(int code) {
    return code == backend::Code(backend::ErrorCode::ServiceUnavailable) ||
           code == backend::Code(backend::ErrorCode::ConnectionError);
}

}  // namespace

void PlayFabAuthManager::Awake() {
    // One service per run: a second copy (the first scene loaded again) removes itself unstarted.
    if (!ClaimSingleton(instance_, this)) return;
    DontDestroyOnLoad(gameObject());
}

void PlayFabAuthManager::OnDestroy() {
    // A refused second copy is destroyed too, and must not clear the reference to the live
    // instance.
    if (instance_.Get() == this) instance_ = nullptr;
}

backend::Client* PlayFabAuthManager::Client() const { return GameBackend::Client(); }

// Both halves are required: a username whose password is missing from the secure store returns
// false, and `Start` then logs in as guest. The two arguments are overwritten even when the result
// is false.
bool PlayFabAuthManager::ReadStoredLogin(std::string& username, std::string& password) {
    username = PlayerPrefs::GetString(kUsernameKey, "");
    password = SecureStore::Get(kPasswordSecret).value_or("");
    return !username.empty() && !password.empty();
}

void PlayFabAuthManager::StoreLogin(const std::string& username, const std::string& password) {
    PlayerPrefs::SetString(kUsernameKey, username);
    // The username stays written when the secret cannot be stored; with no password beside it,
    // `ReadStoredLogin` reports no login on the next run.
    if (!SecureStore::Set(kPasswordSecret, password))
        Log::Warning("ZOK: No secure credential store available; the login is kept for this session only");
    PlayerPrefs::Save();
}

void PlayFabAuthManager::ForgetStoredLogin() {
    PlayerPrefs::DeleteKey(kUsernameKey);
    SecureStore::Remove(kPasswordSecret);
    PlayerPrefs::Save();
}

void PlayFabAuthManager::Start() {
    Log::Info("ZOK: === PLAYFAB AUTH MANAGER START ===");
    if (hooks().showLoadingScreen) hooks().showLoadingScreen();
    Progress(0.1f);

    backend::Client* client = Client();
    if (!client) {
        Log::Error("PlayFab login failed: no backend client");
        if (LoadingUI* ui = LoadingUI::Instance()) ui->ShowConnectionError();
        return;
    }
    // The client is made for one title; another one here is a wiring fault worth seeing.
    if (client->TitleId() != kTitleId) Log::Warning(std::string("Backend client title differs from ") + kTitleId);

    // The id is kept in the preferences, so later runs log in with the same one, even after
    // `LoginWithCustomID` has replaced a refused id with a generated one.
    customId = PlayerPrefs::GetString(kDeviceIdKey, "");
    if (customId.empty()) {
        customId = SystemInfo::deviceUniqueIdentifier();
        PlayerPrefs::SetString(kDeviceIdKey, customId);
        PlayerPrefs::Save();
    }

    std::string username, password;
    if (ReadStoredLogin(username, password)) {
        Log::Info("ZOK: Attempting automatic login with stored credentials");
        // Has to be set before the call: `LoginWithCredentials` clears it at once for a manual
        // login only, and its failure callback reads it to choose the guest fallback.
        automaticLogin_ = true;
        LoginWithCredentials(username, password, false);
    } else {
        Log::Info("ZOK: No stored credentials found, falling back to anonymous login");
        LoginWithCustomID();
    }
}

void PlayFabAuthManager::LoginWithCustomID() {
    backend::Client* client = Client();
    if (!client) return;
    SaveSystem::SetLoggingIn(true);
    Ref<PlayFabAuthManager> self(this);
    client->LoginWithCustomID(
        {customId, true},
        [self](const backend::LoginResult&) {
            if (self) self->OnGuestLoginSuccess();
        },
        [self](const backend::PlayFabError& f) {
            if (!self) return;
            if (f.Error == backend::Code(backend::ErrorCode::InvalidParams) && !self->deviceIdReplaced_) {
                // The stored device id itself is refused (for instance too long): no guest login
                // could ever pass with it, so the device gets a new one and tries once more.
                Log::Warning("ZOK: Device id refused (" + f.ErrorMessage + "); logging in with a new one");
                // Set before the retry, so a second InvalidParams answer goes on to
                // `OnLoginFailure` instead of generating ids in a loop. The new id is also saved
                // before the retry, so the next run starts with it.
                self->deviceIdReplaced_ = true;
                self->customId = Guid::NewGuid();
                PlayerPrefs::SetString(kDeviceIdKey, self->customId);
                PlayerPrefs::Save();
                self->LoginWithCustomID();
                return;
            }
            self->OnLoginFailure(f);
        });
}

void PlayFabAuthManager::LoginWithCredentials(const std::string& username, const std::string& password,
                                              bool isManualLogin) {
    backend::Client* client = Client();
    if (!client) return;
    SaveSystem::SetLoggingIn(true);
    SaveSystem::SetManualLogin(isManualLogin);
    // A manual login withdraws the automatic flag, so a mistyped password reports an error but
    // neither erases the stored login nor triggers a guest login.
    if (isManualLogin) automaticLogin_ = false;
    Ref<PlayFabAuthManager> self(this);
    auto succeeded = [self, username, password](const backend::LoginResult&) {
        if (!self) return;
        Log::Info("ZOK: Credential login successful");
        self->automaticLogin_ = false;
        self->OnCredentialLoginSuccess();
        // Stored only after the backend accepted the pair, so a failed manual attempt leaves the
        // earlier stored login as it was. `username` is the text used to log in; if that was an
        // address, the next start logs in by address again.
        StoreLogin(username, password);
    };
    auto failed = [self](const backend::PlayFabError& f) {
        if (!self) return;
        Log::Error("ZOK: Credential login failed: " + f.ErrorMessage);
        SaveSystem::SetLoggingIn(false);
        SaveSystem::SetManualLogin(false);
        // Worked out before the flag is cleared. A stored login refused for a wrong password gives
        // true, so the failure is reported as not final and `startupRoad_` stays set for the guest
        // login that follows. The same login with the service unavailable gives false, so the
        // failure is final and `OnLoginFailure` turns to the local save.
        const bool fallBack = self->automaticLogin_ && !IsConnectionCode(f.Error);
        self->automaticLogin_ = false;
        self->OnLoginFailure(f, !fallBack);
        // `OnLoginFailure` runs event listeners, which may destroy this component, hence the
        // second test of `self`.
        if (fallBack && self) {
            // A stored login the backend refuses (changed password, removed account) would
            // otherwise leave the player on the loading screen at every start.
            Log::Warning("ZOK: Stored login refused; forgetting it and logging in as guest");
            ForgetStoredLogin();
            self->LoginWithCustomID();
        }
    };
    // Usernames are letters and digits only, so an address can never be taken for one; the
    // service logs in by address without handing out the username behind it.
    if (LoginManager::IsEmail(username)) {
        client->LoginWithEmailAddress({username, password}, succeeded, failed);
    } else {
        backend::LoginWithPlayFabRequest request;
        request.Username = username;
        request.Password = password;
        client->LoginWithPlayFab(request, succeeded, failed);
    }
}

void PlayFabAuthManager::OnGuestLoginSuccess() {
    // Marks the start-up as settled: a later failed login then only reports its error and no
    // longer loads the local save over the running game.
    startupRoad_ = false;
    Progress(0.3f);
    Log::Info("Successfully logged into PlayFab with Custom ID!");
    isFullyAuthenticated = false;
    OnAuthSuccess.Invoke("Logged in as guest");
    RequestPearls();
    SaveSystem::LoadPlayer();
}

void PlayFabAuthManager::OnCredentialLoginSuccess() {
    startupRoad_ = false;
    Progress(0.3f);
    Log::Info("Successfully logged into PlayFab with credentials!");
    isFullyAuthenticated = true;
    OnAuthSuccess.Invoke("Successfully logged in!");
    RequestPearls();
    SaveSystem::LoadPlayer();
    if (hooks().updateAuthenticationUI) hooks().updateAuthenticationUI();
    // Every screen starts again with the full login.
    const Scene scene = SceneManager::GetActiveScene();
    // The component itself survives this load, so its `Start` does not run again and no second
    // login is begun; a copy in the reloaded scene removes itself in `Awake`.
    if (scene.IsValid()) SceneManager::LoadScene(scene.name);
}

void PlayFabAuthManager::OnLoginFailure(const backend::PlayFabError& failure, bool final) {
    Log::Error("PlayFab login failed: " + failure.ErrorMessage);
    lastErrorCode = failure.Error;
    if (IsConnectionCode(failure.Error))
        if (LoadingUI* ui = LoadingUI::Instance()) ui->ShowConnectionError();
    OnAuthError.Invoke(failure.ErrorMessage);
    // Only the last failure of the start-up road reaches the local save. Example: a refused stored
    // login (`final` false) followed by a failed guest login (`final` true) loads it once, and the
    // cleared flag keeps later failures from doing so again.
    if (final && startupRoad_) {
        startupRoad_ = false;
        PlayFromLocalSave();
    }
}

void PlayFabAuthManager::PlayFromLocalSave() {
    const std::optional<std::filesystem::path> save = SaveSystem::SavePath();
    std::error_code ec;
    if (!save || !std::filesystem::is_regular_file(*save, ec)) return;  // nothing to play: the road ends here
    // A folder the game cannot write also keeps the embedded backend from opening its data.
    const bool writable = ::access(Application::DataFolder().c_str(), W_OK) == 0;
    Log::Warning(std::string("ZOK: No login; playing from the local save") + (writable ? "" : " (data folder not writable)"));
    SaveSystem::SetLoggingIn(false);
    SaveSystem::SetManualLogin(false);
    if (hooks().showInfo) hooks().showInfo(writable ? kOfflineMessage : kReadOnlyMessage);
    // Without a login the load only reads the record; it is put into the player state here.
    std::shared_ptr<PlayerData> record = SaveSystem::LoadPlayer();
    Player* player = hooks().player ? hooks().player() : nullptr;
    if (record && player) player->LoadPlayerData(std::move(record));
}

// Works without holding the component: the callbacks use only static members, so they may run
// after it is gone. A reply with no PL entry leaves the balance unchanged, whereas an entry of 0
// sets it to 0.
void PlayFabAuthManager::RequestPearls() {
    backend::Client* client = Client();
    if (!client) return;
    client->GetUserInventory(
        {},
        [](const backend::GetUserInventoryResult& r) {
            auto it = r.VirtualCurrency.find("PL");
            if (it == r.VirtualCurrency.end()) return;
            if (Player* player = hooks().player ? hooks().player() : nullptr) player->Pearls = it->second;
            if (hooks().showPearls) hooks().showPearls(it->second);
        },
        [](const backend::PlayFabError& f) {
            SaveSystem::SetLoggingIn(false);
            Log::Error("Failed to get user inventory: " + f.ErrorMessage);
        });
}

void PlayFabAuthManager::Register(const std::string& email, const std::string& username, const std::string& password) {
    backend::Client* client = Client();
    if (!client) return;
    Ref<PlayFabAuthManager> self(this);
    // The password is held by this pending request only and dropped when its answer arrives.
    auto held = std::make_shared<std::string>(password);
    backend::AddUsernamePasswordRequest request;
    request.Email = email;
    request.Username = username;
    request.Password = password;
    client->AddUsernamePassword(
        request,
        [self, held, username](const backend::AddUsernamePasswordResult& result) {
            const std::string& resultUsername = result.Username;
            Log::Info("Successfully upgraded to a full PlayFab account!");
            // `exchange` empties the shared string and hands its content to the login step, so
            // `held` carries no password afterwards even while the callbacks still exist.
            const std::string secret = std::exchange(*held, std::string());
            if (!self) return;
            // The account is the guest's own: its cloud copy is brought up to date first (cloud
            // copies are spaced a minute apart, and a new game may have none), so the login's
            // load, which takes the cloud's record, and every other device find the player's data.
            auto login = [self, resultUsername, secret, username] {
                if (!self) return;
                // Logs in with the name the backend returned, while the display name is set to the
                // one passed to `Register`.
                self->LoginWithCredentials(resultUsername, secret, true);
                self->SetUserDisplayName(username);
            };
            SaveSystem::SavePlayerToPlayFab(
                [login](bool) { login(); },
                [login](const std::string& error) {
                    Log::Warning("ZOK: Failed to save progress before the upgrade: " + error);
                    login();
                });
        },
        [self, held](const backend::PlayFabError& f) {
            held->clear();
            Log::Error("Account upgrade failed: " + f.ErrorMessage);
            if (!self) return;
            self->lastErrorCode = f.Error;
            self->OnAuthError.Invoke(f.ErrorMessage);
        });
}

void PlayFabAuthManager::SetUserDisplayName(const std::string& displayName) {
    backend::Client* client = Client();
    if (!client) return;
    backend::UpdateUserTitleDisplayNameRequest request;
    request.DisplayName = displayName;
    client->UpdateUserTitleDisplayName(
        request,
        [](const backend::UpdateUserTitleDisplayNameResult& r) { Log::Info("DisplayName set to: " + r.DisplayName); },
        [](const backend::PlayFabError& f) { Log::Error("Failed to set DisplayName: " + f.ErrorMessage); });
}

void PlayFabAuthManager::ResetPassword(const std::string& email) {
    backend::Client* client = Client();
    if (!client) return;
    Ref<PlayFabAuthManager> self(this);
    backend::SendAccountRecoveryEmailRequest request;
    request.Email = email;
    request.TitleId = kTitleId;
    client->SendAccountRecoveryEmail(
        request,
        [self](const backend::EmptyResult&) {
            Log::Info("Password reset email sent successfully!");
            if (self) self->OnPasswordResetResult.Invoke(true, "Success, please check your email");
        },
        [self](const backend::PlayFabError& f) {
            Log::Error("Password reset failed: " + f.ErrorMessage);
            if (!self) return;
            self->OnPasswordResetResult.Invoke(false, "Something went wrong");
            if (!self) return;
            self->lastErrorCode = f.Error;
            self->OnAuthError.Invoke(f.ErrorMessage);
        });
}

// Saves to the cloud before anything is cleared, since `CompleteSignOut` drops the credentials and
// clears the local save. Both answers lead there, so a failed save does not keep the player logged
// in.
void PlayFabAuthManager::SignOut() {
    Log::Info("ZOK: === SIGN OUT INITIATED ===");
    Ref<PlayFabAuthManager> self(this);
    SaveSystem::SavePlayerToPlayFab(
        [self](bool) {
            if (self) self->CompleteSignOut();
        },
        [self](const std::string& error) {
            Log::Warning("ZOK: Failed to save progress before sign out: " + error);
            if (self) self->CompleteSignOut();
        });
}

void PlayFabAuthManager::CompleteSignOut() {
    Log::Info("ZOK: === COMPLETE SIGN OUT STARTED ===");
    if (backend::Client* client = Client()) client->ForgetAllCredentials();
    isFullyAuthenticated = false;
    SaveSystem::ClearLocalSaveData();
    ForgetStoredLogin();
    const Scene scene = SceneManager::GetActiveScene();
    if (scene.IsValid()) SceneManager::LoadScene(scene.name);
    // Starts over as guest under the device id still held in `customId`. The credentials are
    // forgotten before this call; clearing them after it could wipe the new guest login instead.
    LoginWithCustomID();
}
