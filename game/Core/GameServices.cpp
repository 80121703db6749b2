/*
 * Wires the save system, the player state and the account manager to each other and to the
 * interface, without any of them knowing a screen. Awake claims the single slot, makes sure a
 * Player exists, then fills the hook sets, whose screen calls go through the live services to
 * `screens`. When the player state has loaded, the subscription made there moves the run from the
 * start scene to the next one. OnDestroy undoes the wiring, and FinishAtQuit pumps the main-thread
 * queue until pending work ends or the time budget runs out.
 */
#include "game/Core/GameServices.h"

#include <algorithm>
#include <thread>

#include "backend/client/Client.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "game/Backend/PlayFabAuthManager.h"
#include "game/Backend/GameBackend.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Sound/UISoundManager.h"

using namespace engine;

Ref<GameServices> GameServices::instance_;

namespace {
// Handed out as a function rather than a pointer, so each hook asks for the player at the moment
// it runs.
Player* LivePlayer() { return Player::Instance(); }

// The hooks below outlive nothing: they look the services up each call, so a call after the
// services ended does nothing.
GameServices::Screens* LiveScreens() {
    GameServices* services = GameServices::Instance();
    return services ? &services->screens : nullptr;
}
void ShowLoading() {
    if (auto* s = LiveScreens(); s && s->showLoadingScreen) s->showLoadingScreen();
}
void HideLoading() {
    if (auto* s = LiveScreens(); s && s->hideLoadingScreen) s->hideLoadingScreen();
}
void UpdateProgress(float value) {
    if (auto* s = LiveScreens(); s && s->updateLoadingProgress) s->updateLoadingProgress(value);
}
// One of the screens' save hooks, looked up when the save system calls it.
std::function<void()> SaveHook(std::function<void()> GameServices::Screens::*hook) {
    // Captures which member to call, not the function in it. SaveHook(&Screens::showSaveError)
    // therefore runs whatever showSaveError holds at that moment, and nothing if it is unset.
    return [hook] {
        if (auto* s = LiveScreens(); s && (s->*hook)) (s->*hook)();
    };
}
}  // namespace

void GameServices::Awake() {
    // A second services object stops here, before it could overwrite the hooks of the first.
    if (!ClaimSingleton(instance_, this)) return;
    DontDestroyOnLoad(gameObject());
    player_ = GetComponent<Player>();
    // Player is added only when the builder did not put one on this object; the code below
    // dereferences player_ unconditionally.
    if (!player_) player_ = gameObject()->AddComponent<Player>();

    SaveSystem::Hooks hooks;
    hooks.player = LivePlayer;
    hooks.loadPlayerData = [](std::shared_ptr<PlayerData> d) {
        if (Player* p = LivePlayer()) p->LoadPlayerData(std::move(d));
    };
    hooks.loadDefaults = [] {
        if (Player* p = LivePlayer()) p->LoadDefaults();
    };
    hooks.showLoadingScreen = ShowLoading;
    hooks.hideLoadingScreen = HideLoading;
    hooks.updateProgress = UpdateProgress;
    hooks.showSavingIndicator = SaveHook(&Screens::showSavingIndicator);
    hooks.hideSavingIndicator = SaveHook(&Screens::hideSavingIndicator);
    hooks.showSavedConfirmation = SaveHook(&Screens::showSavedConfirmation);
    hooks.showSaveError = SaveHook(&Screens::showSaveError);
    hooks.showInfo = [](const std::string& text) {
        if (auto* s = LiveScreens(); s && s->showInfo) s->showInfo(text);
    };
    // Hooks and backend go in before Initialize, so whatever it triggers already finds them set.
    SaveSystem::Configure({}, std::move(hooks), GameBackend::Saves());
    SaveSystem::Initialize(Application::DataFolder());

    Player& player = *player_;
    player.loadHooks.showLoadingScreen = ShowLoading;
    player.loadHooks.hideLoadingScreen = HideLoading;
    player.loadHooks.backend = GameBackend::Saves();
    player.hooks.pearls = GameBackend::Pearls();
    player.hooks.counter = [](const std::string& counter, const std::string& text, std::optional<Color> flash,
                              std::optional<Color> end) {
        if (auto* s = LiveScreens(); s && s->writeCounter) s->writeCounter(counter, text, flash, end);
    };
    player.hooks.playSound = [](const std::string& clip, float volume, float pitch) {
        UISoundManager::Play(clip, volume, pitch);
    };

    PlayFabAuthManager::hooks().showLoadingScreen = ShowLoading;
    PlayFabAuthManager::hooks().player = LivePlayer;
    // The balance is already in the player state when this is told.
    PlayFabAuthManager::hooks().showPearls = [](int) {
        if (auto* s = LiveScreens(); s && s->showPearls) s->showPearls();
    };
    PlayFabAuthManager::hooks().updateAuthenticationUI = [] {
        if (auto* s = LiveScreens(); s && s->updateAuthenticationUI) s->updateAuthenticationUI();
    };
    PlayFabAuthManager::hooks().showInfo = [](const std::string& text) {
        if (auto* s = LiveScreens(); s && s->showInfo) s->showInfo(text);
    };

    // The start-up road ends in the next scene once the player state is there.
    Ref<GameServices> self(this);
    // The token is kept so OnDestroy can unsubscribe. The handler holds a Ref instead of a bare
    // `this`, so it does nothing once the services are gone.
    loaded_ = player.OnDataLoaded.Subscribe([self] {
        if (!self || self->nextScene.empty()) return;
        // The player state can load again later in the run; outside the start scene that must not
        // throw the player into nextScene.
        if (SceneManager::GetActiveScene().name != self->startScene) return;
        // Has to come before LoadScene, while the start scene is still the active one.
        if (self->player_) self->player_->HandOnLoadedState();
        SceneManager::LoadScene(self->nextScene);
    });
}

bool GameServices::FinishAtQuit(std::chrono::milliseconds budget) {
    using Clock = std::chrono::steady_clock;
    // A steady clock, so a change of the system time can't stretch or cut the budget. Even a
    // budget of 0 gets one drain and one check.
    const auto deadline = Clock::now() + budget;
    for (;;) {
        // Answers and save steps come back through the main-thread queue; each may start more.
        MainThread::Drain();
        backend::Client* client = GameBackend::Client();
        // A wait of 0 ms only asks whether calls are still open; it does not block.
        const bool calling = client && !client->WaitForPending(std::chrono::milliseconds(0));
        // All three must hold: no open call, no local write, and an empty queue. An answer queued
        // since the drain above would otherwise never run, nor would the work it starts.
        if (!calling && !SaveSystem::IsWritingLocally() && MainThread::Pending() == 0) return true;
        const auto now = Clock::now();
        if (now >= deadline) {
            Log::Warning("Quitting with a save or an upload still under way");
            return false;
        }
        // Waits in short slices so the queue is drained between them: with 250 ms left the slice
        // is 10 ms, with 3 ms left it is 3 ms.
        const auto wait = std::min<Clock::duration>(deadline - now, std::chrono::milliseconds(10));
        // An open call can end the wait early. A local write is polled with sleeps of at most 1
        // ms. The cast drops fractions, so 0.4 ms left becomes a wait of 0 and the loop spins to
        // the deadline.
        if (client && calling) client->WaitForPending(std::chrono::duration_cast<std::chrono::milliseconds>(wait));
        else std::this_thread::sleep_for(std::min<Clock::duration>(wait, std::chrono::milliseconds(1)));
    }
}

void GameServices::OnDestroy() {
    // A duplicate that never got the slot must not clear the hooks of the live services.
    if (instance_.Get() != this) return;
    if (player_) {
        player_->OnDataLoaded.Unsubscribe(loaded_);
        player_->hooks = {};
    }
    PlayFabAuthManager::hooks() = {};
    // Runs before `screens` is emptied, which would drop the release function too.
    if (screens.release) screens.release();
    screens = {};
    instance_ = nullptr;
}
