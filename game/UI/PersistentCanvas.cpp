/*
 * Gives the canvas its sorting order, then moves its object under the live persistent root.
 */
#include "game/UI/PersistentCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Ui.h"
#include "game/UI/Components/PersistentUIManager.h"

using namespace engine;

void PersistentCanvas::Awake() {
    // This comes before the root lookup, so a canvas that stays with its scene has its order too.
    if (auto* canvas = GetComponent<Canvas>()) canvas->SetSortingOrder(kSortingOrder);
    PersistentUIManager* root = PersistentUIManager::Instance();
    if (!root) {
        // Nothing to hold it: it stays with its scene rather than failing.
        Log::Warning("PersistentCanvas " + gameObject()->name() + ": no PersistentUIManager; it stays with its scene");
        return;
    }
    transform()->SetParent(root->transform(), false);
}
