#pragma once
// Decorator mode: the tank scene's editing mode. The fish hide, the home screen's controls give
// way to the mode's own (back, backgrounds, shop), decorations can be bought, moved and sold, and
// the background switcher browses, buys and sets the tank's background. Leaving the mode checks
// the clues and saves: it is the save point for everything done while decorating.
// Its screen is built by Prefabs::BuildDecorationShop, which binds the fields below.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class ShopBehaviour;

class DecoratorModeManager : public engine::Component {
public:
    // The live one, else null.
    static DecoratorModeManager* Instance() { return instance_.Get(); }

    enum class BackgroundPanelType : int { Buy = 0, Set = 1, Current = 2 };

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool DecoratorMode() const { return decoratorMode_; }
    bool BackgroundSwitcherActive() const { return backgroundSwitcherActive; }
    engine::Button* BackBtn() const { return backBtn.Get(); }
    engine::Button* ChangeBackgroundBtn() const { return changeBackgroundBtn.Get(); }
    engine::Button* ShopBtn() const { return shopBtn.Get(); }

    void ToggleDecoratorModeOn();
    void ToggleDecoratorModeOff();
    void HideButtons(bool placingDec) { SetButtonsVisibility(false, placingDec); }
    void ShowButtons() { SetButtonsVisibility(true, false); }
    void SetButtonsVisibility(bool visible, bool placingDec);
    static bool IsButtonActive(const engine::Button* button);

    void BackgroundButtonPressed();
    void NextBackground();
    void PreviousBackground();
    void ChangeBackground(int direction);
    void BuyBtnPressed();
    void SetBtnPressed();
    void BackgroundModeBackButtonPressed();
    void ShowPanel(BackgroundPanelType type);
    std::vector<std::string> GetAllUnlockedBackgrounds() const;
    int TankBackgroundIndex() const { return tankBackgroundIndex; }

    engine::Ref<engine::GameObject> decoratorModeGO;
    engine::Ref<engine::GameObject> UI;
    engine::Ref<engine::GameObject> backgroundSwitchUI;
    engine::Ref<engine::Button> backBtn, changeBackgroundBtn, shopBtn;
    engine::Ref<ShopBehaviour> shopBehaviour;
    engine::Ref<engine::GameObject> playerBar;
    engine::Ref<engine::Button> backgroundBackBtn, backgroundNextBtn, backgroundPrevBtn;
    engine::Ref<engine::GameObject> buyPanel, setPanel, currentPanel;
    engine::Ref<engine::Text> backgroundPriceText;
    engine::Ref<engine::Button> buyBtn, setBtn;
    engine::Ref<engine::GameObject> hideDecoratorUIBtn;
    bool backgroundSwitcherActive = false;
    int tankBackgroundIndex = 0;

private:
    // Shows a background on the tank without setting it.
    void ShowBackground(const std::string& name);
    std::string CurrentTankBackground() const;
    bool decoratorMode_ = false;
    static engine::Ref<DecoratorModeManager> instance_;
};
