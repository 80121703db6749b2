/*
 * Moves the object straight up or down according to the name of the sprite on show, so whatever
 * changes the sprite also sets the direction. InitializeComponents gathers the renderer, the main
 * camera's box and the sprites, and Update does nothing unless all three were found.
 */
#include "game/Fish/SpecialFishBehaviours/JellyBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"

void JellyBehaviour::InitializeComponents() {
    if (engine::Camera* cam = engine::Camera::main()) cameraBounds = cam->GetComponent<engine::BoxCollider2D>();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    // Sprites assigned beforehand are kept; otherwise the object's name selects the folder.
    if (sprites.empty()) sprites = engine::SpriteAssets::LoadAll("Art/Fish/" + name());
    isInitialized = spriteRenderer && cameraBounds && !sprites.empty();
    if (!isInitialized)
        engine::Log::Error("Failed to initialize " + name() + ". Missing required components or sprites.");
}

void JellyBehaviour::Update() {
    if (isInitialized) AnimateJellyfish();
}

void JellyBehaviour::AnimateJellyfish() {
    engine::SpriteRenderer* r = spriteRenderer.Get();
    if (!r || !r->sprite()) return;
    const bool rising = r->sprite()->name().find('1') != std::string::npos;
    const engine::Vector3 dir(0, rising ? 1.0f : -1.0f, 0);
    const engine::Vector3 candidate = transform()->position() + dir * (verticalSpeed * engine::Time::deltaTime());
    // A refused step leaves the jellyfish where it is until a step is allowed again.
    if (IsInBounds(candidate)) transform()->SetPosition(candidate);
}

bool JellyBehaviour::IsInBounds(engine::Vector3 p) const {
    engine::BoxCollider2D* box = cameraBounds.Get();
    if (!box) return false;
    // The box is taken as centred on the origin. With H = 6 and the default sizes, y may run from
    // -3 + 0.08 + 0.32 = -2.6 to 2.92.
    const float W = box->size.x, H = box->size.y, h = 0.5f * width;
    return -W / 2 + h <= p.x && p.x <= W / 2 - h && -H / 2 + h + bottomOffset <= p.y && p.y <= H / 2 - h;
}
