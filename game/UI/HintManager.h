#pragma once
// HintManager: the one-time hint panels. Below its object: "BgFader" (the dimmer behind an open
// hint) and "Hints", one child per hint named by its key, each with a "BtnOk" button.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class HintManager : public engine::Component {
public:
    // The live one, else null.
    static HintManager* Instance() { return instance_.Get(); }

    engine::Ref<engine::GameObject> fader;

    void Awake() override;
    void Start() override;

    // Shows the panel named `hintKey` (every other panel goes off). With an action, OK closes the
    // panel and then runs it. False, with a warning, when there is no such panel.
    bool ShowHint(const std::string& hintKey, std::function<void()> additionalAction = {});
    // The usual call: only while the player has not closed that hint yet.
    bool ShowHintIfFirstTime(const std::string& hintKey, std::function<void()> additionalAction = {});
    // Closes a panel; a "FirstTime..." key is recorded as done.
    void HideHint(engine::GameObject* hintObject);
    void SetupHintButtons();

private:
    engine::GameObject* HintsRoot() const;
    bool setUp_ = false;
    static engine::Ref<HintManager> instance_;
};
