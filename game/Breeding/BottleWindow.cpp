/*
 * Puts a riddle on a paper that grows over a dimmed scene, and tells the caller when it has gone.
 * Open reuses or builds the window and passes on to Show, which shrinks the paper to nothing and
 * starts the ShowSequence coroutine; that picks the text, runs the opening tween and arms the
 * close button. Closing shrinks the paper, hides the objects, saves the player and then runs the
 * stored callback. open_ and closing_ guard this cycle.
 */
#include "game/Breeding/BottleWindow.h"

#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiBuilder.h"
#include "game/Breeding/ClueManager.h"
#include "game/Core/Save/Player.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/MessageInBottleWindow.h"
#include "game/UI/UiWindows.h"

// If no window is found and none can be built, the callback runs at once, so a caller waiting on
// it still goes on.
BottleWindow* BottleWindow::Open(std::function<void()> onClosed) {
    BottleWindow* bottle = engine::FindObjectOfType<BottleWindow>(true);
    if (!bottle) {
        engine::UiNode canvas = engine::UiNode::Canvas("BottleCanvas", 20);
        if (engine::GameObject* built = Prefabs::BuildBottleWindow(canvas.go())) bottle = built->GetComponent<BottleWindow>();
    }
    if (!bottle) {
        if (onClosed) onClosed();
        return nullptr;
    }
    bottle->Show(std::move(onClosed));
    return bottle;
}

void BottleWindow::Awake() {
    engine::Ref<BottleWindow> self(this);
    UiWindows::Register(this, [self] { return self && self->open_; });
}

void BottleWindow::Show(std::function<void()> onClosed) {
    if (open_) {
        // Already up: the later caller is told when it goes.
        auto first = std::move(onClosed_);
        // Each further call wraps the chain so far, so the callbacks run in the order the calls
        // came.
        onClosed_ = [first, onClosed] {
            if (first) first();
            if (onClosed) onClosed();
        };
        return;
    }
    open_ = true;
    closing_ = false;
    onClosed_ = std::move(onClosed);
    // Nothing shows until the paper rises in.
    if (MessageInBottleWindow* w = window.Get()) w->transform()->SetLocalScale(engine::Vector3(0, 0, 0));
    gameObject()->SetActive(true);
    StartCoroutine(ShowSequence());
}

engine::Coroutine BottleWindow::ShowSequence() {
    co_await engine::WaitForSeconds(showDelay);
    MessageInBottleWindow* w = window.Get();
    if (!w) co_return;
    w->gameObject()->SetActive(true);
    w->transform()->SetLocalScale(engine::Vector3(0, 0, 0));
    std::mt19937 rng(static_cast<uint32_t>(engine::Random::Range(0, 1 << 30)));
    Player* player = Player::Instance();
    // Without a player there is nothing to pick a riddle by, so the text for all found is used.
    message_ = player ? ClueManager::PickBottleMessage(*player, rng) : ClueManager::kAllDiscovered;
    w->SetMessage(message_);
    if (engine::Image* fader = blueFader.Get()) {
        fader->gameObject()->SetActive(true);
        engine::Color c = fader->color();
        // The fader starts clear, so the fade joined to the scale tween has its full way to go.
        c.a = 0;
        fader->SetColor(c);
    }
    tween_ = engine::Tweens::NewSequence();
    tween_.Append(engine::Tweens::Scale(w->transform(), engine::Vector3(1, 1, 1), 0.5f).SetEase(engine::Ease::OutBack));
    if (engine::Image* fader = blueFader.Get()) tween_.Join(engine::Tweens::Fade(fader, 0.98f, 0.5f));
    UISoundManager::Play("Blue Energy Rise");
    engine::Ref<BottleWindow> self(this);
    w->SetCloseButtonCallback([self] {
        if (!self) return;
        self->CloseMessageInBottleWindow();
        UISoundManager::Play("click1");
    });
}

void BottleWindow::CloseMessageInBottleWindow() {
    if (!open_ || closing_) return;
    closing_ = true;
    // An opening tween that is still running would pull the same scale against the closing one.
    tween_.Kill();
    MessageInBottleWindow* w = window.Get();
    if (w) w->SetCloseButtonCallback({});
    engine::Ref<BottleWindow> self(this);
    auto finish = [self] {
        if (!self) return;
        if (MessageInBottleWindow* mw = self->window.Get()) {
            mw->gameObject()->SetActive(false);
            mw->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
        }
        if (engine::Image* fader = self->blueFader.Get()) fader->gameObject()->SetActive(false);
        self->open_ = false;
        self->closing_ = false;
        if (Player* player = Player::Instance()) player->SavePlayerAsync();
        // The callback is moved out after both flags are reset, so it may open the window again
        // without its new callback being wiped here.
        auto done = std::move(self->onClosed_);
        self->onClosed_ = nullptr;
        if (done) done();
    };
    // With no paper there is nothing to animate, and the closing work is done at once.
    if (!w) return finish();
    tween_ = engine::Tweens::NewSequence();
    tween_.Append(engine::Tweens::Scale(w->transform(), engine::Vector3(0, 0, 0), 0.3f).SetEase(engine::Ease::InBack));
    if (engine::Image* fader = blueFader.Get()) tween_.Join(engine::Tweens::Fade(fader, 0.0f, 0.3f));
    tween_.OnComplete(finish);
}
