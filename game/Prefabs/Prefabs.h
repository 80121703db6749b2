#pragma once
// The one registry of the game's templates. Each screen's tree lives in its own file in
// game/Prefabs with its own registration; RegisterAll calls them all (again: replaces them).
namespace Prefabs {
void RegisterAll();
}  // namespace Prefabs
