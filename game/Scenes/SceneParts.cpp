#include "game/Scenes/SceneParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "game/UI/UiTheme.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

namespace SceneParts {

void DeclareSortingLayers() {
    SortingLayers::SetOrder({std::begin(kSortingLayers), std::end(kSortingLayers)});
}

GameObject* MakeCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(Vector3(0, 0, -10));
    auto* cam = go->AddComponent<Camera>();
    // Each scene views as much of its world as the window's shape calls for.
    cam->SetOrthographicSize(Utility::GetCameraOrthoSize());
    cam->SetBackgroundColor(UiTheme::kSeaBlue);
    return go;
}

}  // namespace SceneParts
