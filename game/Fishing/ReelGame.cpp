/*
 * Runs reel-in rounds: StartMiniGame prepares the fish, the bar and the hazards, Update moves them
 * frame by frame and lets progress rise or fall, and Finish reports the outcome once progress
 * reaches 1 or 0. Several pieces take this object as their settings, so a round's values must be
 * written before their Begin calls. gameInProgress_ gates the frame's work, and ResetGameElements
 * puts the pieces back to rest so that the same object serves the next round.
 * RegisterWithFishingLoop installs the functions that build the game and show its results.
 */
#include "game/Fishing/ReelGame.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Save/Player.h"
#include "game/Fishing/FishingScoreUI.h"
#include "game/Fishing/LineRendererFishing.h"
#include "game/Fishing/ReelCommon.h"
#include "game/Fishing/ReelLayout.h"
#include "game/Fishing/ReelResults.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

engine::Ref<FishingMinigame> FishingMinigame::instance_;

namespace {

std::string Lower(std::string s) {
    // The cast matters: std::tolower is undefined for a negative char other than EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

float FishingMinigame::ScoreIndicatorMoveSpeed() const {
    const FishingScoreUI* bar = score.Bar();
    return bar ? bar->IndicatorMoveSpeed() : 0.05f;
}

void FishingMinigame::SetScoreIndicatorMoveSpeed(float speed) {
    if (FishingScoreUI* bar = score.Bar()) bar->SetIndicatorMoveSpeed(speed);
}

bool FishingMinigame::IsFishInsideBar() const { return bar.Holds(fish.marker.Get()); }

void FishingMinigame::Awake() {
    // An instance that does not get the singleton leaves here with nothing set up.
    if (!ClaimSingleton(instance_, this)) return;
    const double started = Time::realtimeSinceStartup();
    auto logStep = [&](const char* step) {
        Log::Info(std::string("FishingMinigame ") + step + ": " +
                  std::to_string(static_cast<int>((Time::realtimeSinceStartup() - started) * 1000)) + " ms");
    };
    if (panel) panel->SetAlpha(0);
    bar.Setup(*this);
    logStep("track");
    steering.Setup();
    if (GameObject* rod = rodAnim.Get()) rod->SetActive(false);
    logStep("character");
    fish.Setup();
    boost.Setup(*this, *this);
    // Offer reads the settings pointer that Setup has just stored, so it cannot come first.
    boost.Offer();
    logStep("marker and button");
    chest.Setup(*this, *this, bar);
    mines.Setup(*this, *this, bar);
    leaps.Setup(*this, *this, fish, bar, score);
    logStep("hazards and sounds");
}

void FishingMinigame::OnDestroy() {
    // The time scale is global and outlives this object, so it goes back to 1 if the game is
    // destroyed with a hint up.
    if (gameInProgress_ && hints.Active()) Time::SetTimeScale(1);
}

// ---------------------------------------------------------------- a round

void FishingMinigame::StartMiniGame(const Round& round) {
    // Returning before gameInProgress_ is set is how the overload below learns that no round
    // began.
    if (!round.fish) {
        Log::Error("FishingMinigame: a round needs the hooked fish's sprite");
        return;
    }
    fishSprite_ = round.fish;
    beginnerMode_ = round.beginnerMode;
    hitMineThisRound = false;
    if (panel) panel->SetAlpha(1);
    gameInProgress_ = true;
    velocity = 0;
    if (AudioSource* boat = boatSound.Get()) boat->Play();
    {
        const Config::MineSpawnParameters* row = Config::LocationMineSpawnDict().get(Lower(round.location));
        const float lo = row ? row->MinInterval : Config::MINE_SPAWN_MIN_INTERVAL;
        const float hi = row ? row->MaxInterval : Config::MINE_SPAWN_MAX_INTERVAL;
        // Has to be done before mines.Begin draws its first pause. The factor scales both limits:
        // 10 to 20 at a factor of 1.5 becomes 15 to 30.
        MineSpawnMinInterval = lo * MineIntervalFactor;
        MineSpawnMaxInterval = hi * MineIntervalFactor;
    }
    Ref<FishingMinigame> self(this);
    // Holds a Ref instead of a bare this, so a tap after the game is destroyed does nothing.
    fish.Hook(fishSprite_, [self] {
        if (self) self->leaps.Tapped();
    });
    const std::string fishKey = Utility::RemoveNumbers(fishSprite_->name());
    std::string species = Utility::GetFishType(fishKey);
    // For a type with "unique" in it, the fish's own key selects the drift instead of the type.
    if (Lower(species).find("unique") != std::string::npos) species = fishKey;
    isDiscus_ = species == "Discus";
    timeWithFishOnLine_ = 0;
    fish.SetSpecies(species);
    bar.BeginRound(PlayerBarSizeMultiplier, Lower(species).find("unique") != std::string::npos);
    boost.Offer();
    chest.ClearGauge();
    score.Show(true);
    score.Reset();
    fish.Show();
    if (progressBar) progressBar->SetFillAmount(progress);
    // In this order: each draws its first pause at once.
    if (!beginnerMode_) {
        leaps.Begin(fishKey);
        mines.Begin();
        chest.Begin();
    }
}

void FishingMinigame::StartMiniGame(const ReelInRound& round, Finished finished) {
    finished_ = std::move(finished);
    line_ = round.line;
    Round r;
    r.fish = round.fish;
    r.beginnerMode = round.beginnerMode;
    r.location = round.location;
    StartMiniGame(r);
    if (!gameInProgress_) {
        // No catch to reel in: the round is lost at once.
        ReelInOutcome outcome;
        outcome.fish = round.fish;
        // Moved out and cleared before the call, so the callback runs once and a later round
        // cannot report to it.
        Finished done = std::move(finished_);
        finished_ = nullptr;
        if (done) done(outcome);
        return;
    }
    if (LineRendererFishing* line = line_.Get(); line && fish.FishOnLine()) {
        // Created once and kept for later rounds, which just move it.
        if (!lineEnd_) lineEnd_ = GameObject::Create("FishOnLineEnd");
        // Puts the end in place before the line is given it, so the line does not start from where
        // the last round left it.
        FollowWithLine();
        LineRendererFishing::Ends ends = line->GetPoints();
        ends[1] = lineEnd_->transform();
        line->SetPoints(ends);
        line->SetFollowingEnabled(true);
    }
}

// The line's far end follows the hooked fish on the screen, at the water's depth of the world.
void FishingMinigame::FollowWithLine() {
    GameObject* end = lineEnd_.Get();
    GameObject* hooked = fish.FishOnLine();
    Camera* camera = Camera::main();
    if (!end || !hooked || !camera) return;
    const Vector2 screen = hooked->GetComponent<RectTransform>()->worldRect().center();
    Vector3 world = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
    world.z = 0;
    end->transform()->SetPosition(world);
}

void FishingMinigame::Update() {
    if (gameInProgress_) FollowWithLine();
    if (gameInProgress_) {
        const float dt = Time::deltaTime();
        if (beginnerMode_ && !hints.Active()) hints.Watch(bar, fish, hintThreshold);
        if (isDiscus_) timeWithFishOnLine_ += dt;
        // The bar and the fish both move before CheckWinCondition judges them, so the look, the
        // score and the progress come from this frame's positions.
        steering.Steer(velocity, dt, *this, fish.FishOnLine());
        bar.Move(velocity, dt, *this);
        CheckMines();
        // The calming test sees the bar's new place and the marker's last one; without the tackle
        // it is not measured at all.
        if (bar.track)
            fish.Move(dt, ReelCommon::SceneRect(bar.track.Get()), WeightedTackleActive,
                      WeightedTackleActive && IsFishInsideBar());
        steering.Lean(dt, *this);
        CheckWinCondition(dt);
        // Asked a second time now that the fish has moved too; if the win check has just ended the
        // round, this returns at once.
        CheckMines();
        // A round that ended just above passes false here, which stops the chest's fill sound.
        chest.Check(dt, gameInProgress_);
    }
    hints.TakeTap();
}

void FishingMinigame::CheckMines() {
    if (!gameInProgress_ || !mines.SetOff()) return;
    // Reaching 0 here does not end the round by itself: with 0.1 left and a penalty of 0.25
    // progress stops at 0, and CheckWinCondition adds its own change before it decides.
    progress = std::max(0.0f, progress - mineProgressPenalty);
    if (progressBar) progressBar->SetFillAmount(progress);
    hitMineThisRound = true;
    bar.Shake();
}

void FishingMinigame::CheckWinCondition(float dt) {
    const bool inside = IsFishInsideBar();
    if (inside) {
        // The rates are per second: at 0.2, a frame of 0.02 s adds 0.004. A fish partly outside
        // the bar counts as not held.
        progress += ProgressIncreaseRate * dt;
        if (progressBar) progressBar->SetColor(barColorGreen);
    } else {
        progress -= ProgressDecreaseRate * dt;
        if (progressBar) progressBar->SetColor(barColorRed);
    }
    bar.SetLook(inside);
    score.Update(inside, dt);
    // Clamped before the tests, so an overshoot such as 1.003 shows as a full gauge and still
    // wins.
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (progressBar) progressBar->SetFillAmount(progress);
    if (progress >= 1)
        OnWin();
    else if (progress <= 0)
        OnLose();
}

// ---------------------------------------------------------------- the end of a round

void FishingMinigame::OnWin() {
    // The 60 s are the frame times Update added up, whether or not the bar held the fish.
    if (isDiscus_ && timeWithFishOnLine_ >= 60)
        if (Player* player = Player::Instance()) player->CompleteComplexAchievement("PATIENT_FISHER");
    // A fish landed after a mine cost progress.
    if (hitMineThisRound)
        if (Player* player = Player::Instance()) player->CompleteComplexAchievement("MINE_RECOVERY");
    ReelInOutcome outcome;
    outcome.won = true;
    outcome.score = CurrentScore();
    Finish(outcome);
}

// A default outcome stands for a loss; Finish adds the fish and the chests to it.
void FishingMinigame::OnLose() { Finish(ReelInOutcome{}); }

void FishingMinigame::Finish(const ReelInOutcome& result) {
    // Cleared first, so the steps of Update that follow the win check see the round as over.
    gameInProgress_ = false;
    if (panel) panel->SetAlpha(0);
    ReelInOutcome outcome = result;
    outcome.fish = fishSprite_;
    // Taken before ResetGameElements, whose chest.End sets the count to 0.
    outcome.chestsCollected = chest.Collected();
    Ref<FishingMinigame> self(this);
    // Held locally, so it can still be called if onWon or onLost destroys this object; self then
    // tells whether there is anything left to reset.
    Finished done = std::move(finished_);
    finished_ = nullptr;
    if (outcome.won && onWon) onWon(outcome.fish, outcome.chestsCollected, outcome.score);
    if (!outcome.won && onLost) onLost(outcome.chestsCollected);
    if (done) done(outcome);
    if (self) ResetGameElements();
}

void FishingMinigame::ResetGameElements() {
    leaps.End();
    bar.EndRound();
    fish.Release();
    // The next round starts from this half, since StartMiniGame shows progress without setting it.
    progress = 0.5f;
    if (progressBar) progressBar->SetFillAmount(progress);
    if (LineRendererFishing* line = line_.Get()) line->ClearLine();
    line_ = {};
    if (GameObject* rod = rodAnim.Get()) rod->SetActive(false);
    if (AudioSource* boat = boatSound.Get()) boat->Stop();
    score.Show(false);
    mines.End();
    // A round that ends during a boost or its cooldown leaves the button ready for the next one.
    boost.End();
    chest.End();
    timeWithFishOnLine_ = 0;
    isDiscus_ = false;
    if (hints.Active()) hints.Hide();
}

void FishingMinigame::RegisterWithFishingLoop() {
    ReelInHooks::game() = [](const ReelInPlace& place) -> ReelInGame* {
        FishingMinigame* game = ReelLayout::Build(place);
        if (!game) return nullptr;
        // Built along with the game, so it is there with its character when a round ends; the hook
        // below builds one when it finds no instance.
        CatchResults* results = Prefabs::BuildCatchResults();
        results->character = place.character;
        return game;
    };
    ReelInHooks::results() = [](const ReelInOutcome& outcome, std::function<void()> done) {
        CatchResults* results = CatchResults::Instance();
        if (!results) results = Prefabs::BuildCatchResults();
        if (outcome.won)
            results->ShowWon(outcome.fish, outcome.chestsCollected, outcome.score, std::move(done));
        else
            results->ShowLost(outcome.chestsCollected, std::move(done));
    };
}
