#pragma once
// Button: a selectable that raises onClick when clicked (pressed and released over it) while
// interactable. Scenes bind their listeners with onClick.AddPersistentListener; code adds and
// replaces its own with AddListener / RemoveAllListeners, which leaves the scene's alone.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
