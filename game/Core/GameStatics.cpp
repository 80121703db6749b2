/*
 * Registers Reset under the name "game" to run at the engine's end; Reset starts with the save
 * system, so a save in flight ends before the rest is emptied.
 */
#include "game/Core/GameStatics.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Backend/GameBackend.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Save/SaveSystem.h"

void GameStatics::Install() { engine::Engine::OnEngineEnd("game", &GameStatics::Reset); }

void GameStatics::Reset() {
    SaveSystem::ResetForTests();
    AssetManager::ResetForTests();
    engine::Input::Reset();
    GameBackend::SetClient(nullptr);
    PlayFabAuthManager::hooks = {};
}
