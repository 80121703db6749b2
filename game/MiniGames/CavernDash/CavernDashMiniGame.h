#pragma once
// The cavern run: the played fish swims through an endless cavern whose walls scroll from right
// to left; holding a finger lifts it, letting go lets it sink, and the first touch of a wall ends
// the run. WaitingToStart (start screen) -> ReadyToPlay (tap to start) -> Playing -> GameOver (the
// score stored and submitted, then the scene loads afresh). The walls are CavernCurve drawn by
// CavernWalls; the fish is HoldReleaseMovement; the pieces are bound by the scene's builder.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/MiniGames/CavernDash/CavernCurve.h"

namespace engine {
class BoxCollider2D;
class Button;
class GameObject;
class PolygonCollider2D;
class SpriteRenderer;
class Text;
}  // namespace engine
class CavernWalls;
class HoldReleaseMovement;
class MiniGameLeaderboard;
class PlayNeed;

class CavernDashMiniGame : public engine::Component {
public:
    enum class GameState { WaitingToStart = 0, ReadyToPlay = 1, Playing = 2, GameOver = 3 };
    static const char* StateName(GameState state);

    static constexpr const char* kGameName = "CavernDash";
    static constexpr const char* LAST_SCORE_KEY = "CavernDash_LastScore";
    static constexpr float kSurvivorSeconds = 40;
    static CavernDashMiniGame* Instance() { return instance_.Get(); }

    CavernCurve curve;
    bool isGameOver = false;
    float currentScore = 0;
    float timeSinceStart = 0;
    std::string selectedFishUID;

    // Set by the scene's builder.
    engine::Ref<CavernWalls> walls;
    engine::Ref<HoldReleaseMovement> playerMovement;
    engine::Ref<engine::SpriteRenderer> playerSprite;
    engine::Ref<engine::PolygonCollider2D> playerOutline;
    engine::Ref<engine::BoxCollider2D> playerBox;
    engine::Ref<PlayNeed> playNeed;
    engine::Ref<MiniGameLeaderboard> leaderboard;
    engine::Ref<engine::GameObject> startScreen;
    engine::Ref<engine::Button> startBtn, backBtn;
    engine::Ref<engine::Text> tapToStartText, scoreText, lastScoreText;

    GameState CurrentState() const { return currentState_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetGameState(GameState newState);
    void GameOver();
    void ResetGame();
    void BackToMiniGameSelect();
    void SwitchLeaderboardView(bool showFriends);
    void UpdateFishAnimation(bool isHolding);
    // Whether the pointer (or that finger) is over an interface control.
    static bool IsPointerOverUI(int pointerId);

private:
    static engine::Ref<CavernDashMiniGame> instance_;
    void StartUp();
    void SetupPlayer();
    void SetupLeaderboard();
    void RandomizeCavernParameters();
    void UpdateCavernWalls();
    void RefreshScore();

    GameState currentState_ = GameState::WaitingToStart;
    engine::Event<bool>::Token holdToken_ = 0;
    bool survivor_ = false;
};
