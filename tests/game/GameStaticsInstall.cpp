// Every engine a test ends resets the game's statics, so tests run in any order in one process.
#include "game/Core/GameStatics.h"

namespace {
struct Install {
    Install() { GameStatics::Install(); }
} install;
}  // namespace
