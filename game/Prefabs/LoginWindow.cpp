// The login window (hidden) inside the settings window: the two modes' buttons, the three fields,
// the message line and the action, and over them the forgot-password panel with its result.
#include "engine/ui/InputField.h"
#include "engine/ui/UiBuilder.h"
#include "game/Backend/LoginManager.h"
#include "game/Prefabs/Composites.h"
#include "game/Prefabs/Prefabs.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace Prefabs {

namespace {

// Shared by the login fields and the recovery mail field, so an address that fits in one also fits
// in the other.
constexpr int kFieldLimit = 64;

// Makes one dark input box in the middle column of `panel` and hands its component back through
// `bound`. The login form's three fields come from here, 15 apart (20, 5, -10) and 12 high, which
// leaves gaps of 3 between them.
UiNode Field(const UiNode& panel, const std::string& name, float y, const std::string& placeholder,
             Ref<InputField>& bound, bool password = false) {
    UiNode f = panel.Child(name).Pos(0, y).Size(140, 12).Image(kPanelDark).InputField(placeholder, "Body", kFieldLimit);
    f.Bind(bound);
    // Written through `bound`, so it has to come after the Bind above has pointed the reference at
    // the new field.
    if (password) bound->contentType = InputField::ContentType::Password;
    return f;
}

}  // namespace

// Builds the whole tree and fills `m`'s references along the way. No click handlers are attached
// here: the buttons are only bound. The returned root is the same object as `m.loginWindow`.
GameObject* BuildLoginWindow(GameObject* parent, LoginManager& m) {
    // The texts below name their styles by string ("Heading", "Body", "Title"), so the styles are
    // defined before the first text is made.
    DefineTextStyles();
    UiWindow w = UiNode::Window(UiNode(parent), "LoginPanel", {172, 136}, kPanel, kWindowDim, "LoginWindowPanel");
    w.panel.Taps();
    m.loginWindow = w.root.go();
    UiNode p = w.panel;
    p.Child("Title").Pos(0, 54).Size(120, 14).Text("Login", "Heading").Bind(m.titleText);
    p.Child("BtnRegister")
        .Pos(-37, 37)
        .Size(66, 13)
        .Image(kBtnBlue)
        .Button()
        .Label("Register", "Button")
        .Bind(m.registerBtn);
    p.Child("BtnLoginMode").Pos(37, 37).Size(66, 13).Image(kBtnBlue).Button().Label("Login", "Button").Bind(m.loginBtn);
    Field(p, "EmailInput", 20, "Email", m.emailInput);
    Field(p, "UsernameInput", 5, "Username or email", m.usernameInput);
    Field(p, "PasswordInput", -10, "Password", m.passwordInput, true);
    p.Child("ErrorMessage").Pos(0, -25).Size(160, 12).Text("", "Body").Bind(m.errorMessageTxt);
    p.Child("BtnConfirm")
        .Pos(28, -47)
        .Size(56, 15)
        .Image(kBtnGreen)
        .Button()
        .Label("CONFIRM", "Button")
        .Bind(m.confirmBtn);
    p.Child("BtnForgotPassword")
        .Pos(-40, -47)
        .Size(66, 13)
        .Image(kBtnGrey)
        .Button()
        .Label("Forgot password?", "Body")
        .Bind(m.resetPasswordBtn);
    CloseButton(p, 14, 10).Pos(78, 60).Bind(m.closeBtn);

    // Parented to the login panel, not to the window's root, and made after the login widgets so
    // that it lies over them. Being inside the login window, it disappears whenever that window is
    // hidden.
    UiWindow f = UiNode::Window(p, "ForgotPasswordPanel", {150, 92}, kPanel, kWindowDim, "ForgotPanel");
    f.panel.Taps();
    m.forgotPasswordPanel = f.root.go();
    f.panel.Child("Title").Pos(0, 33).Size(130, 12).Text("Reset password", "Title");
    f.panel.Child("Hint").Pos(0, 18).Size(136, 10).Text("We will mail you a recovery token.", "Body");
    UiNode mail = f.panel.Child("ForgotEmailInput")
                      .Pos(0, 4)
                      .Size(130, 12)
                      .Image(kPanelDark)
                      .InputField("Email", "Body", kFieldLimit);
    mail.Bind(m.forgotPasswordEmailInput);
    f.panel.Child("ForgotErrorMessage")
        .Pos(0, -11)
        .Size(140, 10)
        .Text("", "Body")
        .Bind(m.forgotPasswordErrorMessageTxt);
    f.panel.Child("BtnReset")
        .Pos(0, -30)
        .Size(56, 15)
        .Image(kBtnGreen)
        .Button()
        .Label("RESET", "Button")
        .Bind(m.forgotPasswordResetBtn);
    CloseButton(f.panel, 13, 9).Pos(68, 39).Bind(m.forgotPasswordCloseBtn);

    // Fills the forgot-password panel and is made last in it, so while active it covers the mail
    // field, the reset button and the close button; OK is the button left on view.
    UiNode result = f.panel.Child("ForgotPasswordResultPanel").Fill().Image(kPanel).Taps();
    m.forgotPasswordResultPanel = result.go();
    result.Child("ResultText").Pos(0, 10).Size(136, 30).Text("", "Large").Bind(m.forgotPasswordResultTxt);
    result.Child("BtnOK")
        .Pos(0, -28)
        .Size(44, 15)
        .Image(kBtnGreen)
        .Button()
        .Label("OK", "Button")
        .Bind(m.forgotPasswordResultOKBtn);
    // Each level gets its own inactive flag. Activating the login window later therefore shows the
    // plain form with the forgot-password panel still closed, and activating that panel shows its
    // mail form before any result.
    result.Active(false);
    f.root.Active(false);
    w.root.Active(false);
    return w.root.go();
}

}  // namespace Prefabs
