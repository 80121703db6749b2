/*
 * Hides its object on start and passes a text and a close callback on to its widgets.
 */
#include "game/UI/MessageInBottleWindow.h"

#include "engine/core/GameObject.h"

void MessageInBottleWindow::Start() { gameObject()->SetActive(false); }

void MessageInBottleWindow::SetMessage(const std::string& message) {
    if (messageText) messageText->SetText(message);
}

void MessageInBottleWindow::SetCloseButtonCallback(std::function<void()> callback) {
    if (!closeButton) return;
    // Cleared before the check, so an empty callback simply removes the previous one.
    closeButton->onClick.RemoveAllListeners();
    if (callback) closeButton->onClick.AddListener(std::move(callback));
}
