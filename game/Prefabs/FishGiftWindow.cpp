// The gift window (hidden) on the tank's canvas: the gifted fish, who sent it, accept, decline
// and close.
#include "engine/ui/UiBuilder.h"
#include "game/Prefabs/Composites.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Social/FishGifts.h"
#include "game/UI/UiTheme.h"

using namespace engine;

namespace Prefabs {

// The component goes on the "FishGift" root before the window is built, so each Bind can write
// straight into its fields. The caller gets the component, not the window object.
FishGiftWindow* BuildFishGiftWindow(GameObject* canvas) {
    using namespace UiTheme;
    DefineTextStyles();
    UiNode root = UiNode(canvas).Child("FishGift").Fill();
    auto* w = root.go()->AddComponent<FishGiftWindow>();
    UiWindow window = UiNode::Window(root, "FishGiftMessage", {150, 100}, kPanel, kWindowDim, "Panel");
    w->fishGiftMessage = window.root.go();
    UiNode p = window.panel.Taps();
    p.Child("FishImg").Pos(0, 22).Size(32, 32).Image().Bind(w->fishImg);
    // Has to come after the Bind above, which fills fishImg. A picture that is not square then
    // keeps its shape inside the 32 x 32 box.
    w->fishImg->preserveAspect = true;
    p.Child("SenderNameText").Pos(0, 0).Size(136, 10).Text("", "Name").Plain().Bind(w->senderNameText);
    p.Child("MessageText").Pos(0, -14).Size(136, 16).Text("", "Body").Plain().Bind(w->messageText);
    // The three button callbacks each hold this Ref and test it before the call, so a click with
    // the Ref empty does nothing.
    Ref<FishGiftWindow> self(w);
    p.Child("BtnAccept")
        .Pos(-30, -37)
        .Size(50, 14)
        .Image(kBtnGreen)
        .Button([self] {
            if (self) self->BtnAcceptClicked();
        })
        .Label("ACCEPT", "Button")
        .Bind(w->acceptBtn);
    p.Child("BtnDecline")
        .Pos(30, -37)
        .Size(50, 14)
        .Image(kBtnRed)
        .Button([self] {
            if (self) self->BtnDeclineClicked();
        })
        .Label("DECLINE", "Button")
        .Bind(w->declineBtn);
    CloseButton(p, 13, 9,
                [self] {
                    if (self) self->CloseFishGiftMessage();
                })
        .Pos(70, 45)
        .Bind(w->closeBtn);
    // Hides only the message window; the root and the component on it stay active.
    window.root.Active(false);
    return w;
}

}  // namespace Prefabs
