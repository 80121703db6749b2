#pragma once
// The completion window: the fish collection with the rank badge, the fish the next rank asks and
// a bar, six more categories as owned/total, and the total completion over all seven. The first
// time it opens at 100 % or more the game leaves for the end credits. It also puts the rank badge
// on the tank's open button, and hides that button while the fish panel is up. One per scene
// (`Instance`). Its tree is Prefabs::BuildCompletionWindow, which binds the fields below.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class CompletionWindowBehaviour : public engine::Component {
public:
    static CompletionWindowBehaviour* Instance() { return instance_.Get(); }
    void Awake() override;
    void Start() override;

    void OpenWindow();
    void CloseWindow();
    bool IsOpen() const;
    // The total completion of the live player, a whole percentage.
    float GetTotalCompletion() const;
    // The badge of the player's rank on the open button.
    void SetRankImage();
    void ToggleCompletionBtn(bool state);

    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::Button> openButton, closeButton;
    engine::Ref<engine::Text> totalFishCollectedText, fishUntilNextRankText, totalDecorationsCoinsText, totalLocationsText,
        totalRodComponentsText, totalCosmeticsText, totalBackgroundsText, totalAchievementsText, totalCompletionText;
    engine::Ref<engine::Image> progressToNextRankImageFill, rankImage;

private:
    void SetUpFishCollected();
    void SetUpOtherStats();
    void SetUpTotalCompletion();
    static engine::Ref<CompletionWindowBehaviour> instance_;
};
