#pragma once
// HintManager: the one-time hint panels over their dimmer, bound by their builder
// (Prefabs::BuildHints): each panel is named by its hint's key and has an OK button.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class HintManager : public engine::Component {
public:
    // The live one, else null.
    static HintManager* Instance() { return instance_.Get(); }

    struct Panel {
        engine::Ref<engine::GameObject> hint;  // named by its key
        engine::Ref<engine::Button> ok;
    };
    // Set by the builder, which then calls SetupHintButtons.
    engine::Ref<engine::GameObject> fader;  // the dimmer behind an open hint
    std::vector<Panel> panels;

    void Awake() override;

    // Shows the panel named `hintKey` (every other panel goes off). With an action, OK closes the
    // panel and then runs it. False, with a warning, when there is no such panel.
    bool ShowHint(const std::string& hintKey, std::function<void()> additionalAction = {});
    // The usual call: only while the player has not closed that hint yet.
    bool ShowHintIfFirstTime(const std::string& hintKey, std::function<void()> additionalAction = {});
    // Closes a panel; a "FirstTime..." key is recorded as done.
    void HideHint(engine::GameObject* hintObject);
    void SetupHintButtons();

private:
    bool setUp_ = false;
    static engine::Ref<HintManager> instance_;
};
