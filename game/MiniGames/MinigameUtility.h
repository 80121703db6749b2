#pragma once
// What every minigame shares: the played fish in its frame, the play-need slider with its heart,
// the leaderboard panel (a global or a friends view, each kept for a minute) and the score's
// submission when it beats the player's best. Every backend answer checks that the panel, the
// row or the round it was for is still there; one that comes after its scene is gone does nothing.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "game/MiniGames/LeaderboardView.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

// One line of a leaderboard (the top slot, or a row made from the row template).
class LeaderboardRow : public engine::Component {
public:
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> nameText, scoreText, rankText;
};

// The scene's leaderboard panel: the rows container (its children are the drawn rows), beside it
// the top slot "TopScore" and the separator "Dots", the loading label and the row template.
class LeaderboardPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> rows;
    engine::Ref<LeaderboardRow> topScore;
    engine::Ref<engine::GameObject> dots;
    engine::Ref<engine::Text> loadingTxt;
    engine::Prefab rowTemplate;
};

// The played fish's frame: the frame and the fish image inside it.
struct FishFrame {
    engine::Ref<engine::RectTransform> frame;
    engine::Ref<engine::Image> image;
};

class MinigameUtility {
public:
    MinigameUtility() = delete;

    static constexpr const char* kLoginPrompt = "Login to\nparticipate in\nleaderboards";
    // The fish shown when the chosen one is not among the owned fish.
    static constexpr const char* kFallbackFish = "GoldfishRedStriped";

    static std::shared_ptr<engine::Sprite> emptyHeartSprite, fullHeartSprite, regularEntrySprite, playerEntrySprite;
    static void LoadResources();

    // The type of the fish chosen for the minigames, or the fallback fish.
    static std::string PlayedFishType();
    static void SetupPlayerFish(const FishFrame& fishFrame, engine::Component* runner);
    // Empty for a fish that needs play; else full, with `hasTriggeredHeartAnimation` set.
    static void ResetWellbeingSlider(engine::Image* wellBeingSlider, engine::Image* heart,
                                     bool& hasTriggeredHeartAnimation);
    static void UpdateHeartSprite(engine::Image* heart, bool isFull);

    static void LoadLeaderboard(const std::string& minigameName, LeaderboardPanel* panel, int maxEntries,
                                engine::Component* runner, bool showFriendsOnly);
    // `completion` runs exactly once on every path (at once without a full login).
    static void SubmitScore(const std::string& minigameName, int score, std::function<void()> completion = {});
    static void HideLeaderboard(LeaderboardPanel* panel);
    static void HandleLeaderboardResult(const LeaderboardView::EntryList& entries, LeaderboardPanel* panel,
                                        int maxEntries, const std::string& minigameName, bool friendsOnly);
    static void UpdateTopScoreEntry(LeaderboardRow* slot, const std::string& name, int score, bool own, int rank);
    static LeaderboardRow* CreateLeaderboardEntryUI(LeaderboardPanel* panel, const LeaderboardView::Line& line);
    static void HandleLeaderboardError(const std::string& message, LeaderboardPanel* panel);
    static void AnimateLoadingDots(engine::Text* label, engine::Component* runner);

    // The stored views, for the run (games drop their own when they submit).
    static std::map<std::string, LeaderboardView::LeaderboardCache>& leaderboardCache();
    // Whether the account service holds a username-and-password login.
    static bool IsFullyAuthenticated();
};
