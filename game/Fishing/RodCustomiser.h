#pragma once
// RodCustomiser: the fishing scene's rod screen, and the one place that turns the equipped rod
// parts into the numbers of the fishing loop and the reel-in game. The screen shows the equipped
// grip, blank and tackle; a tap on one zooms in on it, and the arrows browse every part of that
// kind (found parts first, each group in table order; unfound ones as black silhouettes titled
// "???"). Found parts are bought with coins and owned ones equipped; neither saves (the next save
// of the player takes them), and an equipped part acts on the game when the screen closes.
// `UpdateGameVariables` writes the rod's values, each group from its base values, when the
// component starts and at every close.
//
// The scene's builder (Prefabs::BuildRodCustomiser) makes the screen hidden, binds its pieces, the
// character's rod and where the rod's values go into the fields below, and wires the controls.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"

namespace engine {
class Button;
class Camera;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
}  // namespace engine
class FishingManager;
class FishingMinigame;
class FishingScoreUI;

class RodCustomiser : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    enum class CustomizerState { Overview = 0, ComponentSelection = 1 };
    enum class SelectedComponent { Grip = 0, Blank = 1, Tackle = 2, None = 3 };

    static RodCustomiser* Instance() { return instance_.Get(); }

    // ---- the screen (bound by the builder) ----
    engine::Ref<engine::GameObject> rodCustomizerUI;  // hidden until the rod button opens it
    engine::Ref<engine::Text> titleText, descriptionText;
    engine::Ref<engine::RectTransform> scenePicture;  // "Scene": the rod, zoomed on the part in focus
    engine::Ref<engine::GameObject> overviewUI, componentSelectedUI;
    engine::Ref<engine::Button> btnClose, btnBack, btnNext, btnPrev, btnBuy, btnEquip;
    engine::Ref<engine::Text> buyPriceText;
    engine::Ref<engine::CanvasGroup> buyGroup;  // the buy button's own opacity
    engine::Ref<engine::GameObject> panelEquipped;
    // Grip, blank and tackle: the part's picture over its shadow; the shadow takes the tap and
    // carries the opacity that dims the part.
    struct PartView {
        engine::Ref<engine::Image> image, shadow;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::CanvasGroup> group;
    };
    std::array<PartView, 3> parts;
    // The tools lying around the rod, flying in as the screen opens.
    engine::Ref<engine::RectTransform> tape, reel, measure, pliers;
    engine::Vector2 tapeRest{56.7f, -21.9f}, reelRest{-32.6f, 25.4f}, measureRest{32.6f, -39.1f},
        pliersRest{-65.7f, 18.9f};
    float toolAnimationDuration = 0.5f;
    float toolAnimationDelay = 0.1f;
    engine::Ease toolAnimationEase = engine::Ease::OutBack;

    // ---- the character's rod in the boat, and where the rod's values go ----
    engine::Ref<engine::SpriteRenderer> rodGrip, rodBlank, rodTackle;
    engine::Ref<FishingManager> fishingManager;
    engine::Ref<FishingMinigame> fishingMinigame;  // empty with the stand-in game: its values go nowhere
    engine::Ref<FishingScoreUI> scoreBar;
    // The world's camera: the screen covers the whole view, so the world is not drawn while it shows.
    engine::Ref<engine::Camera> worldCamera;

    bool IsCustomizerActive() const;
    CustomizerState currentState() const { return currentState_; }
    SelectedComponent selectedComponent() const { return selectedComponent_; }
    // The browse position in the chosen kind's list, and the part there.
    int CurrentIndex(SelectedComponent kind) const;
    std::string CurrentPart(SelectedComponent kind) const;

    void OpenRodCustomizer();
    void CloseRodCustomizer();
    void BackBtnClicked();
    void HandleComponentClick(SelectedComponent kind);
    void NextComponent();
    void PrevComponent();
    void PurchaseComponent();
    void EquipComponent();
    // The press animation of a next or previous button (a mirrored one stays mirrored).
    static void PressAnimation(engine::Button* button);

    // The part names of a kind ("grip", "blank" or "tackle", any case): found parts first, then
    // the others, each in table order.
    static std::vector<std::string> GetAllComponents(const std::string& kind);
    void UpdateGameVariables();
    void UpdateCharacterRod();
    // The small picture of a part of the table, for the character's rod and the float; none for a
    // name the table does not know.
    static SpritePtr MiniComponentSprite(const std::string& partName);
    // A part's name as its pictures' files spell it: without blanks ("BasicTackle").
    static std::string PartFileName(const std::string& partName);

    void Awake() override;
    void Start() override;

private:
    void TransitionToState(CustomizerState state);
    void StartZoom();
    engine::Coroutine Zoom(engine::Vector3 toScale, engine::Vector3 toPosition);
    void PlayToolAnimation();
    void ShowEquippedParts();
    void ResetToEquipped();
    void UpdateTitleAndDescription();
    void ShowBrowsedPart(SelectedComponent kind);
    void UpdatePurchaseState(const std::string& part);
    void Browse(int step);

    CustomizerState currentState_ = CustomizerState::Overview;
    SelectedComponent selectedComponent_ = SelectedComponent::None;
    int currentGripIndex = 0, currentBlankIndex = 0, currentTackleIndex = 0;
    engine::CoroutineHandle zoom_;
    static engine::Ref<RodCustomiser> instance_;
};
