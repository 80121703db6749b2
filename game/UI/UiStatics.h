#pragma once
// The interface's process-wide state (the player it shows, its hook slots, the shake cool-down,
// the open-window questions) ends with the engine, as the rest of the game's does (GameStatics).
class UiStatics {
public:
    UiStatics() = delete;
    // Registers Reset with the engine's end; calling it again changes nothing.
    static void Install();
    static void Reset();
};
