// The bubble transition's canvas and its two bubbles.
#include "engine/core/Templates.h"
#include "engine/ui/UiBuilder.h"
#include "game/Prefabs/Prefabs.h"
#include "game/UI/BubbleTransition.h"

using namespace engine;

namespace {
// The null parent ties the bubble to no canvas here; `size` sets both sides, so the one sprite
// stays square.
GameObject* Bubble(const char* name, float size) {
    return UiNode::Child(nullptr, name).Size(size, size).Image("Art/UI/Icons/Bubble").go();
}
}  // namespace

namespace Prefabs {

void RegisterBubbles() {
    // Sort order 9999, against 2 for the results canvas, draws the transition over it. The lambdas
    // capture nothing, so they can outlive this call.
    Templates::Register("Prefabs/BubbleTransition",
                        [] { return UiNode::Canvas("BubbleTransition", 9999).Add<BubbleTransition>().go(); });
    Templates::Register("Prefabs/SmallBubble", [] { return Bubble("SmallBubble", 8); });
    Templates::Register("Prefabs/LargeBubble", [] { return Bubble("LargeBubble", 16); });
}

}  // namespace Prefabs
