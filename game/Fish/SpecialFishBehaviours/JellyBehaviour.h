#pragma once
// A jellyfish pulses: it rises while its rising frame (a name with "1") shows and sinks during
// the others, refusing any step that would leave the swimming box.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class JellyBehaviour : public engine::Component {
public:
    void Start() override { InitializeComponents(); }
    void Update() override;

    void InitializeComponents();
    void AnimateJellyfish();
    bool IsInBounds(engine::Vector3 p) const;

    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    float verticalSpeed = 0.1f;
    float width = 0.16f;
    float bottomOffset = 0.32f;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::BoxCollider2D> cameraBounds;
    bool isInitialized = false;
};
