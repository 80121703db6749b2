#pragma once
// The hand-over from the fishing loop to the reel-in game, and from a finished round to what
// follows it (coins, chests, the caught-fish window).
//
// The fishing scene adds one ReelInGame to its "FishingMinigame" object, made by the maker in
// `ReelInHooks::game()` from what the scene hands it (`ReelInPlace`); when a bite is hooked,
// FishingManager calls StartMiniGame with the chosen catch and the line, and the game calls
// `finished` exactly once, with the outcome, when the round is won or lost. FishingManager then
// hands the outcome to `ReelInHooks::results()`, which calls `done` once the result has been
// shown; the buttons come back after that.
//
// Both slots are filled by the reel-in game's own Register (called from GameScenes::RegisterAll)
// and emptied when the engine ends. Empty, the scene uses the stand-ins: StandInReelInGame
// decides the round after a short pause, and the stand-in result records a won fish and saves.
// A message in a bottle skips the game: it reaches results() as a won outcome with the
// "MessageInBottle" sprite, no chests and score 1.
// The scene's catch score bar is handed to the maker (hidden between rounds; the game shows it),
// and the bite's fish sprite is the first frame of the fish's animation.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class FishingScoreUI;
class LineRendererFishing;

// What the fishing scene hands the game's maker, once its own controls are built.
struct ReelInPlace {
    engine::GameObject* host = nullptr;      // the object the game goes on
    engine::Transform* canvas = nullptr;     // the scene's canvas; the game's pieces go over its controls
    engine::Transform* character = nullptr;  // the angler in the boat
    FishingScoreUI* scoreBar = nullptr;      // the catch score bar
};

struct ReelInRound {
    std::shared_ptr<engine::Sprite> fish;  // the catch's first frame ("GoldfishRed_0")
    engine::Ref<LineRendererFishing> line;  // the scene's line, taut; empty when the scene has none
    bool beginnerMode = false;              // no jumps, mines or chests
    std::string location;                   // the player's current location
};

struct ReelInOutcome {
    bool won = false;
    std::shared_ptr<engine::Sprite> fish;  // the round's catch (won or lost)
    int chestsCollected = 0;
    float score = 0;  // catch score 0..1, read only when won
};

class ReelInGame : public engine::Component {
public:
    using Finished = std::function<void(const ReelInOutcome&)>;
    // Starts a round for the hooked catch at once (the game's time scale may be 0 while a hint
    // shows). `finished` runs once, on the main thread, when the round ends.
    virtual void StartMiniGame(const ReelInRound& round, Finished finished) = 0;
    // True from StartMiniGame until just before `finished` runs.
    virtual bool GameInProgress() const = 0;
};

namespace ReelInHooks {
// Adds the scene's reel-in game to `place.host` and returns it (nullptr: it could not be made).
using GameMaker = std::function<ReelInGame*(const ReelInPlace& place)>;
// Shows what follows a round; calls `done` once, when the player may cast again.
using ResultShower = std::function<void(const ReelInOutcome& outcome, std::function<void()> done)>;

GameMaker& game();
ResultShower& results();

// The maker in game(), else the stand-in.
ReelInGame* AddGame(const ReelInPlace& place);
// Through results(), else the stand-in result: a bottle shows its riddle (BottleWindow::Open,
// which saves when closed); a won fish is added to the player's tanks and the player saved at
// once, so quitting afterwards keeps it; the first one shows the first-catch hint, whose closing
// shows the tank and back buttons.
void ShowResult(const ReelInOutcome& outcome, std::function<void()> done);
}  // namespace ReelInHooks
