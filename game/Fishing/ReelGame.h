#pragma once
// The reel-in game: the player steers a short bar along a track by holding the left or right half
// of the screen while the hooked fish drifts along it. While the fish lies wholly inside the bar
// the progress fills; otherwise it drains and the catch score falls. A full progress lands the
// fish, an empty one loses it. Mines, one chest a round and leaps come on top (outside beginner
// mode).
//
// `FishingMinigame` is only the round's state machine: start, each frame's steps in order, the
// end; each piece it drives is a small class of its own (ReelBar, ReelFishMarker, ReelMines,
// ReelChest, ReelLeaps, ReelBoost, ReelHints, ReelSteering, ReelScore). The scene's builder
// (ReelLayout::Build) builds the pieces into the canvas it is handed and binds them into the
// pieces' fields before the game wakes. The settings are plain fields (ReelSettings), written by
// the rod screen.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/Fishing/ReelBar.h"
#include "game/Fishing/ReelBoost.h"
#include "game/Fishing/ReelChest.h"
#include "game/Fishing/ReelFishMarker.h"
#include "game/Fishing/ReelHints.h"
#include "game/Fishing/ReelInGame.h"
#include "game/Fishing/ReelLeaps.h"
#include "game/Fishing/ReelMines.h"
#include "game/Fishing/ReelScore.h"
#include "game/Fishing/ReelSettings.h"
#include "game/Fishing/ReelSteering.h"

namespace engine {
class AudioSource;
class CanvasGroup;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

class FishingMinigame : public ReelInGame, public ReelSettings {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    static FishingMinigame* Instance() { return instance_.Get(); }

    // The scene's score bar's fall speed: 0.05 without a bar, and a write without one is dropped.
    float ScoreIndicatorMoveSpeed() const;
    void SetScoreIndicatorMoveSpeed(float speed);

    // ---- the scene's pieces (bound by the builder) ----
    engine::Ref<engine::CanvasGroup> panel;  // shown only during a round
    engine::Ref<engine::Image> progressBar;
    // The animated rod, hidden while the game plays, and the boat's sound, playing while it does
    // (unbound: the fishing scene has neither yet).
    engine::Ref<engine::GameObject> rodAnim;
    engine::Ref<engine::AudioSource> boatSound;
    ReelBar bar;
    ReelFishMarker fish;
    ReelMines mines;
    ReelChest chest;
    ReelLeaps leaps;
    ReelBoost boost;
    ReelHints hints;
    ReelSteering steering;
    ReelScore score;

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
    void AbilitySpeedBoost() { boost.Boost(); }

    // ---- the round as it stands (tests and the scene read it) ----
    float progress = 0.5f;
    float velocity = 0;  // the bar's, track units a second
    bool hitMineThisRound = false;
    bool IsFishInsideBar() const;
    float CurrentScore() const { return score.Current(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Fills the hand-over slots: the fishing scene then plays this game and shows its results.
    static void RegisterWithFishingLoop();

private:
    void FollowWithLine();
    void CheckWinCondition(float dt);
    void CheckMines();
    void OnWin();
    void OnLose();
    // Hands the outcome over once, then puts every piece back for the next round.
    void Finish(const ReelInOutcome& outcome);
    void ResetGameElements();

    static engine::Ref<FishingMinigame> instance_;
    bool gameInProgress_ = false;
    bool beginnerMode_ = false;
    bool isDiscus_ = false;
    float timeWithFishOnLine_ = 0;
    SpritePtr fishSprite_;
    Finished finished_;
    engine::Ref<LineRendererFishing> line_;
    engine::Ref<engine::GameObject> lineEnd_;  // where the hooked fish shows, in the world
};
