/*
 * Runs an endless coroutine, begun in Start, that swaps the sprite and pauses the animator, with
 * puffed_ telling other code the current state. The cycle opens with the 10 unpuffed seconds.
 */
#include "game/Fish/SpecialFishBehaviours/PufferfishBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"

void PufferfishBehaviour::Start() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    animator = GetComponent<engine::Animator>();
    if (spriteRenderer) originalSprite = spriteRenderer->sprite();
    pufferfishPuffed = engine::SpriteAssets::Load("Art/FishSpecial/PufferfishPuffed");
    StartCoroutine(ChangeSpriteRoutine());
}

engine::Coroutine PufferfishBehaviour::ChangeSpriteRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds(10);
        // The animator goes off before the swap, since a running one could overwrite the puffed
        // sprite. Both references are checked again after each wait.
        if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
        if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->SetSprite(pufferfishPuffed);
        puffed_ = true;
        co_await engine::WaitForSeconds(5);
        if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
        if (engine::SpriteRenderer* r = spriteRenderer.Get()) r->SetSprite(originalSprite);
        puffed_ = false;
    }
}
