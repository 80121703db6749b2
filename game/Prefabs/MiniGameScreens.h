#pragma once
// The minigames' screens: the chooser's frame pictures, the pieces every game scene shows (the
// back button, the played fish's frame with its play-need slider, the leaderboard with its two
// view buttons) and the templates they make at run time (leaderboard rows, bubbles).
#include <string>

#include "engine/ui/UiBuilder.h"

class MiniGameLeaderboard;
class PlayNeed;
struct FishFrame;

namespace MiniGameScreens {

inline constexpr const char* kLeaderboardRow = "Prefabs/Minigames/LeaderboardRow";
inline constexpr const char* kBubbleGood = "Prefabs/Minigames/BubbleGood";
inline constexpr const char* kBubbleBad = "Prefabs/Minigames/BubbleBad";
inline constexpr const char* kMemoryRow = "Prefabs/Minigames/MemoryRow";
inline constexpr const char* kMemoryPlace = "Prefabs/Minigames/MemoryPlace";
// The memory grid's rows: each as wide as the grid and as tall as the tallest fish.
inline constexpr float kMemoryRowWidth = 204, kMemoryRowHeight = 35;

// "Prefabs/Minigames/Frames/<game>" for each game, the leaderboard row, the bubbles, the memory
// grid's row and place.
void Register();

// The back button at the top-left corner of `canvas`.
engine::UiNode BackButton(const engine::UiNode& canvas);
// At the top-right corner of `canvas`: the fish in its frame and the play-need bar with its heart.
engine::UiNode FishAndPlayNeed(const engine::UiNode& canvas, FishFrame& frame, PlayNeed& need);
// At the top-right corner of `canvas`: the play-need bar with its heart alone.
engine::UiNode PlayNeedBar(const engine::UiNode& canvas, PlayNeed& need);
// The leaderboard panel of `size` under `parent`: title, the global and friends buttons, the top
// slot, the separator, the rows and the loading label, bound into `board` (which it adds there).
engine::UiNode Leaderboard(const engine::UiNode& parent, engine::Vector2 size, MiniGameLeaderboard*& board);
// A game's start screen over the view: its title, the last score (with its label, which goes with
// it), the start button and the leaderboard, bound into `parts`.
struct StartParts {
    engine::Ref<engine::GameObject> screen;
    engine::Ref<engine::Text> lastScoreText;
    engine::Ref<engine::Button> startBtn;
    MiniGameLeaderboard* leaderboard = nullptr;
};
void StartScreen(const engine::UiNode& canvas, const std::string& title, StartParts& parts);
// At the top of `canvas`, each on a dark band: the score with its multiplier at the left, beside the
// back button, and the clock in the middle.
void ScoreBand(const engine::UiNode& canvas, engine::Ref<engine::Text>& score, engine::Ref<engine::Text>& multiplier,
               const std::string& multiplierText);
void TimerBand(const engine::UiNode& canvas, engine::Ref<engine::Text>& timer, const std::string& text);

}  // namespace MiniGameScreens
