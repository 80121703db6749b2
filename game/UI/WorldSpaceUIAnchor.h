#pragma once
// WorldSpaceUIAnchor: keeps a world-space interface background on the bottom edge of the camera's
// view, whatever the window size.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class WorldSpaceUIAnchor : public engine::Component {
public:
    engine::Ref<engine::GameObject> background;  // carries a RectTransform
    float offset = 40;  // how far the background sinks below the view's bottom edge
    int lastWidth = 0, lastHeight = 0;

    void Start() override;
    void Update() override;
    void UpdatePosition();
};
