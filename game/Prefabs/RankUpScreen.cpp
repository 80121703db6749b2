// The rank-up celebration's screen: a dim over everything, the caption, the rank badge "RankImg"
// and the burst "RankUpBurstVFX" behind it. `RankUpManager` animates it and removes it.
#include "engine/core/Templates.h"
#include "engine/ui/UiBuilder.h"
#include "game/Core/ProgressionServices.h"
#include "game/Prefabs/Prefabs.h"
#include "game/UI/UiTheme.h"

using namespace engine;

namespace Prefabs {

void RegisterRankUpScreen() {
    Templates::Register(kRankUpScreen, [] {
        UiTheme::DefineTextStyles();
        UiNode canvas = UiNode::Canvas("RankUpScreen", 900);
        auto* parts = canvas.go()->AddComponent<RankUpScreenParts>();
        canvas.Child("Dim").Fill().Image().Color(UiTheme::kWindowDim).Taps();
        canvas.Child("Caption").Pos(0, 52).Size(200, 14).Text("RANK UP!", "Heading");
        canvas.Child("RankUpBurstVFX").Size(128, 128).Image("Art/Scene/RankBurst").Bind(parts->burst);
        // Badges are 16 pixels; drawn four times their size.
        canvas.Child("RankImg").Size(64, 64).Image("Art/RankBadges/Rank1").Bind(parts->badge);
        return canvas.go();
    });
}

}  // namespace Prefabs
