#pragma once
// On the floating decoration of a placement: a press on it starts a drag, the decoration follows
// the pointer at its own depth, and the release tells the shop where it was put down. While
// dragged, the placement's controls keep to the side away from it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class ShopBehaviour;

class DecoratorItemDrag : public engine::Component {
public:
    void Update() override;
    void StartDrag(float z);
    void EndDrag();
    engine::Vector3 GetWorldMousePosition() const;
    bool IsDragging() const { return isDragging; }

    engine::Vector3 offset;
    engine::Ref<ShopBehaviour> shop;
    bool isDragging = false;
    float randomZ = 0;
};
