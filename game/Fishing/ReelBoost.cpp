/*
 * Lends the bar higher speeds for a while by writing Acceleration and MaxVelocity into the shared
 * settings, and locks the button until a cooldown has run. Setup must come first, since Offer and
 * Run use the settings it stores. Run is one coroutine for both the boost and the cooldown, held
 * in routine_, so Running stays true through both. End can cut it at any point, and both endings
 * go through Rest.
 */
#include "game/Fishing/ReelBoost.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Fishing/ReelCommon.h"
#include "game/Fishing/ReelSettings.h"
#include "game/Sound/UISoundManager.h"

using namespace engine;

void ReelBoost::Setup(Component& host, ReelSettings& settings) {
    host_ = &host;
    settings_ = &settings;
    normalLook_ = SpriteAssets::Load("Art/UI/BtnsArrows/BtnBlue");
    const auto frames = SpriteAssets::LoadAll("Art/UI/BtnsArrows/BtnBlue");
    // A sheet with a single frame has no pressed look, so the normal one serves for both.
    pressedLook_ = frames.size() > 1 ? frames[1] : normalLook_;
    if (Button* b = button.Get()) {
        Ref<Component> self(&host);
        // The listener holds a Ref to the host and tests it, so a tap does nothing once the host
        // is gone.
        b->onClick.AddListener([this, self] {
            if (self) Boost();
        });
    }
}

void ReelBoost::Offer() {
    GameObject* r = root.Get();
    if (!settings_->BoostGripActive) {
        if (r) r->SetActive(false);
        return;
    }
    // Written at each offer, so a round that ended in mid-boost at 300 and 200 is followed by one
    // at 150 and 100.
    settings_->Acceleration = 150;
    settings_->MaxVelocity = 100;
    if (r) r->SetActive(true);
    if (GameObject* c = cooldown.Get()) c->SetActive(false);
    if (Image* i = icon.Get()) i->SetColor(Color::White());
    if (Button* b = button.Get()) b->SetInteractable(!routine_);
}

void ReelBoost::Boost() {
    if (routine_) host_->StopCoroutine(routine_);
    routine_ = host_->StartCoroutine(Run());
}

Coroutine ReelBoost::Run() {
    UISoundManager::Play("powerup");
    if (Image* i = icon.Get()) {
        i->transform()->SetLocalPosition(Vector3(0, -0.5f, 0));
        ReelCommon::SetAlpha(i, 0.3f);
    }
    if (Button* b = button.Get()) {
        if (Image* face = b->GetComponent<Image>()) face->SetSprite(pressedLook_);
        b->SetInteractable(false);
    }
    // Kept as locals of the coroutine, which live across the wait, to be put back after it.
    const float acceleration = settings_->Acceleration, maxVelocity = settings_->MaxVelocity;
    settings_->Acceleration = 300;
    settings_->MaxVelocity = 200;
    co_await WaitForSeconds{10};
    UISoundManager::Play("click2");
    settings_->Acceleration = acceleration;
    settings_->MaxVelocity = maxVelocity;
    if (Image* i = icon.Get()) i->transform()->SetLocalPosition(Vector3(0, 1.5f, 0));
    if (Button* b = button.Get())
        if (Image* face = b->GetComponent<Image>()) face->SetSprite(normalLook_);
    if (GameObject* c = cooldown.Get()) c->SetActive(true);
    if (Image* fill = cooldownFill.Get()) fill->SetFillAmount(0);
    const float start = Time::time();
    // The fill follows game time: 5 s in, it stands at 0.25.
    for (float e = 0; e < 20; e = Time::time() - start) {
        if (Image* fill = cooldownFill.Get()) fill->SetFillAmount(e / 20);
        co_await NextFrame{};
    }
    // Cleared before Rest, so Running is already false when the button can be tapped again.
    routine_ = {};
    Rest();
}

void ReelBoost::End() {
    if (routine_) host_->StopCoroutine(routine_);
    routine_ = {};
    Rest();
    if (GameObject* r = root.Get()) r->SetActive(false);
}

// The button as it rests: enabled, its normal look, the icon up and opaque, no cooldown.
void ReelBoost::Rest() {
    if (Button* b = button.Get()) {
        b->SetInteractable(true);
        if (Image* face = b->GetComponent<Image>(); face && normalLook_) face->SetSprite(normalLook_);
    }
    if (Image* i = icon.Get()) {
        i->transform()->SetLocalPosition(Vector3(0, 1.5f, 0));
        ReelCommon::SetAlpha(i, 1);
    }
    if (GameObject* c = cooldown.Get()) c->SetActive(false);
}
