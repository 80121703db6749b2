#pragma once
// The decoration shop of the tank scene. Here: building a decoration object, for a saved
// decoration (load), a bought one (purchase, recorded under a new uid) or a moved one (recorded
// again under its uid). The shop window and the placement fill in the rest.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

class ShopBehaviour : public engine::Component {
public:
    // Builds the object; throws std::runtime_error "Failed to load sprites for <name>" when the
    // decoration has no art (the object stays, without picture). Returns the object.
    engine::GameObject* PlaceDecoration(const std::string& decName, engine::Vector3 pos, bool isLoadPlacement,
                                        bool isMoving, const std::string& uid, int existingSortOrder, float opacity);

    void AddRequiredComponents(engine::GameObject& go);
    std::vector<std::shared_ptr<engine::Sprite>> LoadSprites(const std::string& decName);
    void SetupCollider(engine::GameObject& go, const std::shared_ptr<engine::Sprite>& first);
    void SetupSpriteRenderer(engine::GameObject& go, const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                             bool shadow, float opacity);
    void SetupAnimator(engine::GameObject& go, const std::string& decName);
    void SetupDecorationAttributes(engine::GameObject& go, const std::string& decName);
    std::string HandlePlacement(engine::GameObject& go, bool isLoadPlacement, bool isMoving, const std::string& uid,
                                int existingSortOrder, bool shadow, float opacity);
    void CleanupOldObject();

    // A shadow's row is in the category "Shadows".
    static bool IsShadow(const std::string& decName);

    int sortOrder = 0;
    float currentOpacity = 1;
    engine::Ref<engine::GameObject> objectBeingMoved;
    // The "HEADONISM" check after a purchase (the placement supplies it).
    std::function<void()> checkHedonismAchievement;
};
