#pragma once
// The jungle parrot's two looks, set by its template.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

class ParrotController : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> idleSprite;
    std::shared_ptr<engine::Sprite> squawkSprite;
};
