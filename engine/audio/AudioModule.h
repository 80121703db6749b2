#pragma once
// Plugs the game's mixer into an engine: a silent device for headless engines (pumped by the real
// frame time at the end of each frame), the SDL audio device otherwise; closed at shutdown.

namespace engine {
class Engine;
void InstallAudio(Engine& engine);
}  // namespace engine
