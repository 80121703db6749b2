// Two-look decorations: a tap switches the look, plays its sound and keeps the look with the
// placed decoration's record.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Save/Player.h"
#include "game/Decorations/AmbientDecorations.h"
#include "game/Decorations/DecInfo.h"
#include "game/Sound/UISoundManager.h"
#include "game/Tanks/TankManager.h"
#include "game/Utils/Helpers/Utility.h"

void InteractableDecoration::Start() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    sprites = engine::SpriteAssets::LoadAll("Art/Decorations/" + gameObject()->name());
    // The two looks stand still; a flip-book would walk through them.
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
    decInfo = GetComponent<DecInfo>();
    const DecInfo* info = decInfo.Get();
    if (!info || info->GetUID().empty()) {
        active = false;
        ShowLook();
        return;
    }
    LoadState();
}

void InteractableDecoration::LoadState() {
    active = false;
    if (const Player* player = Player::Instance(); player && decInfo)
        if (const Config::PlacedDecData* dec = player->PlacedDecs.get(decInfo->GetUID()); dec && dec->IsActive)
            active = *dec->IsActive;
    ShowLook();
}

void InteractableDecoration::ShowLook() {
    engine::SpriteRenderer* r = spriteRenderer.Get();
    const size_t index = active ? 1 : 0;
    // A sheet without its second look keeps the first.
    if (r && index < sprites.size()) r->SetSprite(sprites[index]);
}

void InteractableDecoration::OnPointerDown(engine::PointerEventData&) {}

void InteractableDecoration::OnPointerUp(engine::PointerEventData&) {
    active = !active;
    ShowLook();
    const std::string base = Utility::ProcessPascalCase(gameObject()->name(), false);
    UISoundManager::Play("Decorations/" + base + "/" + (active ? "active" : "inactive"), 1, 1);
    SaveState();
    // A friend's lighthouse says nothing about this player's clues.
    if (TankManager* tanks = TankManager::Existing(); tanks && !tanks->IsVisitingFriend()) tanks->CheckClues();
}

void InteractableDecoration::SaveState() {
    // Only the look is written: the record's place stays as the player put it, whatever the
    // camera is doing at the moment of the tap.
    const DecInfo* info = decInfo.Get();
    Player* player = Player::Instance();
    if (!info || info->GetUID().empty() || !player) return;
    if (Config::PlacedDecData* dec = player->PlacedDecs.get(info->GetUID())) dec->IsActive = active;
}
