#pragma once
// The game's composites over engine::UiNode, in the looks of UiTheme: what several screens make
// the same way, made once.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UiBuilder.h"

namespace Prefabs {

// A square button `name` of the sprite "Art/UI/BtnsArrows/<base>" with "Art/UI/Icons/<icon>" centred
// on it ("Icon"), running `onClick` when tapped.
engine::UiNode IconButton(const engine::UiNode& parent, const std::string& name, const std::string& base,
                          const std::string& icon, float size, float iconSize, std::function<void()> onClick = {});

// A window's red close button with its cross.
engine::UiNode CloseButton(const engine::UiNode& parent, float size, float iconSize, std::function<void()> onClick = {},
                           const std::string& name = "BtnClose");

// A question with YES and NO under it, on the panel "MainPanel" over a dim layer that takes the
// taps: hidden until shown. The caller wires the buttons (and may add to the panel between the
// question and the buttons).
struct Confirmation {
    engine::UiNode root, panel;
    engine::Ref<engine::Text> question;
    engine::Ref<engine::Button> yes, no;
};
Confirmation BuildConfirmation(const engine::UiNode& parent, const std::string& name, engine::Vector2 panelSize,
                               const std::string& question);

}  // namespace Prefabs
