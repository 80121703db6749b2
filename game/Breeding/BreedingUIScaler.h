#pragma once
// Shrinks the breeding interface it sits on for narrow screens, so it keeps inside the view.

#include "engine/core/Component.h"

class BreedingUIScaler : public engine::Component {
public:
    void Start() override;
    // The scale for a screen of this width / height: 0.7 up to 1.1, 0.8 up to 1.433, else 1.
    static float ScaleFor(float aspect);
};
