/*
 * Shows one hint panel at a time over a shared dimmer. SetupHintButtons gives each OK button a
 * plain closing listener, and ShowHint rebuilds that button's listeners when the caller passes an
 * action. Either way OK ends in HideHint, which records the key and turns panel and dimmer off.
 */
#include "game/UI/HintManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Ui.h"
#include "game/UI/UiPlayer.h"

using namespace engine;

Ref<HintManager> HintManager::instance_;

void HintManager::Awake() {
    if (!ClaimSingleton(instance_, this)) return;
    DontDestroyOnLoad(gameObject());
}

void HintManager::SetupHintButtons() {
    // Runs once, as a second pass would add a second closing listener to each OK button.
    if (setUp_) return;
    setUp_ = true;
    Ref<HintManager> self(this);
    for (const Panel& panel : panels) {
        if (!panel.hint) continue;
        Button* button = panel.ok.Get();
        if (!button) {
            Log::Warning("Hint '" + panel.hint->name() + "' does not have an OK button");
            continue;
        }
        Ref<GameObject> ref = panel.hint;
        button->onClick.AddListener([self, ref] {
            if (self && ref) self->HideHint(ref.Get());
        });
    }
}

bool HintManager::ShowHint(const std::string& hintKey, std::function<void()> additionalAction) {
    if (fader) fader->SetActive(true);

    bool found = false;
    Ref<HintManager> self(this);
    for (const Panel& panel : panels) {
        GameObject* hint = panel.hint.Get();
        if (!hint) continue;
        const bool match = hint->name() == hintKey;
        hint->SetActive(match);
        if (!match) continue;
        found = true;
        if (!additionalAction) continue;
        Button* button = panel.ok.Get();
        if (!button) continue;
        // Drops the action of an earlier call along with the closing listener, which is why that
        // one is added again below.
        button->onClick.RemoveAllListeners();
        Ref<GameObject> ref = panel.hint;
        button->onClick.AddListener([self, ref] {
            if (self && ref) self->HideHint(ref.Get());
        });
        // Added after the closing listener, so an action that opens another hint does not have its
        // dimmer switched off by this panel's HideHint.
        button->onClick.AddListener(additionalAction);
    }
    if (!found) {
        Log::Warning("Hint with key '" + hintKey + "' not found in HintManager");
        // No panel is on now; a dimmer left on would block the screen with nothing to close it.
        if (fader) fader->SetActive(false);
    }
    return found;
}

bool HintManager::ShowHintIfFirstTime(const std::string& hintKey, std::function<void()> additionalAction) {
    if (!UiPlayer::IsFirstTime(hintKey)) return false;
    return ShowHint(hintKey, std::move(additionalAction));
}

void HintManager::HideHint(GameObject* hintObject) {
    if (!hintObject) return;
    const std::string key = hintObject->name();
    // rfind at position 0 is a prefix test: "FirstTimeMine2" gets recorded, "FinalHint" is only
    // closed.
    if (UiPlayer::Current() && key.rfind("FirstTime", 0) == 0) {
        UiPlayer::MarkActionCompleted(key);
        Log::Info("Marked hint '" + key + "' as completed");
    }
    hintObject->SetActive(false);
    if (fader) fader->SetActive(false);
}
