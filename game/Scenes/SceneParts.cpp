/*
 * Makes what the scenes have in common and records each object in the caller's `Scene`, whose
 * pointers stay null until the matching call has run. `Begin` comes first, because it returns the
 * `Scene` that `Managers` and `Canvas` then fill in.
 */
#include "game/Scenes/SceneParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

namespace SceneParts {

void DeclareSortingLayers() {
    // Built from the header's array, so a layer added there needs no change here.
    SortingLayers::SetOrder({std::begin(kSortingLayers), std::end(kSortingLayers)});
}

Scene Begin(Color background) {
    DeclareSortingLayers();
    UiTheme::DefineTextStyles();
    Scene scene;
    scene.camera = GameObject::Create("Main Camera");
    scene.camera->SetTag("MainCamera");
    scene.camera->transform()->SetPosition(Vector3(0, 0, -10));
    auto* cam = scene.camera->AddComponent<Camera>();
    cam->SetOrthographicSize(Utility::GetCameraOrthoSize());
    cam->SetBackgroundColor(background);
    return scene;
}

GameObject* Managers(Scene& scene, const std::string& name) {
    scene.managers = GameObject::Create(name);
    return scene.managers;
}

UiNode Canvas(Scene& scene, const std::string& name) {
    scene.canvas = UiNode::Canvas(name, 0);
    return scene.canvas;
}

}  // namespace SceneParts
