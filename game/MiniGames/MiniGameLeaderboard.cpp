/*
 * Keeps track of which of the two views is shown and makes the buttons agree with it. Begin goes
 * back to the global view and loads it; a tap goes through SwitchLeaderboardView, which changes
 * the flag first because both the button states and Load read it.
 */
#include "game/MiniGames/MiniGameLeaderboard.h"

#include "engine/ui/Ui.h"
#include "game/MiniGames/MinigameUtility.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/UIFunctions.h"

namespace {
void SetState(engine::Button* button, engine::Text* label, bool enabled) {
    if (button) button->SetInteractable(enabled);
    if (label) {
        // The colour is read back and only its alpha changed, so the label keeps its tint.
        engine::Color c = label->color();
        c.a = enabled ? 1.0f : 0.5f;
        label->SetColor(c);
    }
}
}  // namespace

void MiniGameLeaderboard::Begin(const std::string& game, engine::Component* host) {
    minigameName = game;
    runner = engine::Ref<engine::Component>(host);
    isShowingFriendsLeaderboard = false;
    if (LeaderboardPanel* p = panel.Get()) p->gameObject()->SetActive(true);
    Load();
}

void MiniGameLeaderboard::SetupButtons() {
    if (!MinigameUtility::IsFullyAuthenticated()) {
        SetState(friendsBtn.Get(), friendsLabel.Get(), false);
        SetState(globalBtn.Get(), globalLabel.Get(), false);
    }
    UpdateLeaderboardButtonStates();
    // The listeners hold a Ref, so a tap after this component is gone does nothing. Old listeners
    // are removed first, so calling SetupButtons again does not make one tap act twice.
    engine::Ref<MiniGameLeaderboard> self(this);
    if (engine::Button* b = friendsBtn.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (self) self->SwitchLeaderboardView(true);
        });
    }
    if (engine::Button* b = globalBtn.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (self) self->SwitchLeaderboardView(false);
        });
    }
}

void MiniGameLeaderboard::UpdateLeaderboardButtonStates() {
    SetState(friendsBtn.Get(), friendsLabel.Get(), !isShowingFriendsLeaderboard);
    SetState(globalBtn.Get(), globalLabel.Get(), isShowingFriendsLeaderboard);
}

void MiniGameLeaderboard::SwitchLeaderboardView(bool showFriends) {
    if (showFriends && !MinigameUtility::IsFullyAuthenticated()) {
        if (UIFunctions* ui = UIFunctions::Instance()) ui->ShowMessage(kFriendsNeedLogin, true, 5);
        return;
    }
    // Asking for the view already shown ends here, without a sound or a new load.
    if (showFriends == isShowingFriendsLeaderboard) return;
    isShowingFriendsLeaderboard = showFriends;
    UpdateLeaderboardButtonStates();
    UISoundManager::Play("click2");
    if (onSwitch) onSwitch(showFriends);
    Load();
}

// The panel and runner may be null here: LoadLeaderboard returns without a panel and leaves out
// the dots without a runner.
void MiniGameLeaderboard::Load() {
    MinigameUtility::LoadLeaderboard(minigameName, panel.Get(), kMaxEntries, runner.Get(), isShowingFriendsLeaderboard);
}
