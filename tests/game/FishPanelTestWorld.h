#pragma once
// The tank scene with the fish panel: fish held still for taps, the camera, and the message
// window the panel's refusals and explanations show.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Ui.h"
#include "game/Fish/FishInfoHandler.h"
#include "game/Fish/Move.h"
#include "tests/game/TankTestWorld.h"

namespace tanktest {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class FishPanelFixture : public TankFixture {
protected:
    FishInfoHandler& Panel() { return *FishInfoHandler::Instance(); }

    // The fish held still at `at`, so a tap finds it.
    GameObject* Still(const std::string& uid, Vector3 at) {
        GameObject* fish = FishObject(uid);
        fish->GetComponent<Move>()->SetEnabled(false);
        fish->transform()->SetPosition(at);
        Step();
        return fish;
    }
    void TapFish(GameObject* fish) { Tap(fish); }
    // Far from the pane, the sell button, the price rows and the fish.
    void TapOutside() { TapAt({100, 500}); }
    engine::Camera& Cam() { return *engine::Camera::main(); }
    int Base(const std::string& species) { return Config::FishAttributesDict().find(species)->second.basePrice; }
};

}  // namespace tanktest
