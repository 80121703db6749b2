/*
 * Deactivates the owning object as the component awakes, while the flag is set.
 */
#include "game/Utils/Helpers/HideOnBuild.h"

#include "engine/core/GameObject.h"

void HideOnBuild::Awake() {
    if (hideOnBuild) gameObject()->SetActive(false);
}
