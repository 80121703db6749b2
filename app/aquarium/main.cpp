// The game executable. The engine's frame loop and the first scene replace this stub.
#include "engine/core/Log.h"

int main() {
    engine::Log::Info("aquarium: engine not yet built");
    return 0;
}
