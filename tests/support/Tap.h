#pragma once
// Taps as a player makes them: a press and a release one frame apart through the real input
// queue and pointer routing. `Tap` aims at an object: the middle of an interface element's rect,
// or a world object's position through the main camera.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

inline void TapAt(engine::TestHarness& harness, engine::Vector2 screen) {
    engine::Input::InjectDown(screen);
    harness.StepFrames(1);
    engine::Input::InjectUp(screen);
    harness.StepFrames(1);
}

// Where a tap on `go` lands, in screen pixels from the bottom-left.
inline engine::Vector2 ScreenPointOf(const engine::GameObject& go) {
    if (auto* rect = go.GetComponent<engine::RectTransform>()) return rect->worldRect().center();
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        ADD_FAILURE() << "no camera to aim at " << go.name();
        return {};
    }
    const engine::Vector3 s = camera->WorldToScreenPoint(go.transform()->position());
    return {s.x, s.y};
}

// Taps `go`, which must be there and shown (a player cannot tap what is not on screen).
inline void Tap(engine::TestHarness& harness, const engine::GameObject* go) {
    if (!go) {
        ADD_FAILURE() << "tapped nothing";
        return;
    }
    if (!go->activeInHierarchy()) {
        ADD_FAILURE() << "tapped " << go->name() << ", which is hidden";
        return;
    }
    TapAt(harness, ScreenPointOf(*go));
}
inline void Tap(engine::TestHarness& harness, const engine::Component* c) {
    if (!c) {
        ADD_FAILURE() << "tapped nothing";
        return;
    }
    Tap(harness, c->gameObject());
}

}  // namespace testsupport
