/*
 * Opens the audio device at once and leaves the rest to two engine hooks, one per frame and one at
 * shutdown.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

void InstallAudio(Engine& engine) {
    Audio::Open(engine.headless());
    engine.AddHook(FramePhase::EndOfFrame, [] { Audio::Update(Time::unscaledDeltaTime()); });
    engine.AddHook(FramePhase::Shutdown, [] { Audio::Close(); });
}

}  // namespace engine
