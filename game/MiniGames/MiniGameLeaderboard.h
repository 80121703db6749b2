#pragma once
// A minigame's leaderboard with its two view buttons: the global view when the scene starts, the
// friends view for a fully logged-in player only. The button of the view not shown is the one
// enabled; a disabled button's label shows at half opacity.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class LeaderboardPanel;

class MiniGameLeaderboard : public engine::Component {
public:
    static constexpr const char* kFriendsNeedLogin = "Log-in to view friends leaderboard";
    static constexpr int kMaxEntries = 4;

    std::string minigameName;
    engine::Ref<LeaderboardPanel> panel;
    engine::Ref<engine::Button> friendsBtn, globalBtn;
    engine::Ref<engine::Text> friendsLabel, globalLabel;
    bool isShowingFriendsLeaderboard = false;
    // The game that hosts the loading dots.
    engine::Ref<engine::Component> runner;
    // Runs on a real switch, after the sound and before the load (the cavern run clears its panel
    // and logs there).
    std::function<void(bool showFriends)> onSwitch;

    // The game's board as its scene starts: the global view, loaded with `runner` hosting its dots.
    void Begin(const std::string& game, engine::Component* runner);
    // Both buttons off without a full login, then set by the view; the buttons get their actions.
    void SetupButtons();
    void UpdateLeaderboardButtonStates();
    void SwitchLeaderboardView(bool showFriends);
    // The view shown, from the backend or the minute's store.
    void Load();
};
