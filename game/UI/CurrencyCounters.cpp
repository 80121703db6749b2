/*
 * Writes a counter's text on the player bar and, when given a flash colour, plays a short tween on
 * it. Without one it returns right after the text, leaving a running flash alone.
 */
#include "game/UI/CurrencyCounters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Ui.h"
#include "game/UI/PlayerBar.h"

using namespace engine;

namespace CurrencyCounters {

void Write(const std::string& counter, const std::string& text, std::optional<Color> flash,
           std::optional<Color> end) {
    PlayerBar* bar = PlayerBar::Instance();
    if (!bar) return;
    // Any name other than "pearls" writes to the coins.
    GameObject* go = (counter == "pearls" ? bar->txtPearls : bar->txtCoins).Get();
    Text* label = go ? go->GetComponent<Text>() : nullptr;
    if (!label) return;
    Transform* t = go->transform();
    label->SetText(text);
    if (!flash) return;

    // A flash still running would leave the counter scaled up: it ends first.
    Tweens::Kill(label->gameObject());
    t->SetLocalScale(Vector3(1, 1, 1));
    const Color endColor = end.value_or(label->color());
    // Colour and growth start together; both return from 0.4 seconds, the scale ending at 0.55 and
    // the colour at 0.7.
    Sequence seq = Tweens::NewSequence();
    seq.Insert(0, Tweens::ColorTo(label, *flash, 0.3f));
    seq.Insert(0, Tweens::Scale(t, 1.2f, 0.15f));
    seq.Insert(0.4f, Tweens::Scale(t, 1.0f, 0.15f));
    seq.Insert(0.4f, Tweens::ColorTo(label, endColor, 0.3f));
    seq.SetTarget(Tweens::TargetOf(label));
}

}  // namespace CurrencyCounters
