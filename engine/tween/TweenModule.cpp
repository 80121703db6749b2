/*
 * Ties the shared tween manager to an engine's frame and shutdown hooks.
 */
#include "engine/tween/TweenModule.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

void InstallTweens(Engine& engine) {
    // The manager is shared by the whole process, so leftover tweens are dropped first.
    TweenManager::Default().Clear();
    engine.AddHook(FramePhase::AfterUpdate,
                   [] { TweenManager::Default().Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
    engine.AddHook(FramePhase::Shutdown, [] { TweenManager::Default().Clear(); });
}

}  // namespace engine
