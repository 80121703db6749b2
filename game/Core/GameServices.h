#pragma once
// GameServices sits on the start scene's persistent object beside the `Player` component, the
// account and the statistics services. When it wakes it configures the save system and the
// player's hooks; what the interface shows (loading screen, counters, account buttons) comes from
// the scene that builds it, through `screens`, so the services never name a screen.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Core/Save/Player.h"

class GameServices : public engine::Component {
public:
    // The live one, else null.
    static GameServices* Instance() { return instance_.Get(); }

    // What the interface lends the services. Unset entries do nothing.
    struct Screens {
        std::function<void()> showLoadingScreen;
        std::function<void()> hideLoadingScreen;
        std::function<void(float)> updateLoadingProgress;
        // Writes a currency counter ("coins" or "pearls"); see `Player::Hooks::counter`.
        std::function<void(const std::string&, const std::string&, std::optional<engine::Color>,
                           std::optional<engine::Color>)>
            writeCounter;
        // The pearl balance in the player state changed.
        std::function<void()> showPearls;
        // The login state changed.
        std::function<void()> updateAuthenticationUI;
        // A save that also writes the cloud copy: its indicator, and how it went.
        std::function<void()> showSavingIndicator, hideSavingIndicator, showSavedConfirmation, showSaveError;
        // An information message (a long one, in the smaller size).
        std::function<void(const std::string&)> showInfo;
        // Run when the services end (the interface lets go of what it was handed).
        std::function<void()> release;
    };
    // Filled by the scene builder before the object wakes.
    Screens screens;
    // The scene the run moves on to once the player state is loaded, from `startScene` only.
    std::string startScene;
    std::string nextScene;

    void Awake() override;
    void OnDestroy() override;

    // After the engine's quit: lets the quit's local save and the backend calls it started
    // (cloud save, statistics) finish and their answers run, for at most `budget`. False when
    // something was still under way at the end; the quit goes on without it.
    static bool FinishAtQuit(std::chrono::milliseconds budget);

private:
    engine::Ref<Player> player_;
    engine::Event<>::Token loaded_ = 0;
    static engine::Ref<GameServices> instance_;
};
