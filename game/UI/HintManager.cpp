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
    SetupHintButtons();
}

void HintManager::Start() {
    if (Transform* f = transform()->Find("BgFader")) fader = f->gameObject();
}

GameObject* HintManager::HintsRoot() const {
    Transform* t = transform()->Find("Hints");
    return t ? t->gameObject() : nullptr;
}

void HintManager::SetupHintButtons() {
    if (setUp_) return;
    setUp_ = true;
    GameObject* hints = HintsRoot();
    if (!hints) return;
    Ref<HintManager> self(this);
    for (Transform* child : hints->transform()->children()) {
        GameObject* hint = child->gameObject();
        Transform* ok = child->Find("BtnOk");
        if (!ok) {
            Log::Warning("Hint '" + hint->name() + "' does not have a BtnOk child");
            continue;
        }
        auto* button = ok->gameObject()->GetComponent<Button>();
        if (!button) {
            Log::Warning("BtnOk in hint '" + hint->name() + "' does not have a Button component");
            continue;
        }
        Ref<GameObject> ref(hint);
        button->onClick.AddListener([self, ref] {
            if (self && ref) self->HideHint(ref.Get());
        });
    }
}

bool HintManager::ShowHint(const std::string& hintKey, std::function<void()> additionalAction) {
    if (!fader)
        if (Transform* f = transform()->Find("BgFader")) fader = f->gameObject();
    if (fader) fader->SetActive(true);

    bool found = false;
    if (GameObject* hints = HintsRoot()) {
        Ref<HintManager> self(this);
        for (Transform* child : hints->transform()->children()) {
            GameObject* hint = child->gameObject();
            const bool match = hint->name() == hintKey;
            hint->SetActive(match);
            if (!match) continue;
            found = true;
            if (!additionalAction) continue;
            Transform* ok = child->Find("BtnOk");
            auto* button = ok ? ok->gameObject()->GetComponent<Button>() : nullptr;
            if (!button) continue;
            button->onClick.RemoveAllListeners();
            Ref<GameObject> ref(hint);
            button->onClick.AddListener([self, ref] {
                if (self && ref) self->HideHint(ref.Get());
            });
            button->onClick.AddListener(additionalAction);
        }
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
    if (UiPlayer::Current() && key.rfind("FirstTime", 0) == 0) {
        UiPlayer::MarkActionCompleted(key);
        Log::Info("Marked hint '" + key + "' as completed");
    }
    hintObject->SetActive(false);
    if (fader) fader->SetActive(false);
}
