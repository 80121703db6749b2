#pragma once
// The reel-in game: the player steers a short bar along a track by holding the left or right half
// of the screen while the hooked fish drifts along it on noise. While the fish lies wholly inside
// the bar the progress fills; otherwise it drains and the catch score falls. A full progress lands
// the fish, an empty one loses it. Mines, one chest a round and leaping fish come on top (outside
// beginner mode). The rod screen writes the settings; the scene builds the pieces (ReelLayout).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/ui/PointerHandlers.h"
#include "game/Fishing/ReelInGame.h"

namespace engine {
class AudioSource;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Transform;
}  // namespace engine

class FishingMinigame : public ReelInGame {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    static FishingMinigame* Instance() { return instance_.Get(); }

    // ---- settings (the rod screen's values replace these defaults) ----
    float Acceleration = 400, MaxVelocity = 200, BounceMultiplier = 0.8f;
    float ProgressIncreaseRate = 0.1f, ProgressDecreaseRate = 0.1f;
    float PlayerBarSizeMultiplier = 1;
    bool GhostlyBlankActive = false, WeightedTackleActive = false, BoostGripActive = false, SteadyBlankActive = false;
    float FishJumpMinWaitTime = 20, FishJumpMaxWaitTime = 30;
    float MineSpawnMinInterval = 5, MineSpawnMaxInterval = 10;
    // Factor on the location's pause between mines (the Safety Blank's longer pauses); the
    // location's interval replaces the two above at every start.
    float MineIntervalFactor = 1;
    // The scene's score bar's fall speed: 0.05 without a bar, and a write without one is dropped.
    float ScoreIndicatorMoveSpeed() const;
    void SetScoreIndicatorMoveSpeed(float speed);
    float ChestSpawnProbability() const { return chestSpawnProbability_; }
    void SetChestSpawnProbability(float p);

    float mineWarningDuration = 4, mineProgressPenalty = 0.3f;
    float chestSpawnMinInterval = 2, chestSpawnMaxInterval = 4;
    float chestFillRate = 0.2f, chestDrainRate = 0.1f;
    float minPitch = 0.8f, maxPitch = 1.2f;
    float playerBarSizeIncrease = 5, bonusDuration = 3;
    float desktopDamping = 0.99f, mobileDamping = 0.95f;
    float characterMoveDistance = 0.5f, characterLerpSpeed = 5;
    bool isMobilePlatform = false;
    static constexpr float hintThreshold = 3;
    engine::Color barColorGreen{0.6117647f, 0.7254902f, 0.23137255f, 1};
    engine::Color barColorRed{0.8509804f, 0.14117648f, 0.23529412f, 1};

    // ---- the scene's pieces ----
    engine::Ref<engine::CanvasGroup> panel;
    engine::Ref<engine::RectTransform> mainBar, playerBar, fishThrashing, fishMask, minesHolder, chestsHolder;
    engine::Ref<engine::Image> mainBarImage, playerBarImage, progressBar, chestProgressBar;
    engine::Ref<engine::GameObject> boostGripButton, boostGripCooldown, hintClickLeft, hintClickRight;
    engine::Ref<engine::Button> boostButton;
    engine::Ref<engine::Image> boostIcon, boostCooldownFill;
    engine::Ref<engine::Transform> character;
    engine::Ref<engine::GameObject> rodAnim;
    engine::Ref<engine::AudioSource> boatSound;
    engine::Prefab fishOnLineTemplate{"Prefabs/FishOnLine"}, mineTemplate{"Prefabs/ReelMine"},
        chestTemplate{"Prefabs/ReelChest"};

    // ---- the catch score (the score bar's, when the scene links one) ----
    struct ScoreLink {
        std::function<void()> reset;
        std::function<void(bool inside)> update;
        std::function<float()> current;
        std::function<void(float)> increase;
        std::function<void(bool shown)> show;
    };
    ScoreLink score;
    float CurrentScore() const;

    // ---- a round ----
    struct Round {
        SpritePtr fish;
        bool beginnerMode = false;
        std::string location;
    };
    // Each end is reported once, after the round's state stops counting as in progress.
    std::function<void(const SpritePtr& fish, int chestsCollected, float score)> onWon;
    std::function<void(int chestsCollected)> onLost;

    void StartMiniGame(const Round& round);
    // The fishing loop's hand-over: the round for the hooked catch, with the line to follow it.
    void StartMiniGame(const ReelInRound& round, Finished finished) override;
    bool GameInProgress() const override { return gameInProgress_; }
    void AbilitySpeedBoost();
    // A tap on the hooked fish: counts during a leap, once a leap.
    void FishOnLineClicked();

    // ---- what the round shows (read by tests and the scene) ----
    float progress = 0.5f;
    float velocity = 0;
    float currentTime = 0;
    int chestsCollected = 0;
    bool isFishJumping = false, isBonusActive = false, hintActive = false;
    bool hitMineThisRound = false;
    float BarOffset() const;
    float BarWidth() const;
    float TrackWidth() const { return mainBarWidth_; }
    bool IsFishInsideBar() const;
    engine::GameObject* ActiveMine() const;
    bool MineArmed() const { return mineArmed_; }
    engine::GameObject* ActiveChest() const;
    engine::GameObject* FishOnLine() const;
    float ChestGauge() const;
    bool BoostRunning() const { return static_cast<bool>(boostRoutine_); }
    // The fish marker's centre and the bar's edges, in the panel's units.
    float FishCentre() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Fills the hand-over slots: the fishing scene then plays this game and shows its results.
    static void RegisterWithFishingLoop();

private:
    void FollowWithLine();
    void UpdateAbilityButtonState();
    void SetupWrapBar();
    void HandlePlayerMovement(float dt);
    void MoveBar(float dt);
    void MoveFish(float dt);
    void MoveCharacter(float dt);
    void CheckWinCondition(float dt);
    void BeginnerSideHint();
    void ShowHintAndPause(bool left);
    void HideHintAndResume();
    void CheckMineCollision();
    void CheckChestCollision(float dt);
    void OnWin();
    void OnLose();
    void ResetGameElements();
    void SetBarLook(bool inside);
    void SetBarWidth(float w);
    bool Overlaps(engine::RectTransform* other) const;
    void ShakeTrack();
    void ResetBoostButton();

    engine::Coroutine FishJumpRoutine();
    engine::Coroutine FishJump();
    engine::Coroutine MineSpawnRoutine();
    engine::Coroutine SpawnMineWithWarning();
    engine::Coroutine ChestSpawnRoutine();
    engine::Coroutine DespawnChestAfterDelay(engine::Ref<engine::GameObject> chest);
    engine::Coroutine CollectChest();
    engine::Coroutine ApplyPlayerBarBonus();
    engine::Coroutine ApplySpeedBoost();
    engine::Coroutine TweenBarWidth(float to, float seconds);
    engine::Coroutine ShakeTrackRoutine();
    engine::Coroutine FirstTimeHints(const char* first, const char* second);

    static engine::Ref<FishingMinigame> instance_;
    bool gameInProgress_ = false;
    float chestSpawnProbability_ = 1;
    float mainBarWidth_ = 0, originalPlayerBarWidth_ = 0, basePlayerBarWidth_ = 0;
    engine::Vector2 originalFishThrashingPosition_;
    engine::Vector3 characterStartPos_, characterTargetPosition_;
    float currentSlowdownMultiplier_ = 1;
    bool isDiscus_ = false;
    float timeWithFishOnLine_ = 0;
    float timeOnLeft_ = 0, timeOnRight_ = 0;
    bool waitingForHintTap_ = false;
    bool beginnerMode_ = false;
    float ownScore_ = 1;
    SpritePtr fishSprite_;
    std::string fishKey_;  // the hooked variant, digits removed
    float frequency_ = 0, amplitude_ = 0;
    engine::Ref<engine::GameObject> fishOnLine_;
    engine::Ref<engine::Image> fishSpriteImage_, clickIndicatorImage_;
    engine::Color indicatorColor_;
    engine::Ref<engine::RectTransform> wrapAroundPlayerBar_;
    engine::Ref<engine::Image> wrapImage_;
    SpritePtr hoverPanel_, normalPanel_, normalSprite_, pressedSprite_;
    engine::Ref<engine::AudioSource> chestFillSource_, mineTickSource_;
    engine::Ref<engine::GameObject> activeMine_, activeChest_;
    engine::Ref<engine::Image> mineFill_, mineOverlay_;
    bool mineArmed_ = false;
    engine::Vector2 chestRest_;
    bool hasSpawnedChest_ = false, isChestBeingCollected_ = false;
    float chestCollectionStartTime_ = 0;
    bool hasIncrementedTapForCurrentJump_ = false;
    engine::Vector2 trackRest_;
    bool trackShaking_ = false;
    int shakeGeneration_ = 0;
    int barTweenGeneration_ = 0;
    Finished finished_;
    engine::Ref<LineRendererFishing> line_;
    engine::Ref<engine::GameObject> lineEnd_;  // where the hooked fish shows, in the world
    engine::CoroutineHandle fishJumpRoutine_, mineSpawnRoutine_, chestSpawnRoutine_, bonusRoutine_, boostRoutine_,
        jumpRoutine_, mineLifeRoutine_, chestTimerRoutine_;
};

// Takes the taps on the hooked fish for the game.
class FishOnLineTap : public engine::Component, public engine::IPointerDownHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override;
};
