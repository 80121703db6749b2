#pragma once
// The memory game: nine fish of different kinds swim across the view one after another; then the
// grid shows them shuffled and the player taps them in the order they came. Waiting (start screen)
// -> parade -> guessing (the grid, its timer running) -> win sequence (the seconds taken off, the
// score stored and submitted, the play need filled) -> the scene loads afresh. The numbers are
// MemoryRules; the grid is MemoryGrid; the pieces are bound by the scene's builder.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "game/MiniGames/MinigameUtility.h"
#include "game/MiniGames/TotalDoreruzo/MemoryRules.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Text;
}  // namespace engine
class MemoryGrid;
class MiniGameLeaderboard;
class PlayNeed;

class TotalDoreruzo : public engine::Component {
public:
    static constexpr const char* kGameName = "TotalDoreruzo";
    static constexpr const char* LAST_SCORE_KEY = "TotalDoreruzo_LastScore";

    int fishToSpawn = 9;
    float spawnInterval = 2;
    float fishSpeed = 3;
    float waveAmplitudeMin = 0.3f, waveAmplitudeMax = 0.8f;
    float waveFrequencyMin = 1.5f, waveFrequencyMax = 3;
    float minPitch = 0.8f, maxPitch = 1.2f;

    MemoryRules rules;
    bool isGameActive = false;
    std::vector<std::string> spawnedFishTypes;
    std::vector<int> shuffledIndices;
    std::set<int> correctlyGuessedIndices;
    int activeSwimmingFishCount = 0;
    // The grid is locked while a wrong tap's shake runs.
    bool hasIncorrectGuess = false;
    float guessStartTime = 0;
    float screenWidth = 0, screenHeight = 0;

    // Set by the scene's builder.
    engine::Ref<engine::GameObject> fishParent;  // the scene's "Level"
    engine::Ref<MemoryGrid> grid;
    engine::Ref<PlayNeed> playNeed;
    FishFrame fishFrame;
    engine::Ref<MiniGameLeaderboard> leaderboard;
    engine::Ref<engine::GameObject> startScreen, winPanel, guessPanel;
    engine::Ref<engine::Button> startBtn, backBtn;
    engine::Ref<engine::Text> rememberTheOrderTxt, scoreText, multiplierText, timerText, lastScoreText;
    engine::Ref<engine::AudioSource> wellbeingFillAudioSource;

    void Start() override;
    void Update() override;

    void StartGame();
    void BackToMiniGameSelect();
    void SwitchLeaderboardView(bool showFriends);
    void OnFishButtonClicked(int index);
    bool GuessGridShown() const;
    bool SendingEnded() const { return sendingEnded_; }

private:
    engine::Coroutine SpawnFishRoutine();
    void SpawnRandomFish();
    engine::Coroutine PlayFishSpawnSFX();
    engine::Coroutine MoveFishAcrossScreen(engine::Ref<engine::GameObject> fish, float direction, float amplitude,
                                           float frequency);
    void ShowGuessGrid();
    engine::Coroutine ShowWinPanelRoutine();
    void UpdateMultiplierDisplay();
    float SinceGridShowed() const;

    bool sendingEnded_ = false;
    bool gridShown_ = false;
};
