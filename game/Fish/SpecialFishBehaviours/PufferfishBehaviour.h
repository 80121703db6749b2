#pragma once
// A pufferfish puffs up for 5 seconds every 15: its animation stops and the puffed picture shows.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Sprite;
class SpriteRenderer;
}  // namespace engine

class PufferfishBehaviour : public engine::Component {
public:
    void Start() override;
    engine::Coroutine ChangeSpriteRoutine();
    bool IsPuffed() const { return puffed_; }

    std::shared_ptr<engine::Sprite> pufferfishPuffed;
    std::shared_ptr<engine::Sprite> originalSprite;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Animator> animator;

private:
    bool puffed_ = false;
};
