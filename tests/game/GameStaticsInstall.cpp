// Every engine a test ends resets the game's statics, so tests run in any order in one process.
#include "game/Core/GameStatics.h"
#include "game/UI/UiStatics.h"

namespace {
struct Install {
    Install() {
        GameStatics::Install();
        UiStatics::Install();
    }
} install;
}  // namespace
