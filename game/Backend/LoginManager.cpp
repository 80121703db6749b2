/*
 * Runs the login window: one form that either registers or logs in, and a panel for forgotten
 * passwords. Start wires the buttons and subscribes to the auth manager, whose events bring the
 * answers back to the Handle methods. Input is checked locally first; a login or registration then
 * goes out under the loading screen, which comes down once the answer has been dealt with.
 * isRegistrationMode decides the form's look, which request is sent and how the answer is treated,
 * so it is read again when the answer arrives.
 */
#include "game/Backend/LoginManager.h"

#include <regex>

#include "backend/client/Client.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/Backend/GameBackend.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/UI/UIFunctions.h"

using namespace engine;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

// Spaces do not count as blank, so a text made of them goes on to the later checks.
bool IsBlank(const std::string& s) { return s.empty(); }

// The pattern is compiled once, on the first call. It takes ASCII only, so an accented letter is
// refused, and so is an empty text.
bool LettersAndDigits(const std::string& s) {
    static const std::regex pattern("^[a-zA-Z0-9]+$");
    return std::regex_match(s, pattern);
}

// Sets the alpha outright and keeps the rest of the colour, so repeated mode changes do not add
// up.
void SetLabelAlpha(Button* button, float alpha) {
    if (!button) return;
    if (Text* label = button->gameObject()->GetComponentInChildren<Text>(true)) {
        Color c = label->color();
        c.a = alpha;
        label->SetColor(c);
    }
}

void LoadingScreen(bool shown) {
    if (UIFunctions* ui = UIFunctions::Instance()) shown ? ui->ShowLoadingScreen() : ui->HideLoadingScreen();
}

// Counts characters, not bytes, so a name is measured as the player sees it.
size_t Characters(const std::string& s) {
    size_t n = 0;
    // Skips UTF-8 continuation bytes, whose top bits are 10. "é" is C3 A9: C3 masks to C0 and
    // counts, A9 masks to 80 and does not, so the result is 1.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

bool LoginManager::IsEmail(const std::string& text) {
    static const std::regex pattern(kEmailPattern);
    // regex_match needs the whole text to fit the pattern, so an address inside a longer text does
    // not pass.
    return std::regex_match(text, pattern);
}

// Returns the first problem found, or an empty string when the input may be sent. The order
// decides the message: "a_" is told about its length, while "Ann_1" has a valid length of 5 and is
// told about its characters. Lengths of 3 and 24 are both allowed.
std::string LoginManager::RegistrationProblem(const std::string& email, const std::string& username,
                                              const std::string& password) {
    if (IsBlank(email) || IsBlank(username) || IsBlank(password)) return "Email, username, and password are required!";
    if (!IsEmail(email)) return "Please enter a valid email address!";
    const size_t length = Characters(username);
    if (length < 3 || length > 24) return "Username must be between 3 and 24 characters!";
    if (!LettersAndDigits(username)) return "Username can only contain letters and numbers!";
    if (Characters(password) < 6) return "Password must be at least 6 characters long!";
    return {};
}

void LoginManager::Start() {
    if (errorMessageTxt) errorMessageTxt->SetText("");
    // The callbacks can outlive this window, so they hold a Ref, which turns null once the
    // component is gone, and test it before each call.
    Ref<LoginManager> self(this);
    // Buttons that are not set are skipped. The listener copies `self` and `fn`, because it stays
    // with the button after Start has returned.
    auto bind = [&](const Ref<Button>& b, void (LoginManager::*fn)()) {
        if (b)
            b->onClick.AddListener([self, fn] {
                if (self) (self.Get()->*fn)();
            });
    };
    bind(registerBtn, &LoginManager::RegisterButton);
    bind(loginBtn, &LoginManager::LoginButton);
    bind(confirmBtn, &LoginManager::HandleLoginOrRegister);
    bind(resetPasswordBtn, &LoginManager::OpenForgotPasswordPanel);
    bind(closeBtn, &LoginManager::CloseLoginWindow);
    bind(forgotPasswordResetBtn, &LoginManager::ResetPasswordButton);
    bind(forgotPasswordCloseBtn, &LoginManager::CloseForgotPasswordPanel);
    bind(forgotPasswordResultOKBtn, &LoginManager::CloseForgotPasswordPanel);
    // The auth manager has to exist by now: Start is the only place that subscribes, and without
    // it no answer reaches the window.
    if (PlayFabAuthManager* auth = PlayFabAuthManager::Instance()) {
        successToken_ = auth->OnAuthSuccess.Subscribe([self](const std::string& m) {
            if (self) self->HandleAuthSuccess(m);
        });
        errorToken_ = auth->OnAuthError.Subscribe([self](const std::string& m) {
            if (self) self->HandleAuthError(m);
        });
        resetToken_ = auth->OnPasswordResetResult.Subscribe([self](bool ok, const std::string& m) {
            if (self) self->HandlePasswordResetResult(ok, m);
        });
        subscribed_ = true;
    }
    UpdateUIState();
}

// The tokens mean something only while subscribed_ is true. The manager is looked up again because
// it may be gone before this window.
void LoginManager::OnDestroy() {
    if (!subscribed_) return;
    if (PlayFabAuthManager* auth = PlayFabAuthManager::Instance()) {
        auth->OnAuthSuccess.Unsubscribe(successToken_);
        auth->OnAuthError.Unsubscribe(errorToken_);
        auth->OnPasswordResetResult.Unsubscribe(resetToken_);
    }
    subscribed_ = false;
}

void LoginManager::RegisterButton() {
    isRegistrationMode = true;
    UpdateUIState();
}

void LoginManager::LoginButton() {
    isRegistrationMode = false;
    UpdateUIState();
}

// Unlike RegisterButton and LoginButton, this also clears the message of an earlier attempt.
void LoginManager::ToggleRegistrationMode() {
    isRegistrationMode = !isRegistrationMode;
    UpdateUIState();
    if (errorMessageTxt) errorMessageTxt->SetText("");
}

// Derives the widgets from isRegistrationMode, so any code that changes the flag must call this
// afterwards. Each call empties the email field, even when the mode stays the same, but leaves the
// username and password as typed.
void LoginManager::UpdateUIState() {
    if (InputField* email = emailInput.Get()) {
        email->SetInteractable(isRegistrationMode);
        email->readOnly = !isRegistrationMode;
        email->SetText("");
        if (Graphic* hint = email->placeholder.Get()) {
            Color c = hint->color();
            c.a = isRegistrationMode ? 0.5f : 0.2f;
            hint->SetColor(c);
        }
    }
    // Registration takes a username only; login takes a username or the account's address.
    if (InputField* user = usernameInput.Get())
        if (auto* hint = dynamic_cast<Text*>(user->placeholder.Get()))
            hint->SetText(isRegistrationMode ? "Username" : "Username or email");
    // The current mode's button is disabled and faded, which leaves the other one as the way to
    // switch.
    if (registerBtn) registerBtn->SetInteractable(!isRegistrationMode);
    if (loginBtn) loginBtn->SetInteractable(isRegistrationMode);
    SetLabelAlpha(registerBtn.Get(), isRegistrationMode ? 0.15f : 1.0f);
    SetLabelAlpha(loginBtn.Get(), isRegistrationMode ? 1.0f : 0.15f);
    if (titleText) titleText->SetText(isRegistrationMode ? "Register" : "Login");
}

void LoginManager::HandleLoginOrRegister() {
    if (isRegistrationMode)
        Register();
    else
        Login();
}

void LoginManager::Register() {
    // A field that is not set counts as empty text and so ends in the message about required
    // input.
    const std::string email = emailInput ? emailInput->text() : "";
    const std::string username = usernameInput ? usernameInput->text() : "";
    const std::string password = passwordInput ? passwordInput->text() : "";
    if (std::string problem = RegistrationProblem(email, username, password); !problem.empty()) {
        ShowError(problem);
        return;
    }
    // Raised only after the checks, since ShowError does not lower it, and before the request, so
    // that even an immediate answer finds it up and can take it down.
    LoadingScreen(true);
    if (PlayFabAuthManager* auth = PlayFabAuthManager::Instance()) auth->Register(email, username, password);
}

void LoginManager::Login() {
    const std::string username = usernameInput ? usernameInput->text() : "";
    const std::string password = passwordInput ? passwordInput->text() : "";
    // Only empty input is refused here. The registration rules would turn away an email address,
    // which this field also accepts.
    if (username.empty() || password.empty()) {
        ShowError("Username and password are required!");
        return;
    }
    LoadingScreen(true);
    // An e-mail address logs in as itself: the service never hands out the username behind it.
    if (PlayFabAuthManager* auth = PlayFabAuthManager::Instance()) auth->LoginWithCredentials(username, password, true);
}

void LoginManager::OpenForgotPasswordPanel() {
    if (forgotPasswordPanel) forgotPasswordPanel->SetActive(true);
    // Hides the result of an earlier reset, so the panel opens on its form.
    if (forgotPasswordResultPanel) forgotPasswordResultPanel->SetActive(false);
}

// Serves both the form's close button and the result's OK button, so it hides both panels.
void LoginManager::CloseForgotPasswordPanel() {
    if (forgotPasswordPanel) forgotPasswordPanel->SetActive(false);
    if (forgotPasswordResultPanel) forgotPasswordResultPanel->SetActive(false);
}

void LoginManager::CloseLoginWindow() {
    if (loginWindow) loginWindow->SetActive(false);
}

// Problems go to the panel's own label, not the window's. No loading screen is raised for this
// request, though the handlers of its answer lower it all the same.
void LoginManager::ResetPasswordButton() {
    const std::string email = forgotPasswordEmailInput ? forgotPasswordEmailInput->text() : "";
    if (email.empty()) {
        ShowForgotPasswordError("Email is required for password reset!");
        return;
    }
    if (!IsEmail(email)) {
        ShowForgotPasswordError("Please enter a valid email address!");
        return;
    }
    if (PlayFabAuthManager* auth = PlayFabAuthManager::Instance()) auth->ResetPassword(email);
}

// Also shows success, in green. A default-built Color means that none was given and becomes red,
// so that one value cannot be asked for as a colour.
void LoginManager::ShowError(const std::string& message, Color color) {
    if (!errorMessageTxt) return;
    errorMessageTxt->SetText(message);
    errorMessageTxt->SetColor(color == Color{} ? kRed : color);
}

void LoginManager::ShowForgotPasswordError(const std::string& message, Color color) {
    if (!forgotPasswordErrorMessageTxt) return;
    forgotPasswordErrorMessageTxt->SetText(message);
    forgotPasswordErrorMessageTxt->SetColor(color == Color{} ? kRed : color);
}

// A login finishes at once. A registration unlinks the device id first and finishes from either
// callback, so a failed unlink is logged but does not hold the player back.
void LoginManager::HandleAuthSuccess(const std::string& message) {
    if (!isRegistrationMode) {
        CompleteAuthSuccess(message);
        return;
    }
    // The device id leaves the account that has just become full, so a guest login after a
    // sign-out reaches a new guest account instead of this one.
    backend::Client* client = GameBackend::Client();
    // Without a client there is nothing to send the unlink through, so the registration finishes
    // right away.
    if (!client) {
        CompleteAuthSuccess(message);
        return;
    }
    Ref<LoginManager> self(this);
    client->UnlinkCustomID(
        {},
        [self, message](const backend::EmptyResult&) {
            Log::Info("Successfully unlinked device CustomID");
            if (self) self->CompleteAuthSuccess(message);
        },
        [self, message](const backend::PlayFabError& f) {
            Log::Warning("Failed to unlink CustomID: " + f.ErrorMessage);
            if (self) self->CompleteAuthSuccess(message);
        });
}

// The common end of a login and of each registration path. The loading screen comes down here and
// not in HandleAuthSuccess, so it also covers the wait for the unlink.
void LoginManager::CompleteAuthSuccess(const std::string& message) {
    LoadingScreen(false);
    ShowError(message, kGreen);
    if (loginWindow) loginWindow->SetActive(false);
}

void LoginManager::HandleAuthError(const std::string& message) {
    LoadingScreen(false);
    // The open panel decides where the message goes, not the request that failed.
    if (forgotPasswordPanel && forgotPasswordPanel->activeSelf()) {
        ShowForgotPasswordError(message);
        return;
    }
    // A name or address someone else holds reads the same for both, so the window does not tell
    // which of the two is in use.
    const PlayFabAuthManager* auth = PlayFabAuthManager::Instance();
    // The event carries only text, so the code is read from the manager, which must have stored it
    // before raising the event.
    if (isRegistrationMode && auth && backend::IsNameTaken(auth->lastErrorCode)) {
        ShowError("Username or email is taken");
        return;
    }
    ShowError(message);
}

// The flag goes unused because success and failure look the same here and only the message
// differs. The form stays active behind the result until CloseForgotPasswordPanel hides both.
void LoginManager::HandlePasswordResetResult(bool, const std::string& message) {
    LoadingScreen(false);
    if (forgotPasswordResultPanel) forgotPasswordResultPanel->SetActive(true);
    if (forgotPasswordResultTxt) forgotPasswordResultTxt->SetText(message);
}
