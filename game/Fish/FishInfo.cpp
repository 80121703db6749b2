/*
 * Turns the release of a tap on a fish into a call to open the fish panel. The panel is reached
 * through hooks in one shared slot, so each hook is tested before use and a tap without them does
 * nothing.
 */
#include "game/Fish/FishInfo.h"

#include "engine/core/EngineStatic.h"
#include "engine/core/Time.h"
#include "game/Tanks/TankManager.h"
#include "game/UI/HideUIBehaviour.h"
#include "game/Utils/Helpers/Utility.h"

FishInfo::PanelHooks& FishInfo::panel() {
    static engine::EngineStatic<PanelHooks> slot;
    return *slot;
}

void FishInfo::Initialize(const std::string& uid_, const std::string& name, const std::string& type, int tank) {
    uid = uid_;
    fishName = name;
    fishType = type;
    tankNumber = tank;
}

void FishInfo::OnPointerDown(engine::PointerEventData&) {}

void FishInfo::OnPointerUp(engine::PointerEventData&) {
    if (HideUIBehaviour* hide = HideUIBehaviour::Instance(); hide && !hide->IsUIVisible()) return;
    if (TankManager* tanks = TankManager::Existing(); tanks && tanks->IsVisitingFriend()) return;
    const PanelHooks& p = panel();
    if (!p.openFishInfo) return;
    if (p.infoPaneOpen && p.infoPaneOpen()) return;
    // With no clock hook the last close counts as a billion seconds ago, so the cooldown holds
    // nothing back.
    const float lastClose = p.lastCloseTime ? p.lastCloseTime() : -1e9f;
    if (engine::Time::time() - lastClose > CLOSE_COOLDOWN) {
        p.openFishInfo(uid);
        Utility::PlayFishSound(fishType);
    }
}
