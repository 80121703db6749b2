#pragma once
// On each placed decoration: in decorator mode a press on it picks it up for moving (the shop's
// MoveDecoration), unless the press is on the interface, a window is open or a placement is
// already under way. Among decorations under one press, the one drawn on top is picked.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

class ShopBehaviour;

class DecorationBehaviour : public engine::Component {
public:
    void Start() override;
    void Update() override;
    void RestoreSortOrder();
    bool IsPointerOverButton(engine::Vector2 mousePosition) const;

    float holdTime = 0.5f;
    engine::Ref<ShopBehaviour> shopBehaviour;
    int originalSortOrder = 0;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
};
