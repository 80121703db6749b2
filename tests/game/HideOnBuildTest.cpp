// Objects marked as authoring aids switch themselves off when created; unmarked ones stay.
#include "InterfaceTestSupport.h"
#include "game/Utils/Helpers/HideOnBuild.h"

using namespace engine;
using uitestgame::InterfaceFixture;

namespace {

class HideOnBuildTest : public InterfaceFixture {};

TEST_F(HideOnBuildTest, MarkedObjectsSwitchOffWhenCreated) {
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide);
        GameObject* go = GameObject::Create("Guide");
        // Added while inactive so the flag is set before the component wakes.
        go->SetActive(false);
        go->AddComponent<HideOnBuild>()->hideOnBuild = hide;
        go->SetActive(true);
        Step();
        EXPECT_EQ(go->activeSelf(), !hide);
        DestroyImmediate(go);
    }
}

}  // namespace
