// The settings window: the two volumes, the account buttons and the delete-save button.
#include "engine/ui/UiBuilder.h"
#include "game/Backend/LoginManager.h"
#include "game/Prefabs/Composites.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Sound/VolumeController.h"
#include "game/UI/SettingsManager.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace Prefabs {

// The root stays active and carries both managers; only the panel below it is hidden, and the
// login window hangs beside that panel, not inside it.
GameObject* BuildSettingsWindow(GameObject* parent) {
    DefineTextStyles();
    UiNode root = UiNode(parent).Child("SettingsManager").Fill();
    auto* m = root.go()->AddComponent<SettingsManager>();
    UiNode p = root.Child("SettingsPanel").Size(150, 124).Image(kPanel).Taps().Bind(m->settingsPanel);
    p.Child("Title").Pos(0, 50).Size(120, 14).Text("SETTINGS", "Heading");
    using Type = VolumeController::VolumeType;
    // The first tuple fixes the element type for both rows, and its std::string is what lets `name
    // + "Icon"` concatenate. The name also picks the icon's file, so changing the text "Music"
    // changes the sprite path too.
    for (auto [name, y, type] : {std::tuple{std::string("Music"), 28, Type::Music}, {"Sound", 12, Type::SFX}}) {
        p.Child(name + "Icon").Pos(-56, y).Size(10, 10).Image("Art/UI/Icons/" + name);
        p.Child(name + "Label").Pos(-31, y).Size(28, 10).Text(name, "LargeLeft");
        UiNode s = p.Child(name + "Slider").Pos(24, y).Size(76, 6).Slider(kBarTrack, kBarFillGreen, kPearl, {10, 4});
        s.Add<VolumeController>([&](VolumeController& v) { v.volumeSlider = s.Get<Slider>(), v.volumeType = type; });
    }
    // No click handler is passed here, so a press does nothing until a listener is added through
    // the bound field.
    auto button = [&](const char* name, float y, const char* sprite, const char* label) {
        return p.Child(name).Pos(0, y).Size(90, 16).Image(sprite).Button().Label(label, "Button");
    };
    // Login and Sign Out lie exactly on top of each other, and neither is hidden here.
    button("BtnLogin", -8, kBtnBlue, "Login").Bind(m->loginBtn);
    button("BtnSignOut", -8, kBtnGrey, "Sign Out").Bind(m->signOutBtn);
    button("BtnDeleteSave", -30, kBtnRed, "DELETE SAVE").Bind(m->deleteSaveBtn);
    CloseButton(p, 14, 10).Pos(68, 55).Bind(m->closeBtn);
    // The login window starts with the scene, so it hears every login the account service reports.
    m->loginPanel = BuildLoginWindow(root.go(), *root.go()->AddComponent<LoginManager>());
    p.Active(false);
    return root.go();
}

}  // namespace Prefabs
