#pragma once
// The fish panel: a tap on one of the player's fish opens a pane from the right with the fish's
// picture, name, species, hearts and sell price while the camera glides onto the fish and zooms
// in; a tap outside the panel closes it and the camera eases back to the whole tank. Its first
// page shows the fish, its second the actions: play, move, breed and gift (each refused with a
// message when the fish may not go); the sell button (two taps) and the name field sit on both.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Core/Data/Config.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine
class TankNavigation;

class FishInfoHandler : public engine::Component {
public:
    static FishInfoHandler* Instance() { return instance_.Get(); }

    static constexpr float CLOSE_COOLDOWN = 0.2f;
    static constexpr float INFO_PANE_OPEN_X = -50, INFO_PANE_CLOSED_X = 50;
    static constexpr engine::Vector2 kPaneSize{100, 172};
    static constexpr float SELL_BTN_OPEN_X = 5, SELL_BTN_CLOSED_X = -50;
    static constexpr float PRICE_BREAKDOWN_OPEN_X = 5, PRICE_BREAKDOWN_CLOSED_X = -50;
    // Names are cut to this many characters (the name field's own limit).
    static constexpr int kNameLimit = 20;
    // The scene the play action leads to.
    static constexpr const char* kSceneMiniGameSelect = "MiniGameSelect";
    // A dimmed action button: still tappable, the tap then tells why it cannot run.
    static constexpr float kDimmedAlpha = 0.4f;

    static constexpr const char* kHungerInfo = "This is your fish's hunger level.\nFeed it to increase its happiness";
    static constexpr const char* kPlayInfo = "This is your fish's boredom level.\nClick the star button to play";
    static constexpr const char* kDecorInfo = "Place at least 10 decorations\nin this tank to gain this heart";
    static constexpr const char* kSellBreeding = "FISH IS BREEDING AND\nCANNOT BE SOLD";
    static constexpr const char* kPlayBreeding = "Fish is breeding and\ncannot be played with";
    static constexpr const char* kMoveOneTank = "You need at least 2 tanks\nto move a fish";
    static constexpr const char* kMoveBreeding = "Fish is breeding and\ncannot be moved";
    static constexpr const char* kBreedRare = "Rare fish cannot be bred";
    static constexpr const char* kBreedActive = "There is already breeding in\nprogress in this tank";
    static constexpr const char* kBreedNoPartner = "There is no suitable breeding\npartner in this tank";
    static constexpr const char* kGiftLogin = "Please login to gift fish";
    static constexpr const char* kGiftBreeding = "Fish is breeding and\ncannot be gifted";

    // What the scene's navigation opens for the move and gift actions; set by the scene.
    engine::Ref<TankNavigation> navigation;
    // Set by the panel's builder.
    engine::Ref<engine::GameObject> mainWindow, sellGO, ConfirmText, fishImageGO, page1, page2;
    engine::Ref<engine::RectTransform> infoPaneRect, sellBtnRect, priceBreakdownRect;
    engine::Ref<engine::Image> infoPaneImage, fishImage, coinImg, hungerHeart, playHeart, decHeart, decHeart2;
    engine::Ref<engine::Text> speciesTxt, colorTxt, markingsTxt, textPrice, textAge, textNumOwned, txtPrice1, txtPrice2,
        txtPrice3, pageNumberTxt;
    engine::Ref<engine::InputField> nameEditable;
    engine::Ref<engine::Image> miniGameIcon, moveIcon, breedIcon, giftIcon;  // the action buttons' pictures
    engine::Ref<engine::Button> sellBtn, nextFishBtn, prevFishBtn, nextInfoBtn, prevInfoBtn, miniGameBtn, moveBtn,
        breedBtn, giftBtn, detailsBtn, hungerBtn, playBtn, decBtn;
    // Everything that counts as inside the panel for the tap that closes it.
    std::vector<engine::Ref<engine::RectTransform>> rectTransformList;

    float zoomedInSize = 3, zoomedOutSize = 0, currentOrthoSize = 0, targetOrthoSize = 0;
    // The zoom on a tapped fish at every window shape: the step from the tank's size (3.6875) to
    // 3 at 16:9, so a wide screen still zooms in and a tall one is not blown up.
    static constexpr float kZoomStep = 3.0f / 3.6875f;
    float zoomSpeed = 5, cameraMoveSpeed = 10;
    engine::Vector3 originalCameraPosition;
    bool isTransitioningCamera = false;
    bool infoPaneOpen = false;
    bool messageWindowOpen = false;
    bool hintPanelOpen = false;
    bool sellButtonClicked = false;
    int currentInfoPageIdx = 1;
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
    // The pane has slid this frame: the strip it covers is where it stands now.
    void LateUpdate() override;
    void OnDestroy() override;

    bool CanOpen() const;
    bool InfoPaneOpen() const { return infoPaneOpen; }
    void OpenFishInfo(const std::string& uid);
    void CloseFishInfo(bool playSFX);
    void ShowFishInfo(const std::string& uid);
    void NextFish();
    void PrevFish();

    void TogglePage();
    void ShowPage(int page);
    // The panel's own message (sound "error"); the panel stays open and ignores taps outside
    // until the message is closed.
    void ShowMessage(const std::string& message);
    const Config::OwnedFishData* GetFishData(const std::string& uid) const;

    void SellBtnClicked();
    void ResetSellBtn();
    void NameEdit();
    // Binds the action buttons to the fish shown and dims those whose action would be refused.
    void SetupButtons(const std::string& uid);
    void UpdateButtonStates(const std::string& uid);
    void GoToMiniGameWithFish(const std::string& uid);
    void MoveFishToTank(const std::string& uid);
    void ClickedBreedBtn(const std::string& uid);
    void OnGiftFishClicked(const std::string& uid);
    // The fish's own detail window (its type's collection entry).
    void OpenFishDetails();
    // The fish is a parent of the current tank's breeding pair.
    bool IsBreeding(const std::string& uid) const;
    // Another fish of the same species lives in the current tank.
    bool HasBreedingPartner(const std::string& uid) const;
    // Where the camera may be: its view kept within the tank's background at `orthoSize`, but for
    // the strip the open pane covers at the right (PaneCover, screen pixels).
    engine::Vector3 ClampToBackground(engine::Vector3 cameraPos, float orthoSize) const;
    float PaneCover() const;
    // Sizes and scales the pane for the window's shape; returns the scale.
    float ShapePane();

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
    void SwitchToMiniGames(engine::Ref<engine::GameObject> fish, engine::Vector3 scale);
    bool switchingToMiniGames_ = false;

    static engine::Ref<FishInfoHandler> instance_;
};
