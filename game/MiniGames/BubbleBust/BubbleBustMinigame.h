#pragma once
// The bubble popping game: a 60-second round of rising bubbles, tapped as point tests a little
// above the finger. Waiting (start screen) -> running -> ended (the score stored and submitted,
// then the scene loads afresh). The round's numbers are BubbleBustRules; the pieces around it
// (the play-need slider, the leaderboard, the fish frame) are bound by the scene's builder.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "game/MiniGames/BubbleBust/BubbleBustRules.h"
#include "game/MiniGames/MinigameUtility.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class BubbleBustBubble;
class MiniGameLeaderboard;
class PlayNeed;

class BubbleBustMinigame : public engine::Component {
public:
    static constexpr const char* kGameName = "BubbleBust";
    static constexpr const char* LAST_SCORE_KEY = "BubbleBust_LastScore";
    static constexpr const char* bubblePopSounds[] = {"bubble pop", "bubble pop 2", "bubble pop 3"};
    static BubbleBustMinigame* Instance() { return instance_.Get(); }

    BubbleBustRules rules;
    bool isGameActive = false;

    // Set by the scene's builder.
    engine::Ref<engine::Text> scoreText, lastScoreText, multiplierText, timerText;
    engine::Ref<PlayNeed> playNeed;
    FishFrame fishFrame;
    engine::Ref<engine::GameObject> startScreen;
    engine::Ref<engine::Button> startBtn, backBtn;
    engine::Ref<MiniGameLeaderboard> leaderboard;
    engine::Prefab goodBubble, badBubble;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartGame();
    void BackToMiniGameSelect();
    void SwitchLeaderboardView(bool showFriends);
    void GameOver();
    void AddScore(int points);
    void ResetMultiplier();
    void GoodBubbleEscaped();
    // A tap at a screen point: the collider 0.5 world units above it, when it is a bubble, pops.
    void HandleBubbleTap(engine::Vector2 screen);

    float destroyY() const { return destroyY_; }
    float minX() const { return minX_; }
    float maxX() const { return maxX_; }
    int currentScore() const { return rules.currentScore; }
    int currentMultiplier() const { return rules.currentMultiplier; }

private:
    static engine::Ref<BubbleBustMinigame> instance_;
    void ResetState();
    void UpdateMultiplierDisplay();
    void RefreshTexts();
    void SpawnBubble();
    engine::Coroutine SpawnBubbles();

    float destroyY_ = 0, minX_ = 0, maxX_ = 0;
    engine::Color scoreColor_ = engine::Color::White();
};
