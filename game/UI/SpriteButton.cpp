/*
 * Swaps a button's picture and lowers its contents for a moment after a click. Awake records the
 * sprites, the child rects and their resting positions, then listens to the button. OnButtonClick
 * enters the down state and starts a coroutine that ends in ResetButton. Enabling and disabling
 * the object also go through ResetButton, so the button does not stay pressed.
 */
#include "game/UI/SpriteButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAssets.h"

using namespace engine;

namespace {
// Walks the whole subtree, parents before children. An inactive child is skipped together with
// everything below it.
void Collect(Transform* t, std::vector<Ref<RectTransform>>& out) {
    for (Transform* c : t->children()) {
        if (!c->gameObject()->activeSelf()) continue;
        if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) out.emplace_back(rt);
        Collect(c, out);
    }
}
}  // namespace

void SpriteButton::Awake() {
    buttonImage = GetComponent<Image>();
    button = GetComponent<Button>();
    text = gameObject()->GetComponentInChildren<Text>();
    Collect(transform(), childElements);
    // Index i here belongs to childElements[i]; the two lists must keep the same length and order.
    for (auto& c : childElements) originalAnchoredPositions.push_back(c->anchoredPosition());
    SetupSprites();
    if (button) {
        Ref<SpriteButton> self(this);
        listener_ = button->onClick.AddListener([self] {
            if (self) self->OnButtonClick();
        });
    }
    awake_ = true;
}

void SpriteButton::SetupSprites() {
    if (!buttonImage || !buttonImage->sprite()) return;
    const std::string name = buttonImage->sprite()->name();
    // Fallback for a name or sheet that does not fit: both looks are the same picture, and a click
    // still lowers the children.
    upStateSprite = downStateSprite = buttonImage->sprite();
    // For example, "Blue_0" gives the base "Blue" and loads "Art/UI/BtnsArrows/Blue"; its first
    // sprite is the up look, its second the down look.
    if (name.size() >= 2 && name.compare(name.size() - 2, 2, "_0") == 0) {
        const std::string base = name.substr(0, name.size() - 2);
        auto sprites = SpriteAssets::LoadAll("Art/UI/BtnsArrows/" + base);
        if (sprites.size() >= 2) {
            upStateSprite = sprites[0];
            downStateSprite = sprites[1];
            return;
        }
        Log::Info("Failed to load sprites for " + base + ". Found " + std::to_string(sprites.size()) +
                  " sprites when 2 were expected.");
    } else {
        Log::Warning("Button sprite name " + name + " does not follow the expected format (ending with _0)");
    }
}

void SpriteButton::OnButtonClick() {
    // Clicks in the down state are ignored, so they do not extend it.
    if (!gameObject()->activeInHierarchy() || isInDownState) return;
    isInDownState = true;
    if (buttonImage) buttonImage->SetSprite(downStateSprite);
    for (size_t i = 0; i < childElements.size(); ++i)
        if (childElements[i]) {
            Vector2 p = childElements[i]->anchoredPosition();
            // Works from the recorded height, not the current one, so the offset cannot add up: a
            // child resting at y 5 goes to 3 with the default offset.
            childElements[i]->SetAnchoredPosition({p.x, originalAnchoredPositions[i].y - textOffset});
        }
    StopCoroutine(resetCoroutine_);
    resetCoroutine_ = StartCoroutine(ResetAfterDelay());
}

Coroutine SpriteButton::ResetAfterDelay() {
    co_await WaitForSeconds{downStateDuration};
    ResetButton();
}

void SpriteButton::ResetButton() {
    if (buttonImage) buttonImage->SetSprite(upStateSprite);
    resetCoroutine_ = {};
    isInDownState = false;
    for (size_t i = 0; i < childElements.size(); ++i)
        if (childElements[i]) childElements[i]->SetAnchoredPosition(originalAnchoredPositions[i]);
}

void SpriteButton::OnEnable() {
    // Before Awake finishes there are no recorded sprites or positions to go back to.
    if (awake_) ResetButton();
}

void SpriteButton::OnDisable() {
    if (isInDownState) {
        // Stops the pending reset first, because ResetButton only clears the handle.
        StopCoroutine(resetCoroutine_);
        ResetButton();
    }
}

void SpriteButton::OnDestroy() {
    // A listener_ of 0 means that Awake added none.
    if (button && listener_) button->onClick.RemoveListener(listener_);
}
