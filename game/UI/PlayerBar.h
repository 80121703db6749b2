#pragma once
// PlayerBar: the coins and pearls bar at the top of the screen, on a persistent object. Its child
// "PlayerBar" is the visible bar (with a button over it) holding "CoinsText" and "PearlsText".
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class PlayerBar : public engine::Component {
public:
    // The live one, else null.
    static PlayerBar* Instance() { return instance_.Get(); }
    // Opens the current scene's pearl window; unset while no scene has one.
    static std::function<void()>& openPearlWindow();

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

    // The bar's height, and where the pearls sit while the coins show too.
    static constexpr float kBarHeight = 13;
    static constexpr engine::Vector2 kPearlsTextBoth{8.8f, -0.23f};
    static constexpr engine::Vector2 kPearlIconBoth{48.1f, 0};

private:
    void Layout(bool coins, bool pearls, float width);
    static engine::Ref<PlayerBar> instance_;
};
