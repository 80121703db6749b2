#pragma once
// The message in a bottle: a riddle of a secret rare fish the player has not found yet (or word
// that all are found) on a paper over the current scene. It rises in over a dimmer, and closing it
// saves the player. The catch results open it for a caught bottle.

#include <functional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}
class MessageInBottleWindow;

class BottleWindow : public engine::Component {
public:
    // Shows a riddle over the current scene (building the window there when it has none);
    // `onClosed` runs once the window has gone. Returns the window, or null without a scene.
    static BottleWindow* Open(std::function<void()> onClosed = {});

    void Awake() override;
    void Show(std::function<void()> onClosed);
    void CloseMessageInBottleWindow();
    bool IsOpen() const { return open_; }
    const std::string& Message() const { return message_; }

    // Set by the window's builder.
    engine::Ref<MessageInBottleWindow> window;
    engine::Ref<engine::Image> blueFader;

    float showDelay = 0.5f;

private:
    engine::Coroutine ShowSequence();
    bool open_ = false;
    bool closing_ = false;
    std::string message_;
    std::function<void()> onClosed_;
    engine::Sequence tween_;
};
