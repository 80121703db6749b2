#pragma once
// The fishing locations screen: one location at a time, its picture (with the location's extra
// layers) and its name. The player steps through the locations in the table's order, at most
// one past the owned ones, buys the next with coins, and picks an owned one to fish at: the
// controls slide away and "FishingScene" opens at that location. Back returns to the tank.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class SpriteRenderer;
class Text;
}  // namespace engine

class LocationSwitcher : public engine::Component {
public:
    // Set by the scene's builder.
    engine::Ref<engine::SpriteRenderer> backgroundImage;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Button> selectBtn, buyButton, nxtBtn, prevBtn, backButton;
    float yOffset = 0;
    float slideDistance = 50;
    float animationDuration = 0.2f;

    std::vector<std::string> locationNames;
    int currentBackgroundIndex = 0;
    std::string currentLocationName;
    std::vector<engine::Ref<engine::GameObject>> instantiatedElements;
    engine::Ref<engine::RectTransform> currentLocationPanel;
    engine::Ref<engine::Text> buyBtnText;
    // Set by the first choice: every control refuses from then on, so one choice loads one scene.
    bool choosing = false;

    void Start() override;

    void SelectBtnClicked();
    void BackButtonClicked();
    void PurchaseLocation();
    void NextIsland();
    void PreviousIsland();
    bool CanAccessNextLocation() const;
    void SetBuyBtnInteractable(bool interactable);

private:
    void ShowLocation(int index);
    void UpdateBuyAndSelect();
    void UpdateNavigation();
};
