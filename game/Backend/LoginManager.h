#pragma once
// The login window (inside the settings window): a guest logs in with a username or the account's
// e-mail address and the password, or upgrades the guest account itself with an e-mail address,
// a username and a password; a forgot-password panel asks for a recovery mail. The window checks
// what was typed, calls the account service and shows what the service reports.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

class LoginManager : public engine::Component {
public:
    static constexpr const char* kEmailPattern = "^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$";
    static bool IsEmail(const std::string& text);
    // The first check `Register` refuses, or empty when the three pass.
    static std::string RegistrationProblem(const std::string& email, const std::string& username,
                                           const std::string& password);

    // The main window.
    engine::Ref<engine::GameObject> loginWindow;
    engine::Ref<engine::Text> titleText, errorMessageTxt;
    engine::Ref<engine::InputField> emailInput, usernameInput, passwordInput;
    engine::Ref<engine::Button> registerBtn, loginBtn, confirmBtn, resetPasswordBtn, closeBtn;
    // The forgot-password panel and its result panel.
    engine::Ref<engine::GameObject> forgotPasswordPanel;
    engine::Ref<engine::InputField> forgotPasswordEmailInput;
    engine::Ref<engine::Button> forgotPasswordResetBtn, forgotPasswordCloseBtn;
    engine::Ref<engine::Text> forgotPasswordErrorMessageTxt;
    engine::Ref<engine::GameObject> forgotPasswordResultPanel;
    engine::Ref<engine::Text> forgotPasswordResultTxt;
    engine::Ref<engine::Button> forgotPasswordResultOKBtn;

    bool isRegistrationMode = false;

    void Start() override;
    void OnDestroy() override;

    void RegisterButton();
    void LoginButton();
    void ToggleRegistrationMode();
    void UpdateUIState();
    void HandleLoginOrRegister();
    void Register();
    void Login();
    void OpenForgotPasswordPanel();
    void CloseForgotPasswordPanel();
    void CloseLoginWindow();
    void ResetPasswordButton();

    // A colour of all zeros means red.
    void ShowError(const std::string& message, engine::Color color = {});
    void ShowForgotPasswordError(const std::string& message, engine::Color color = {});

    void HandleAuthSuccess(const std::string& message);
    void HandleAuthError(const std::string& message);
    void HandlePasswordResetResult(bool success, const std::string& message);
    void CompleteAuthSuccess(const std::string& message);

private:
    bool subscribed_ = false;
    engine::Event<const std::string&>::Token successToken_ = 0, errorToken_ = 0;
    engine::Event<bool, const std::string&>::Token resetToken_ = 0;
};
