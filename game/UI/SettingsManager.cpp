/*
 * Runs the settings window, its account buttons and the save reset. Awake claims the singleton and
 * registers the window's open state; Start connects the buttons. Opening and closing make mirrored
 * calls to UIFunctions for the dimmed screen, the scene controls and the player bar. Account state
 * and scene reloading go through the functions in Services, each of which may be unset and is
 * tested before use.
 */
#include "game/UI/SettingsManager.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/EngineStatic.h"
#include "engine/core/SceneManager.h"
#include "game/Core/Save/Player.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/UIFunctions.h"
#include "game/UI/UiPlayer.h"
#include "game/UI/UiWindows.h"

using namespace engine;

Ref<SettingsManager> SettingsManager::instance_;
SettingsManager::Services& SettingsManager::services() {
    static engine::EngineStatic<Services> slot;
    return *slot;
}

namespace {
// Fades only the alpha and keeps the text's own colour: 1 when clickable, 0.15 when not.
void SetTextAlpha(Text* text, bool clickable) {
    if (!text) return;
    Color c = text->color();
    c.a = clickable ? 1.0f : 0.15f;
    text->SetColor(c);
}
}  // namespace

void SettingsManager::Awake() {
    if (!ClaimSingleton(instance_, this)) return;
    // UiWindows gets a function rather than a value, so settingsOpen must be kept in step with the
    // panel by OpenSettings and CloseSettings.
    UiWindows::Register(this, [this] { return settingsOpen; });
}

void SettingsManager::Start() {
    Ref<SettingsManager> self(this);
    // Connects one button to one member function, skipping buttons that are not set. The Ref makes
    // a click after this component is gone do nothing.
    auto bind = [&](const Ref<Button>& b, void (SettingsManager::*fn)()) {
        if (b) b->onClick.AddListener([self, fn] {
                if (self) (self.Get()->*fn)();
            });
    };
    bind(deleteSaveBtn, &SettingsManager::OnDeleteSaveBtnClick);
    bind(closeBtn, &SettingsManager::CloseSettings);
    bind(loginBtn, &SettingsManager::OnLoginBtnClick);
    bind(signOutBtn, &SettingsManager::SignOutBtnClicked);
    if (deleteSaveBtn) deleteSaveBtnText = deleteSaveBtn->gameObject()->GetComponentInChildren<Text>(true);
    if (loginBtn) loginBtnText = loginBtn->gameObject()->GetComponentInChildren<Text>(true);
    // Runs after the label lookup above, since it writes to loginBtnText.
    UpdateAuthenticationUI();
}

void SettingsManager::OpenSettings() {
    UISoundManager::Play("open");
    if (settingsPanel) settingsPanel->SetActive(true);
    settingsOpen = true;
    // Drops a half-finished confirmation: a player who closed the window at "FINAL WARNING!"
    // starts again from the first press.
    InitializeResetBtn();
    UpdateAuthenticationUI();
    if (UIFunctions* ui = UIFunctions::Instance()) {
        ui->ToggleBlueScreen(true);
        ui->ToggleUI(false);
        ui->TogglePlayerBar(false);
    }
}

void SettingsManager::CloseSettings() {
    UISoundManager::Play("close");
    if (settingsPanel) settingsPanel->SetActive(false);
    settingsOpen = false;
    if (UIFunctions* ui = UIFunctions::Instance()) {
        ui->ToggleBlueScreen(false);
        ui->ToggleUI(true);
        ui->TogglePlayerBar(true);
    }
}

void SettingsManager::OnLoginBtnClick() {
    if (loginPanel) loginPanel->SetActive(true);
}

void SettingsManager::SignOutBtnClicked() {
    if (services().signOut) services().signOut();
    // Asks for the state again instead of assuming the sign-out worked, so the buttons show what
    // the service reports at this moment.
    UpdateAuthenticationUI();
}

// Entry point for other screens. It takes a non-interactable login button, as left by
// UpdateAuthenticationUI, to mean that the player is logged in.
void SettingsManager::OpenLoginPanelExternal() {
    if (loginBtn && !loginBtn->interactable()) {
        if (UIFunctions::Instance()) UIFunctions::Instance()->ShowMessage("You are already logged in", true, 5);
        return;
    }
    OpenSettings();
    if (loginPanel) loginPanel->SetActive(true);
}

void SettingsManager::UpdateAuthenticationUI() {
    // With no account service set, the player counts as signed out and the login button is
    // offered.
    const bool authenticated = services().isFullyAuthenticated && services().isFullyAuthenticated();
    if (loginBtn) {
        loginBtn->gameObject()->SetActive(!authenticated);
        loginBtn->SetInteractable(!authenticated);
    }
    if (loginBtnText) {
        loginBtnText->SetText(authenticated ? "Logged In" : "Login");
        SetTextAlpha(loginBtnText.Get(), !authenticated);
    }
    if (signOutBtn) {
        signOutBtn->gameObject()->SetActive(authenticated);
        signOutBtn->SetInteractable(authenticated);
        SetTextAlpha(signOutBtn->gameObject()->GetComponentInChildren<Text>(true), authenticated);
    }
}

void SettingsManager::InitializeResetBtn() {
    deleteSaveConfirmationStep = 0;
    if (deleteSaveBtnText) deleteSaveBtnText->SetText("DELETE SAVE");
}

// The step counts presses already made: 0 asks, 1 warns, and the third press, at step 2, starts
// the reset.
void SettingsManager::OnDeleteSaveBtnClick() {
    switch (deleteSaveConfirmationStep) {
        case 0:
            if (deleteSaveBtnText) deleteSaveBtnText->SetText("ARE YOU SURE?");
            deleteSaveConfirmationStep = 1;
            break;
        case 1:
            if (deleteSaveBtnText) deleteSaveBtnText->SetText("FINAL WARNING!");
            deleteSaveConfirmationStep = 2;
            break;
        default:
            StartCoroutine(ResetSaveAndReloadScene());
            break;
    }
}

Coroutine SettingsManager::ResetSaveAndReloadScene() {
    CloseSettings();
    // Shared between the coroutine and the event callback, so the flag stays valid for whichever
    // of them lives longer.
    auto loaded = std::make_shared<bool>(false);
    Player* player = UiPlayer::Current();
    if (player) {
        // Subscribes before LoadDefaults, because the event could fire during that call and the
        // wait below would then never end.
        auto token = player->OnDataLoaded.Subscribe([loaded] { *loaded = true; });
        player->LoadDefaults();
        co_await NextFrame{};
        while (!*loaded) co_await NextFrame{};
        // The current player may have changed during the wait, so the old pointer is compared
        // first and used only if it is still the current one.
        if (UiPlayer::Current() == player) player->OnDataLoaded.Unsubscribe(token);
    }
    const std::string scene = SceneManager::GetActiveScene().name;
    // Prefers the reload that starts no save; the plain scene load is the fallback when that
    // service is unset.
    if (services().reloadSceneSkippingSave) {
        services().reloadSceneSkippingSave(scene);
    } else {
        SceneManager::LoadScene(scene);
    }
}
