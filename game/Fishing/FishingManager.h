#pragma once
// FishingManager: the fishing scene's loop. Cast (rod swing, line, float flight to "CastPoint"),
// a bite wait in real time, the bite, a hook tap within the reaction time or a miss and a new
// wait, then the catch is chosen and handed to the reel-in game (ReelInGame.h). The tank and
// back buttons leave through the scene switcher with a save; they are off from the cast until
// the round's result is over.
//
// The scene's builder binds the world it made into the fields below; the float is made from
// "Prefabs/Tackle" under `tackleMask` at each cast.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/Fishing/CatchSelector.h"
#include "game/Fishing/ReelInGame.h"

class FishingScoreUI;
class LineRendererFishing;
class TapIndicator;

class FishingManager : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    static FishingManager* Instance() { return instance_.Get(); }

    // Set by the scene.
    engine::Ref<engine::Button> fishBtn;
    engine::Ref<engine::Button> tankBtn;
    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::Button> rodCustomizationBtn;  // its first child is an image dimmed with it
    engine::Ref<engine::CanvasGroup> messageTanksFullCanvasGroup;
    engine::Ref<TapIndicator> tapIndicator;
    engine::Ref<FishingScoreUI> scoreUI;  // the reel-in game shows and hides it
    float slideDistance = 50;
    float animationDuration = 0.2f;
    float reactionTime = 1;
    engine::Vector3 originalRodPosition{0, -0.16f, 0};
    // Set by the scene: opens the rod screen; whether the character customiser is open (no cast then).
    std::function<void()> openRodCustomization;
    std::function<bool()> isCustomizerActive;

    // The world, set by the scene.
    engine::Ref<engine::GameObject> character;
    engine::Ref<engine::GameObject> rod;
    engine::Ref<engine::GameObject> exclamationMark;
    engine::Ref<LineRendererFishing> fishingLineRenderer;
    engine::Ref<engine::GameObject> castTargetPoint;
    engine::Ref<engine::GameObject> lineTip;     // the rod's tip, where the line starts
    engine::Ref<engine::GameObject> lineEnd;     // the float's end of the line
    engine::Ref<engine::GameObject> tackleMask;  // the float's parent
    engine::Ref<engine::AudioSource> ambientSound;
    engine::Ref<ReelInGame> fishingMinigame;
    engine::Ref<engine::SpriteRenderer> background;
    std::array<engine::Ref<engine::Transform>, 2> linePoints;
    // The spot's parrot, when its extra layers bring one.
    engine::Ref<engine::GameObject> parrot;
    std::array<SpritePtr, 2> parrotSprites;  // idle, squawk

    SpritePtr tackleSprite;
    engine::Ref<engine::GameObject> tackleObject;
    engine::Vector3 originalTacklePosition;
    engine::Vector3 exclamationMarkOriginalPosition;
    float lakeWaitingTime = 0;
    engine::CoroutineHandle currentFishingCoroutine;

    // The catch rules, with the rod factors, the bottle's chance and the armed secrets.
    CatchSelector catchSelector;

    bool IsFishing() const { return isFishing; }
    bool IsFishHooked() const { return isFishHooked; }
    bool IsBoatAnimFinished() const { return isBoatAnimationFinished; }
    void SetBoatAnimFinished(bool finished) { isBoatAnimationFinished = finished; }
    bool IsInPostFishingSequence() const { return isInPostFishingSequence; }
    float UniqueFishMultiplier() const { return catchSelector.UniqueFishMultiplier; }
    void SetUniqueFishMultiplier(float v) { catchSelector.UniqueFishMultiplier = v; }
    float JellyCatchMultiplier() const { return catchSelector.JellyCatchMultiplier; }
    void SetJellyCatchMultiplier(float v) { catchSelector.JellyCatchMultiplier = v; }
    float AngelfishCatchMultiplier() const { return catchSelector.AngelfishCatchMultiplier; }
    void SetAngelfishCatchMultiplier(float v) { catchSelector.AngelfishCatchMultiplier = v; }
    float MaxBiteWaitTime() const { return maxBiteWaitTime_; }
    void SetMaxBiteWaitTime(float v) { maxBiteWaitTime_ = v; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The fish button.
    void BeginFishing();
    void TankBtnClicked();
    void BackBtnClicked();
    void ClickedTanksFullMsgOK();
    void ToggleBtns(bool state);
    void ToggleFishingUI(bool state);
    void SetRodCast(bool state);
    bool IsBeginnerMode() const;
    // At least one owned tank holds fewer than 20 fish.
    bool HasSpaceInTanks() const;
    SpritePtr SelectFishWithProbability();
    void StartMiniGame(const SpritePtr& fishSprite);
    void OnParrotClicked();
    // What the reel-in game reports; both lead to the round's result.
    void FishingMiniGameWon(const SpritePtr& fishSprite, int chestsCollected, float score);
    void FishingMiniGameLost(int chestsCollected);

    // The five fish that have a bottle riddle.
    static const std::vector<std::string>& BottleFish();
    static constexpr float kLakeWaitSeconds = 60;
    static constexpr int kTankCapacity = 20;

private:
    engine::Coroutine BiteSequence();
    engine::Coroutine RodSwing();
    engine::Coroutine LineAndFloatFlight();
    engine::Coroutine ExclamationHop();
    engine::Coroutine ParrotSquawk();
    void DressForLocation(const std::string& location);
    void SlideButtonsIn();
    void ShowOpeningHints();
    void ShowHookedHint();
    void CancelCast();
    void EndRound();
    void ShowResult(const ReelInOutcome& outcome);
    void SetExclamationShown(bool shown);
    float FloatOffset() const;
    std::string Location() const;
    bool Owned(const std::string& fishType) const;
    static bool NewPress();
    static bool HookPress();

    bool isFishHooked = false;
    bool isFishing = false;
    bool isBoatAnimationFinished = false;
    bool isInPostFishingSequence = false;
    // The pointer was down when the last round ended: its release is not a cast.
    bool pressFromBeforeRoundEnd_ = false;
    float maxBiteWaitTime_ = 10;
    engine::CoroutineHandle swing_;
    engine::CoroutineHandle flight_;
    static engine::Ref<FishingManager> instance_;
};
