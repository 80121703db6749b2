// Picking a placed decoration up, and dragging the floating one.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Ui.h"
#include "game/Decorations/DecorationBehaviour.h"
#include "game/Decorations/DecoratorItemDrag.h"
#include "game/Decorations/DecoratorModeManager.h"
#include "game/Decorations/ShopBehaviour.h"
#include "game/UI/UIFunctions.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

namespace {

// Projects the pointer onto the world with a depth of 0 and drops z. Without a main camera the
// answer is the zero vector.
Vector2 PointerWorld() {
    Camera* cam = Camera::main();
    if (!cam) return {};
    const Vector3 m = Input::mousePosition();
    const Vector3 w = cam->ScreenToWorldPoint(Vector3(m.x, m.y, 0));
    return {w.x, w.y};
}

// The left and lower limits count as inside, the far ones do not: with x = 10 and width = 20, a
// press at 10 hits and one at 30 misses. Two rectangles that share an edge therefore never both
// claim a press.
bool Contains(const RectTransform* rt, Vector2 screen) {
    if (!rt) return false;
    const Rect r = rt->worldRect();
    return screen.x >= r.x && screen.x < r.x + r.width && screen.y >= r.y && screen.y < r.y + r.height;
}

}  // namespace

void DecorationBehaviour::Start() {
    if (!shopBehaviour) shopBehaviour = FindObjectOfType<ShopBehaviour>(true);
    spriteRenderer = gameObject()->GetComponent<SpriteRenderer>();
    // Taken once, so RestoreSortOrder returns to the order the renderer had at Start, not to a
    // later one.
    if (SpriteRenderer* r = spriteRenderer.Get()) originalSortOrder = r->sortingOrder();
}

void DecorationBehaviour::RestoreSortOrder() {
    if (SpriteRenderer* r = spriteRenderer.Get()) r->SetSortingOrder(originalSortOrder);
}

// Expects screen coordinates, not world ones. A button that is hidden in the hierarchy does not
// block the press.
bool DecorationBehaviour::IsPointerOverButton(Vector2 mousePosition) const {
    DecoratorModeManager* mode = DecoratorModeManager::Instance();
    if (!mode) return false;
    for (const Button* b : {mode->ShopBtn(), mode->ChangeBackgroundBtn(), mode->BackBtn()})
        if (DecoratorModeManager::IsButtonActive(b) && Contains(b->gameObject()->GetComponent<RectTransform>(), mousePosition))
            return true;
    return false;
}

// Each decoration runs this for the same press and repeats the same query, so they must agree on
// one winner without talking to each other. With A drawn over B, A meets itself first and is
// moved, while B meets A first and returns.
void DecorationBehaviour::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    DecoratorModeManager* mode = DecoratorModeManager::Instance();
    ShopBehaviour* shop = shopBehaviour.Get();
    if (!mode || !shop || mode->BackgroundSwitcherActive() || !mode->DecoratorMode() || shop->IsOpen()) return;
    const Vector3 m = Input::mousePosition();
    if (IsPointerOverButton({m.x, m.y})) return;
    // A press taken by the interface (a message, a hint, the hide button) is not a press on the tank.
    if (EventSystem::IsPointerOverGameObject(-1)) return;
    if (UIFunctions* f = UIFunctions::Instance(); f && f->isUIWindowOpen()) return;
    if (shop->IsPlacing()) return;
    // The decoration drawn on top under the press is the one picked up.
    for (Collider2D* c : Physics2D::OverlapPointAll(PointerWorld())) {
        // Colliders of other objects are passed over, so they do not shield a decoration beneath
        // them.
        if (!c->gameObject()->GetComponent<DecorationBehaviour>()) continue;
        if (c->gameObject() != gameObject()) return;
        SpriteRenderer* r = spriteRenderer.Get();
        shop->MoveDecoration(*transform(), r ? r->sortingOrder() : 0);
        return;
    }
}

void DecoratorItemDrag::Update() {
    if (isDragging) {
        const Vector3 p = GetWorldMousePosition() + offset;
        // The position is set before the release is tested, so EndDrag reports where the pointer
        // was let go and not the previous frame's place.
        transform()->SetPosition(p);
        // A release this frame, or one missed while the pointer was elsewhere, ends the drag.
        if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) EndDrag();
        if (ShopBehaviour* s = shop.Get()) s->FlipUI(Utility::IsInRightHalf(*gameObject()));
        return;
    }
    if (!Input::GetMouseButtonDown(0) || EventSystem::IsPointerOverGameObject(-1)) return;
    for (Collider2D* c : Physics2D::OverlapPointAll(PointerWorld()))
        if (c->gameObject() == gameObject()) {
            // On the first drag randomZ is 0 and StartDrag draws a depth; later drags hand back
            // the depth already drawn.
            StartDrag(randomZ);
            return;
        }
}

void DecoratorItemDrag::StartDrag(float z) {
    isDragging = true;
    if (z == 0) z = Random::Range(0.5f, 1.0f);
    // The depth must be stored before the offset is taken, because GetWorldMousePosition reads it.
    // With the decoration at x = 3 and the pointer at 2.5 the offset is 0.5, so a pointer at 4
    // puts it at 4.5 and it does not jump to the pointer.
    randomZ = z;
    offset = transform()->position() - GetWorldMousePosition();
}

void DecoratorItemDrag::EndDrag() {
    isDragging = false;
    if (ShopBehaviour* s = shop.Get()) s->PutDownAt(transform()->position());
}

Vector3 DecoratorItemDrag::GetWorldMousePosition() const {
    Camera* cam = Camera::main();
    if (!cam) return {};
    const Vector3 m = Input::mousePosition();
    return cam->ScreenToWorldPoint(Vector3(m.x, m.y, randomZ));
}
