/*
 * Holds one process-wide service pointer without owning it; setting another replaces it.
 */
#include "game/Backend/PlayFabService.h"

namespace {
PlayFabService* gCurrent = nullptr;
}

PlayFabService* PlayFabService::Current() { return gCurrent; }
void PlayFabService::SetCurrent(PlayFabService* service) { gCurrent = service; }
