#pragma once
// Plugs the tween manager into an engine's frame loop: stepped after Update (before timed
// sequences, so a sequence waiting for a tween resumes in the frame it ends), cleared at shutdown.

namespace engine {
class Engine;
void InstallTweens(Engine& engine);
}  // namespace engine
