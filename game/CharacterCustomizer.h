#pragma once
// CharacterCustomizer: the character screen of the fishing scene. A tap on the angler in the boat
// eases the camera in on it and opens the panel: four slot buttons (eyes, face, head, top), then
// browsing a slot with the arrows, the preview on the character, buying head items and tops with
// coins or pearls and wearing what is owned; buying and wearing save at once. Back to the fishing
// eases the camera out; until it has arrived the screen still counts as open, and while it is
// open the fishing loop does not cast. It stays shut while the scene is busy (a line out, the
// boat coming in, a round or its result, the caught-fish window, the rod screen) and before the
// player has closed the lesson on a first owned fish.
//
// A pearl item is granted only once the backend took the pearls; a refused or failed spend leaves
// nothing owned or worn. The character's displays are dressed through CharacterLook.
//
// The scene's builder (Prefabs::BuildCharacterCustomizer) makes the panel hidden, binds its
// controls and wires them; the scene binds the character, its tap target, the camera and the
// flags it reads.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Data/OrderedMap.h"

namespace engine {
class Button;
class Camera;
class Collider2D;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class CharacterLook;
class FishingManager;
class ReelInGame;
class RodCustomiser;

class CharacterCustomizer : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    using SpriteList = std::vector<SpritePtr>;
    enum class Slot { None, Eyes, Face, Head, Top };

    static CharacterCustomizer* Instance() { return instance_.Get(); }

    // ---- the scene (bound by its builder) ----
    engine::Ref<CharacterLook> character;            // the angler's displays
    engine::Ref<engine::Transform> characterSprite;  // where the camera eases in on
    engine::Ref<engine::Collider2D> clickTarget;     // the tap target on the angler
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject>
        fishButton;  // the view's tap layer: a press the interface above it takes is not a tap on the angler
    engine::Ref<FishingManager> fishingManager;
    engine::Ref<ReelInGame> reelIn;
    engine::Ref<RodCustomiser> rodCustomiser;
    float zoomSpeed = 5;
    float YOffset = 0.3f;

    // ---- the panel (bound by the builder) ----
    engine::Ref<engine::GameObject> characterCustomizerUI;
    engine::Ref<engine::GameObject> clothingButtonsParent;
    engine::Ref<engine::Button> eyesBtn, faceBtn, headBtn, topBtn;
    engine::Ref<engine::Button> arrowLeftBtn, arrowRightBtn, btnBack, btnBackToFishing;
    engine::Ref<engine::GameObject> buyControls;  // the buy button's parent: buy, equip and the equipped mark
    engine::Ref<engine::Button> buyBtn, equipBtn;
    engine::Ref<engine::GameObject> equippedPanel;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Image> currencyIcon;
    SpritePtr coinSprite, pearlSprite;

    bool IsCustomizerActive() const { return isCustomizerActive; }
    Slot currentItemType() const { return currentItemType_; }
    const std::string& currentItemName() const { return currentItemName_; }
    int currentHeadIndex() const { return currentHeadIndex_; }
    float targetOrthoSize() const { return targetOrthoSize_; }
    engine::Vector3 targetCameraPosition() const { return targetCameraPosition_; }
    float zoomedOutSize() const { return zoomedOutSize_; }
    float zoomedInSize() const { return zoomedInSize_; }

    void OnEyesBtnClicked();
    void OnFaceBtnClicked();
    void OnHeadBtnClicked();
    void OnTopBtnClicked();
    void OnArrowLeftClicked();
    void OnArrowRightClicked();
    void OnBuyButtonClicked();
    void OnEquipButtonClicked();
    void OnBackClicked();
    void ZoomIn();
    void ZoomOut();

    // The items of a slot the player may browse: the cache's sprites whose item the table holds and
    // that are unlocked (by the table or the player's set), coin-priced before pearl-priced, each
    // group in the cache's order.
    static SpriteList GetUnlockedSprites(const SpriteList& sprites,
                                         const OrderedMap<std::string, Config::CustomizationItem>& table,
                                         const OrderedSet<std::string>& unlocked);
    // The browse list of a slot for the current player.
    SpriteList ListOf(Slot slot) const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool Blocked() const;
    bool PressReachesTheAngler(engine::Vector2 screen) const;
    void ToggleClothingButtons(bool showSlots);
    void PutWornLookBack();
    void SetIndicesFromDisplays();
    void UpdateUIState(const std::string& itemName, Slot slot);
    void ShowItem(Slot slot);
    void Arrow(int step);
    engine::Coroutine WaitForZoomOut();
    bool CameraArrived() const;
    int& IndexOf(Slot slot);

    bool isCustomizerActive = false;
    Slot currentItemType_ = Slot::None;
    std::string currentItemName_;
    int currentFaceIndex_ = 0, currentHeadIndex_ = 0, currentTopIndex_ = 0, currentEyeColorIndex_ = 0;
    float zoomedOutSize_ = 0, zoomedInSize_ = 0, targetOrthoSize_ = 0;
    engine::Vector3 startCameraPosition_, targetCameraPosition_;
    SpriteList faces_, heads_, tops_, boats_;
    // Items whose pearls are on their way to the backend (no second buy of one meanwhile).
    std::vector<std::pair<Slot, std::string>> pending_;
    bool Pending(Slot slot, const std::string& item) const;
    engine::CoroutineHandle zoomOut_;
    static engine::Ref<CharacterCustomizer> instance_;
};
