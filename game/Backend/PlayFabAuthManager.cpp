#include "game/Backend/PlayFabAuthManager.h"

#include <memory>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SecureStore.h"
#include "game/Backend/LoadingUI.h"
#include "game/Backend/PlayFabService.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"

using namespace engine;

Ref<PlayFabAuthManager> PlayFabAuthManager::Instance;
PlayFabAuthManager::Hooks PlayFabAuthManager::hooks;

namespace {

void Progress(float value) {
    if (LoadingUI* ui = LoadingUI::instance.Get()) ui->UpdateProgress(value);
}

bool IsConnectionCode(int code) {
    return code == PlayFabService::kServiceUnavailable || code == PlayFabService::kConnectionError;
}

}  // namespace

void PlayFabAuthManager::Awake() {
    // One service per run: a second copy (the first scene loaded again) removes itself unstarted.
    if (!ClaimSingleton(Instance, this)) return;
    DontDestroyOnLoad(gameObject());
}

void PlayFabAuthManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

PlayFabService* PlayFabAuthManager::Service() const { return PlayFabService::Current(); }

bool PlayFabAuthManager::ReadStoredLogin(std::string& username, std::string& password) {
    username = PlayerPrefs::GetString(kUsernameKey, "");
    password = SecureStore::Get(kPasswordSecret).value_or("");
    return !username.empty() && !password.empty();
}

void PlayFabAuthManager::StoreLogin(const std::string& username, const std::string& password) {
    PlayerPrefs::SetString(kUsernameKey, username);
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
    if (hooks.showLoadingScreen) hooks.showLoadingScreen();
    Progress(0.1f);

    PlayFabService* service = Service();
    if (!service) {
        Log::Error("PlayFab login failed: no backend client");
        if (LoadingUI* ui = LoadingUI::instance.Get()) ui->ShowConnectionError();
        return;
    }
    service->SetTitleId(kTitleId);

    customId = PlayerPrefs::GetString(kDeviceIdKey, "");
    if (customId.empty()) {
        customId = SystemInfo::deviceUniqueIdentifier();
        PlayerPrefs::SetString(kDeviceIdKey, customId);
        PlayerPrefs::Save();
    }

    std::string username, password;
    if (ReadStoredLogin(username, password)) {
        Log::Info("ZOK: Attempting automatic login with stored credentials");
        automaticLogin_ = true;
        LoginWithCredentials(username, password, false);
    } else {
        Log::Info("ZOK: No stored credentials found, falling back to anonymous login");
        LoginWithCustomID();
    }
}

void PlayFabAuthManager::LoginWithCustomID() {
    PlayFabService* service = Service();
    if (!service) return;
    SaveSystem::SetLoggingIn(true);
    Ref<PlayFabAuthManager> self(this);
    service->LoginWithCustomID(
        customId, true,
        [self] {
            if (self) self->OnGuestLoginSuccess();
        },
        [self](const PlayFabFailure& f) {
            if (self) self->OnLoginFailure(f);
        });
}

void PlayFabAuthManager::LoginWithCredentials(const std::string& username, const std::string& password,
                                              bool isManualLogin) {
    PlayFabService* service = Service();
    if (!service) return;
    SaveSystem::SetLoggingIn(true);
    SaveSystem::SetManualLogin(isManualLogin);
    if (isManualLogin) automaticLogin_ = false;
    Ref<PlayFabAuthManager> self(this);
    service->LoginWithPlayFab(
        username, password,
        [self, username, password] {
            if (!self) return;
            Log::Info("ZOK: Credential login successful");
            self->automaticLogin_ = false;
            self->OnCredentialLoginSuccess();
            StoreLogin(username, password);
        },
        [self](const PlayFabFailure& f) {
            if (!self) return;
            Log::Error("ZOK: Credential login failed: " + f.message);
            SaveSystem::SetLoggingIn(false);
            SaveSystem::SetManualLogin(false);
            const bool fallBack = self->automaticLogin_ && !IsConnectionCode(f.code);
            self->automaticLogin_ = false;
            self->OnLoginFailure(f);
            if (fallBack && self) {
                // A stored login the backend refuses (changed password, removed account) would
                // otherwise leave the player on the loading screen at every start.
                Log::Warning("ZOK: Stored login refused; forgetting it and logging in as guest");
                ForgetStoredLogin();
                self->LoginWithCustomID();
            }
        });
}

void PlayFabAuthManager::OnGuestLoginSuccess() {
    Progress(0.3f);
    Log::Info("Successfully logged into PlayFab with Custom ID!");
    isFullyAuthenticated = false;
    OnAuthSuccess.Invoke("Logged in as guest");
    RequestPearls();
    SaveSystem::LoadPlayer();
}

void PlayFabAuthManager::OnCredentialLoginSuccess() {
    Progress(0.3f);
    Log::Info("Successfully logged into PlayFab with credentials!");
    isFullyAuthenticated = true;
    OnAuthSuccess.Invoke("Successfully logged in!");
    RequestPearls();
    SaveSystem::LoadPlayer();
    if (hooks.updateAuthenticationUI) hooks.updateAuthenticationUI();
    // Every screen starts again with the full login.
    const Scene scene = SceneManager::GetActiveScene();
    if (scene.IsValid()) SceneManager::LoadScene(scene.name);
}

void PlayFabAuthManager::OnLoginFailure(const PlayFabFailure& failure) {
    Log::Error("PlayFab login failed: " + failure.message);
    if (IsConnectionCode(failure.code))
        if (LoadingUI* ui = LoadingUI::instance.Get()) ui->ShowConnectionError();
    OnAuthError.Invoke(failure.message);
}

void PlayFabAuthManager::RequestPearls() {
    PlayFabService* service = Service();
    if (!service) return;
    service->GetUserInventory(
        [](const std::map<std::string, int>& currency) {
            auto it = currency.find("PL");
            if (it == currency.end()) return;
            if (Player* player = hooks.player ? hooks.player() : nullptr) player->Pearls = it->second;
            if (hooks.showPearls) hooks.showPearls(it->second);
        },
        [](const PlayFabFailure& f) {
            SaveSystem::SetLoggingIn(false);
            Log::Error("Failed to get user inventory: " + f.message);
        });
}

void PlayFabAuthManager::Register(const std::string& email, const std::string& username, const std::string& password) {
    PlayFabService* service = Service();
    if (!service) return;
    Ref<PlayFabAuthManager> self(this);
    // The password is held by this pending request only and dropped when its answer arrives.
    auto held = std::make_shared<std::string>(password);
    service->AddUsernamePassword(
        email, username, password,
        [self, held, username](const std::string& resultUsername) {
            Log::Info("Successfully upgraded to a full PlayFab account!");
            const std::string secret = std::exchange(*held, std::string());
            if (!self) return;
            self->LoginWithCredentials(resultUsername, secret, true);
            self->SetUserDisplayName(username);
        },
        [self, held](const PlayFabFailure& f) {
            held->clear();
            Log::Error("Account upgrade failed: " + f.message);
            if (self) self->OnAuthError.Invoke(f.message);
        });
}

void PlayFabAuthManager::SetUserDisplayName(const std::string& displayName) {
    PlayFabService* service = Service();
    if (!service) return;
    service->UpdateUserTitleDisplayName(
        displayName, [](const std::string& name) { Log::Info("DisplayName set to: " + name); },
        [](const PlayFabFailure& f) { Log::Error("Failed to set DisplayName: " + f.message); });
}

void PlayFabAuthManager::ResetPassword(const std::string& email) {
    PlayFabService* service = Service();
    if (!service) return;
    Ref<PlayFabAuthManager> self(this);
    service->SendAccountRecoveryEmail(
        email, kTitleId,
        [self] {
            Log::Info("Password reset email sent successfully!");
            if (self) self->OnPasswordResetResult.Invoke(true, "Success, please check your email");
        },
        [self](const PlayFabFailure& f) {
            Log::Error("Password reset failed: " + f.message);
            if (!self) return;
            self->OnPasswordResetResult.Invoke(false, "Something went wrong");
            if (self) self->OnAuthError.Invoke(f.message);
        });
}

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
    if (PlayFabService* service = Service()) service->ForgetAllCredentials();
    isFullyAuthenticated = false;
    SaveSystem::ClearLocalSaveData();
    ForgetStoredLogin();
    const Scene scene = SceneManager::GetActiveScene();
    if (scene.IsValid()) SceneManager::LoadScene(scene.name);
    LoginWithCustomID();
}
