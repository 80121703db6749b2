#pragma once
// MessageInBottleWindow: a passive window with a message text and a close button; it hides its
// own object when it starts (its screen shows it when there is a message).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Ui.h"

class MessageInBottleWindow : public engine::Component {
public:
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Image> bottleImage;
    engine::Ref<engine::Image> paperImage;

    void Start() override;
    void SetMessage(const std::string& message);
    // Replaces the close button's code-added handlers (the scene's own stay) with `callback`.
    void SetCloseButtonCallback(std::function<void()> callback);
};
