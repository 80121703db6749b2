/*
 * Marks the selected tab by resetting every tab image found and then giving one the selected
 * sprite. The reset has to come first, or it would overwrite the selection.
 */
#include "game/UI/Components/TabManager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAssets.h"

using namespace engine;

void TabManager::SetDefaultTab() { SetActiveTab(defaultTab.Get()); }

void TabManager::SetActiveTab(Image* tab) {
    auto mid = SpriteAssets::Load("Art/UI/Sliced/PanelBlueMid");
    for (Image* image : gameObject()->GetComponentsInChildren<Image>(false))
        if (image->gameObject()->name().find("Tab") != std::string::npos) image->SetSprite(mid);
    // With no tab given, the bar is left with none selected.
    if (!tab) return;
    std::string lower = tab->gameObject()->name();
    // Lower-cased so "Unique" matches too; tolower needs the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    tab->SetSprite(SpriteAssets::Load(lower.find("unique") != std::string::npos ? "Art/UI/Sliced/PanelGold"
                                                                                 : "Art/UI/Sliced/PanelBlue"));
}
