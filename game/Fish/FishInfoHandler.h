#pragma once
// The fish panel: a tap on one of the player's fish opens a pane from the right with the fish's
// picture, name, species, hearts and sell price while the camera glides onto the fish and zooms
// in; a tap outside the panel closes it and the camera eases back to the whole tank. The panel
// sells (two taps) and renames the fish it shows.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

class FishInfoHandler : public engine::Component {
public:
    static FishInfoHandler* Instance() { return instance_.Get(); }

    static constexpr float CLOSE_COOLDOWN = 0.2f;
    static constexpr float INFO_PANE_OPEN_X = -50, INFO_PANE_CLOSED_X = 50;
    static constexpr float SELL_BTN_OPEN_X = 5, SELL_BTN_CLOSED_X = -50;
    static constexpr float PRICE_BREAKDOWN_OPEN_X = 5, PRICE_BREAKDOWN_CLOSED_X = -50;
    // Names are cut to this many characters (the name field's own limit).
    static constexpr int kNameLimit = 20;

    // Set by the panel's builder.
    engine::Ref<engine::GameObject> mainWindow, sellGO, ConfirmText, fishImageGO;
    engine::Ref<engine::RectTransform> infoPaneRect, sellBtnRect, priceBreakdownRect;
    engine::Ref<engine::Image> infoPaneImage, fishImage, coinImg, hungerHeart, playHeart, decHeart, decHeart2;
    engine::Ref<engine::Text> speciesTxt, colorTxt, markingsTxt, textPrice, textAge, textNumOwned, txtPrice1, txtPrice2,
        txtPrice3;
    engine::Ref<engine::InputField> nameEditable;
    engine::Ref<engine::Button> sellBtn, nextFishBtn, prevFishBtn;
    // Everything that counts as inside the panel for the tap that closes it.
    std::vector<engine::Ref<engine::RectTransform>> rectTransformList;

    float zoomedInSize = 3, zoomedOutSize = 0, currentOrthoSize = 0, targetOrthoSize = 0;
    float zoomSpeed = 5, cameraMoveSpeed = 10;
    engine::Vector3 originalCameraPosition;
    bool isTransitioningCamera = false;
    bool infoPaneOpen = false;
    bool messageWindowOpen = false;
    bool hintPanelOpen = false;
    bool sellButtonClicked = false;
    int adjustedPrice = 0;
    std::string UIDSelected;
    int currentFishIndex = 0;
    float lastCloseTime = -1e9f;
    engine::Ref<engine::GameObject> selectedFish;
    std::vector<std::string> fishToDisplay;
    float infoPaneAnimDuration = 0.2f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool CanOpen() const;
    bool InfoPaneOpen() const { return infoPaneOpen; }
    void OpenFishInfo(const std::string& uid);
    void CloseFishInfo(bool playSFX);
    void ShowFishInfo(const std::string& uid);
    void NextFish();
    void PrevFish();

    void SellBtnClicked();
    void ResetSellBtn();
    void NameEdit();

    // A fish sells for 1 to 4 times this with 0 to 3 whole hearts; 0 for a type the tables lack.
    static int BasePrice(const std::string& type);

private:
    void UpdateFishDisplayInfo(const std::string& uid);
    void UpdatePriceInfo(const std::string& uid);
    void UpdateHearts(const std::string& uid);
    void PopulateFishArray(const std::string& uid);
    void Slide(bool open);
    bool PointerInsidePanel(engine::Vector2 screen) const;
    float HorizontalOffset() const;
    void MoveCamera();

    static engine::Ref<FishInfoHandler> instance_;
};
