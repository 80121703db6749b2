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
// A full-view start screen with a centred panel of `size`: the game's title at its top.
engine::UiNode StartScreen(const engine::UiNode& canvas, const std::string& name, const std::string& title,
                           engine::Vector2 size, engine::UiNode& panel);

}  // namespace MiniGameScreens
