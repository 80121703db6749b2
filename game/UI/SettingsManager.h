#pragma once
// SettingsManager: the tank scene's settings window: open and close over the dimmed screen, the
// account buttons, and a delete-save button that needs three presses before the player is reset
// to a new game and the scene reloaded.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Ui.h"

class SettingsManager : public engine::Component {
public:
    // The live one, else null.
    static SettingsManager* Instance() { return instance_.Get(); }

    // The account service and the scene switcher this window talks to.
    struct Services {
        std::function<bool()> isFullyAuthenticated;
        std::function<void()> signOut;
        // Reloads a scene without starting a save on the way.
        std::function<void(const std::string&)> reloadSceneSkippingSave;
    };
    // Emptied when the last engine ends.
    static Services& services();

    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::GameObject> loginPanel;
    engine::Ref<engine::Text> deleteSaveBtnText;
    engine::Ref<engine::Text> loginBtnText;
    engine::Ref<engine::Button> deleteSaveBtn, closeBtn, loginBtn, signOutBtn;
    bool settingsOpen = false;
    int deleteSaveConfirmationStep = 0;

    bool IsSettingsOpen() const { return settingsOpen; }

    void Awake() override;
    void Start() override;

    void OpenSettings();
    void CloseSettings();
    void OnLoginBtnClick();
    void SignOutBtnClicked();
    void OpenLoginPanelExternal();
    void UpdateAuthenticationUI();
    void InitializeResetBtn();
    void OnDeleteSaveBtnClick();

private:
    engine::Coroutine ResetSaveAndReloadScene();
    static engine::Ref<SettingsManager> instance_;
};
