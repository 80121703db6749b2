/*
 * Builds placed decorations as game objects and keeps the player's records in step with them.
 * PlaceDecoration runs the steps in order: components, sprites, collider, renderer, animator,
 * configured behaviours, then the record. The same path serves a saved decoration being loaded, a
 * new one and one being moved; the flags choose how its id, sort order and opacity are found. A
 * move makes a new object and destroys the old one last, because the old one still holds the id.
 */
#include "game/Decorations/ShopBehaviour.h"

#include <stdexcept>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Save/Player.h"
#include "game/Decorations/DecInfo.h"
#include "game/Decorations/DecorationBehaviour.h"
#include "game/Tanks/TankManager.h"
#include "game/Utils/Helpers/Utility.h"

// The table is keyed by the name without its last part, so variants of one kind share an entry. A
// name that is not in the table is not a shadow.
bool ShopBehaviour::IsShadow(const std::string& decName) {
    const auto& table = Config::DecorationAttributesDict();
    auto it = table.find(Utility::RemoveLastPascalCasePart(decName));
    return it != table.end() && it->second.Category == "Shadows";
}

// Throws when the decoration has no sprites, so callers must be ready for it. By then neither the
// record nor the object being moved has been touched.
engine::GameObject* ShopBehaviour::PlaceDecoration(const std::string& decName, engine::Vector3 pos, bool isLoadPlacement,
                                                   bool isMoving, const std::string& uid, int existingSortOrder,
                                                   float opacity) {
    engine::GameObject* go = engine::GameObject::Create(decName);
    if (engine::GameObject* parent = CurrentDecorations()) go->transform()->SetParent(parent->transform());
    go->transform()->SetPosition(pos);
    AddRequiredComponents(*go);
    const auto sprites = LoadSprites(decName);
    if (sprites.empty()) {
        // A decoration without a picture is not left behind half made.
        engine::Destroy(go);
        throw std::runtime_error("Failed to load sprites for " + decName);
    }
    SetupCollider(*go, sprites.front());
    // Only a load uses the opacity passed in; a new or moved decoration takes the shop's current
    // one instead.
    if (!isLoadPlacement) opacity = currentOpacity;
    const bool shadow = IsShadow(decName);
    SetupSpriteRenderer(*go, sprites, shadow, opacity);
    SetupAnimator(*go, decName);
    SetupDecorationAttributes(*go, decName);
    // Must run before CleanupOldObject, which destroys the object whose id a move takes over.
    HandlePlacement(*go, isLoadPlacement, isMoving, uid, existingSortOrder, shadow, opacity);
    CleanupOldObject();
    return go;
}

// HandlePlacement uses DecInfo without a null check, so it has to be added here first.
void ShopBehaviour::AddRequiredComponents(engine::GameObject& go) {
    go.AddComponent<DecorationBehaviour>();
    go.AddComponent<DecInfo>();
}

std::vector<std::shared_ptr<engine::Sprite>> ShopBehaviour::LoadSprites(const std::string& decName) {
    return engine::SpriteAssets::LoadAll("Art/Decorations/" + decName);
}

// Picking goes through a collider query, so this box is what makes the decoration answer a press.
// It takes the size of the first sprite, also when there are several.
void ShopBehaviour::SetupCollider(engine::GameObject& go, const std::shared_ptr<engine::Sprite>& first) {
    auto* box = go.AddComponent<engine::BoxCollider2D>();
    if (first) box->size = first->worldSize();
}

void ShopBehaviour::SetupSpriteRenderer(engine::GameObject& go, const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                                        bool shadow, float opacity) {
    auto* r = go.AddComponent<engine::SpriteRenderer>();
    r->SetSortingLayerName("Decorations");
    // For a loaded decoration this order is provisional; HandlePlacement replaces it with the
    // saved one.
    r->SetSortingOrder(sortOrder);
    // With several sprites none is chosen here: the picture is left to the animator or to a
    // behaviour such as InteractableDecoration, which picks by its state.
    if (sprites.size() == 1) r->SetSprite(sprites.front());
    if (shadow) {
        engine::Color c = r->color();
        c.a = opacity;
        r->SetColor(c);
    }
}

void ShopBehaviour::SetupAnimator(engine::GameObject& go, const std::string& decName) {
    auto* animator = go.AddComponent<engine::Animator>();
    auto controller = engine::AnimationAssets::LoadController("Animators/Decorations/" +
                                                              Utility::RemoveLastPascalCasePart(decName) + "/" + decName);
    // The animator stays on the object without a controller, so a still decoration passes through
    // the same steps.
    if (!controller) return;
    animator->SetRuntimeAnimatorController(controller);
    // Neighbours of one kind do not sway in step.
    animator->Play("", 0, engine::Random::Range(0.0f, 1.0f));
}

// Comes after SetupAnimator because it sets the speed on the animator added there. Without a table
// entry the speed stays as it was and no behaviours are attached.
void ShopBehaviour::SetupDecorationAttributes(engine::GameObject& go, const std::string& decName) {
    const auto& table = Config::DecorationAttributesDict();
    auto it = table.find(Utility::RemoveLastPascalCasePart(decName));
    if (it == table.end()) {
        engine::Log::Warning("No attributes configured for " + go.name() + ". Using default values.");
        return;
    }
    if (auto* animator = go.GetComponent<engine::Animator>()) animator->speed = it->second.animationSpeed;
    for (const std::string& script : it->second.behaviorScriptNames) Utility::AddScriptDynamically(go, script);
}

// A load keeps the given id and writes no record, a move updates the record under the old object's
// id, and a new placement makes an id and adds a record.
std::string ShopBehaviour::HandlePlacement(engine::GameObject& go, bool isLoadPlacement, bool isMoving,
                                           const std::string& uid, int existingSortOrder, bool shadow, float opacity) {
    auto* r = go.GetComponent<engine::SpriteRenderer>();
    if (shadow && r) {
        engine::Color c = r->color();
        c.a = opacity;
        r->SetColor(c);
    }
    std::string id = uid;
    Player* player = Player::Instance();
    TankManager* tanks = TankManager::Existing();
    const int tank = tanks ? tanks->currentTankNumber : 0;
    if (isLoadPlacement) {
        if (r) r->SetSortingOrder(existingSortOrder);
    } else if (isMoving) {
        // If the old object is gone or has no DecInfo, the id passed in is used.
        if (engine::GameObject* old = objectBeingMoved.Get())
            if (auto* info = old->GetComponent<DecInfo>()) id = info->GetUID();
        if (r) r->SetSortingOrder(sortOrder);
        if (player) player->UpdateDec(id, go.name(), tank, go.transform()->position(), sortOrder, opacity);
    } else {
        id = engine::Guid::NewGuid();
        if (r) r->SetSortingOrder(sortOrder);
        if (player) player->AddDecoration(id, go.name(), tank, go.transform()->position(), sortOrder, opacity);
        CheckHedonismAchievement();
    }
    // The id ties the object to its record; InteractableDecoration finds its saved look through
    // it.
    go.GetComponent<DecInfo>()->SetUID(id);
    return id;
}

void ShopBehaviour::CleanupOldObject() {
    if (engine::GameObject* old = objectBeingMoved.Get()) engine::Destroy(old);
    // Cleared so that the next placement does not take this object for one being moved. When
    // nothing was being moved the whole call changes nothing.
    objectBeingMoved = nullptr;
}
