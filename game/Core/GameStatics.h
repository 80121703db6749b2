#pragma once
// The game's process-wide state (the save system, the asset cache, input, the hook slots the
// services fill, the current backend) is tied to the engine's life: Install registers one reset
// that runs when the last engine ends, so a new engine (the next test, a restarted run) never
// sees what the previous one left behind. The interface's own statics reset the same way (UiStatics).

class GameStatics {
public:
    GameStatics() = delete;
    // Registers Reset with the engine's end; calling it again changes nothing.
    static void Install();
    // Waits for a local save in flight, then empties every static of the game.
    static void Reset();
};
