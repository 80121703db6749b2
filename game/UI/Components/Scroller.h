#pragma once
// Scrolling textures on raw images: Scroller slides endlessly; ScrollerWithId also remembers its
// offset under an id (ScrollerPositionManager) and starts from the remembered one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class Scroller : public engine::Component {
public:
    engine::Ref<engine::RawImage> _img;
    float _x = 0, _y = 0;  // texture sizes per second
    void Update() override;
};

class ScrollerWithId : public engine::Component {
public:
    engine::Ref<engine::RawImage> _img;
    float _x = 0, _y = 0;
    std::string scrollerId;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
