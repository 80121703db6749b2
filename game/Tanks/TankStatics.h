#pragma once
// The tank's process-wide hook slots (the tank manager's, the navigation bar's, the fish panel's
// and the friend-feeding call) end with the engine, like the game's other statics.

class TankStatics {
public:
    TankStatics() = delete;
    // Registers Reset with the engine's end; calling it again changes nothing.
    static void Install();
    static void Reset();
};
