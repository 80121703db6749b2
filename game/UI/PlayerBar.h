#pragma once
// PlayerBar: the coins and pearls bar at the top of the screen, on a persistent object. Its child
// "PlayerBar" is the visible bar (with a button over it) holding "CoinsText" and "PearlsText".
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PlayerBar : public engine::Component {
public:
    static engine::Ref<PlayerBar> Instance;
    // Opens the current scene's pearl window; unset while no scene has one.
    static std::function<void()> openPearlWindow;

    engine::Ref<engine::GameObject> playerBar;
    engine::Ref<engine::GameObject> txtCoins;
    engine::Ref<engine::GameObject> txtPearls;
    engine::Ref<engine::GameObject> imgCoins;
    engine::Ref<engine::GameObject> imgPearls;

    void Awake() override;
    void Start() override;

    void ShowCoinsAndPearls();
    void ShowCoinsOnly();
    void ShowPearlsOnly();
    void ShakeCoinsText();
    void ShakePearlsText();
    void UpdatePearlsText();
    void PearlsClicked();
    void AddListeners();
    void GetReferences() {}

    // Builds the bar's object tree under `parent` (top-left of the screen) and returns the object
    // that carries the component.
    static engine::GameObject* Build(engine::GameObject* parent);

private:
    void Layout(bool coins, bool pearls, float width);
};
