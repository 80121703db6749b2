/*
 * Runs the cavern game as a state machine: SetGameState switches the screens and the fish's
 * movement, and Update does the work of the current state. StartUp binds the scene's pieces,
 * measures the view and enters WaitingToStart, which resets the run. The start button leads to
 * ReadyToPlay, a tap outside the interface to Playing, and a call to GameOver ends the run. The
 * curve, the elapsed time and the score are shared by these steps; ResetGame is what returns all
 * of them to their starting values together.
 */
#include "game/MiniGames/CavernDash/CavernDashMiniGame.h"

#include <cmath>
#include <exception>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StackTrace.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderAssets.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Ui.h"
#include "game/Core/Save/Player.h"
#include "game/MiniGames/CavernDash/CavernObstacles.h"
#include "game/MiniGames/CavernDash/CavernWalls.h"
#include "game/MiniGames/CavernDash/HoldReleaseMovement.h"
#include "game/MiniGames/MiniGameLeaderboard.h"
#include "game/MiniGames/MiniGameRound.h"
#include "game/MiniGames/MinigameUtility.h"
#include "game/MiniGames/PlayNeed.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/UIFunctions.h"
#include "game/Utils/Helpers/DateTime.h"
#include "game/Utils/Helpers/Utility.h"

namespace Log = engine::Log;
using engine::Ref;

engine::Ref<CavernDashMiniGame> CavernDashMiniGame::instance_;

const char* CavernDashMiniGame::StateName(GameState state) {
    switch (state) {
        case GameState::WaitingToStart: return "WaitingToStart";
        case GameState::ReadyToPlay: return "ReadyToPlay";
        case GameState::Playing: return "Playing";
        case GameState::GameOver: return "GameOver";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

void CavernDashMiniGame::Awake() { engine::ClaimSingleton(instance_, this); }

// The fish may be destroyed first, so it is looked up before unsubscribing. The instance is
// cleared only when it is this object, so destroying a duplicate leaves the registered game in
// place.
void CavernDashMiniGame::OnDestroy() {
    if (HoldReleaseMovement* fish = playerMovement.Get()) fish->OnHoldStateChanged.Unsubscribe(holdToken_);
    if (instance_.Get() == this) instance_ = nullptr;
}

// An exception from the setup is logged with a stack trace and goes no further; whatever was set
// up before it stays as it was.
void CavernDashMiniGame::Start() {
    try {
        StartUp();
    } catch (const std::exception& e) {
        Log::Error(std::string("Error in Start: ") + e.what() + "\n" + engine::CurrentStackTrace());
    }
}

// The order matters: the walls are checked before anything uses them, the view's edges are
// measured before the points are spread between them, and the state is entered last. A missing
// wall piece ends the setup before the buttons are wired, so the start button gets no listener
// here.
void CavernDashMiniGame::StartUp() {
    currentState_ = GameState::WaitingToStart;
    isGameOver = false;
    CavernWalls* w = walls.Get();
    if (!w || !w->HasWalls()) {
        Log::Error("ZOK: Wall renderers not assigned!");
        return;
    }
    if (!w->HasColliders()) {
        Log::Error("ZOK: Wall colliders not assigned!");
        return;
    }
    if (!w->HasInside()) {
        Log::Error("ZOK: Inner cavern components not assigned!");
        return;
    }
    SetupPlayer();
    // The listener holds a Ref and tests it on each click, so a click that comes after this
    // component is gone does nothing.
    Ref<CavernDashMiniGame> self(this);
    if (engine::Button* b = startBtn.Get())
        b->onClick.AddListener([self] {
            if (!self) return;
            self->SetGameState(GameState::ReadyToPlay);
            UISoundManager::Play("click1");
        });
    MiniGameRound::Wire(backBtn, this, &CavernDashMiniGame::BackToMiniGameSelect);

    if (engine::Camera* cam = engine::Camera::main()) {
        // The size has to be set before the corner is converted, since the world width of the view
        // depends on it.
        cam->SetOrthographicSize(Utility::GetCameraOrthoSize());
        // The camera is centred on x 0.
        curve.screenRightEdge = cam->ViewportToWorldPoint({1, 1, 0}).x;
        curve.screenLeftEdge = -curve.screenRightEdge;
    }
    curve.currentCavernWidth = curve.settings.cavernWidth;
    if (UIFunctions* ui = UIFunctions::Instance()) ui->TogglePlayerBar(false);

    if (playNeed) playNeed->ResetSlider();
    w->innerCavernMesh->mesh = std::make_shared<engine::Mesh>();

    RandomizeCavernParameters();
    curve.InitializeCavernArrays();
    RefreshScore();
    MiniGameRound::ShowLastScore(lastScoreText.Get(), LAST_SCORE_KEY);
    currentScore = 0;

    SetupLeaderboard();

    if (w->backgroundTiles) {
        w->SetBackgroundOffset({0, 0});
        Log::Info("ZOK: Background initialized");
    } else {
        Log::Error("ZOK: Background renderer is null!");
    }
    // Entering this state runs ResetGame, which draws a new curve between the edges measured above
    // and clears the score and the slider. The state is already WaitingToStart, but SetGameState
    // does its work even when the state doesn't change.
    SetGameState(GameState::WaitingToStart);
}

// Gives the fish the look, the collider and the animation of the played type. selectedFishUID is
// empty when there is no player or no fish is selected.
void CavernDashMiniGame::SetupPlayer() {
    Player* player = Player::Instance();
    selectedFishUID = player && player->SelectedMiniGameFishUID ? *player->SelectedMiniGameFishUID : "";
    const std::string type = MinigameUtility::PlayedFishType();
    if (engine::SpriteRenderer* sprite = playerSprite.Get()) {
        sprite->SetSprite(engine::SpriteAssets::Load("Art/Fish/" + type));
        // The box is fitted to the sprite even when the outline is used, so it has the right size
        // if it must stand in below.
        if (engine::BoxCollider2D* box = playerBox.Get(); box && sprite->sprite())
            box->size = sprite->sprite()->worldSize();
    }
    std::string name = Utility::GetWordFromString(type, 0);
    // Outlines are shared by the first word of the type, except for types starting with "Unique",
    // which use their full name.
    if (name == "Unique") name = type;
    Log::Info("Collider name: " + name);
    engine::PolygonCollider2D* outline = playerOutline.Get();
    if (!outline || !engine::ColliderAssets::Apply(*outline, "Colliders/" + name)) {
        Log::Error("Collider template not found for: " + name);
        // Without an outline template the box takes over, so the fish can still touch things.
        if (outline) outline->SetEnabled(false);
        if (playerBox) playerBox->SetEnabled(true);
    }
    if (HoldReleaseMovement* fish = playerMovement.Get()) {
        if (auto* animator = fish->GetComponent<engine::Animator>())
            animator->SetRuntimeAnimatorController(engine::AnimationAssets::LoadController("Animators/Fish/" + type));
        Ref<CavernDashMiniGame> self(this);
        // The token is kept because OnDestroy needs it to remove this subscription.
        holdToken_ = fish->OnHoldStateChanged.Subscribe([self](bool held) {
            if (self) self->UpdateFishAnimation(held);
        });
    }
}

// Holding plays the animation at double speed; speed 0 freezes it on its current frame.
void CavernDashMiniGame::UpdateFishAnimation(bool isHolding) {
    if (HoldReleaseMovement* fish = playerMovement.Get())
        if (auto* animator = fish->GetComponent<engine::Animator>()) animator->speed = isHolding ? 2.0f : 0.0f;
}

// Fills the board and wires its view switch. Exceptions are caught here rather than left to Start,
// so a failing leaderboard doesn't keep StartUp from reaching its last steps.
void CavernDashMiniGame::SetupLeaderboard() {
    MiniGameLeaderboard* board = leaderboard.Get();
    LeaderboardPanel* panel = board ? board->panel.Get() : nullptr;
    if (!panel || !panel->rows) {
        Log::Error("Leaderboard panel is null!");
        return;
    }
    try {
        board->minigameName = kGameName;
        board->runner = Ref<engine::Component>(this);
        panel->gameObject()->SetActive(true);
        // Rows already in the panel are removed so that they don't stand among the loaded ones.
        for (engine::Transform* child : panel->rows->transform()->children()) engine::Destroy(child->gameObject());
        if (!engine::Templates::Exists(panel->rowTemplate.path)) {
            Log::Error("Leaderboard row template is missing!");
            return;
        }
        if (panel->loadingTxt) panel->loadingTxt->SetText("Loading...");
        board->Load();
        Ref<LeaderboardPanel> target(panel);
        // The callback captures a Ref to the panel and looks it up on each switch, since the panel
        // may be gone by then. It only clears the rows.
        board->onSwitch = [target](bool friends) {
            Log::Info(std::string("ZOK: Switching leaderboard view to ") + (friends ? "Friends" : "Global"));
            LeaderboardPanel* p = target.Get();
            if (!p || !p->rows) {
                Log::Error("ZOK: Cannot switch leaderboard view - panel is null");
                return;
            }
            for (engine::Transform* child : p->rows->transform()->children()) engine::Destroy(child->gameObject());
            Log::Info("ZOK: Reloading leaderboard after view switch");
        };
        if (board->friendsBtn && board->globalBtn) board->SetupButtons();
    } catch (const std::exception& e) {
        Log::Error(std::string("Error setting up leaderboard: ") + e.what() + "\n" + engine::CurrentStackTrace());
        if (panel->loadingTxt) panel->loadingTxt->SetText("Error loading leaderboard");
    }
}

// Seeds from the low 32 bits of the current ticks, so runs started at different times get
// different curves. This resets the engine's generator, so other draws from it afterwards follow
// from this seed too.
void CavernDashMiniGame::RandomizeCavernParameters() {
    engine::Random::Seed(static_cast<uint32_t>(static_cast<uint64_t>(DateTime::Now().Ticks()) & 0xffffffffu));
    curve.RandomizeCavernParameters();
}

// Sets the state first and then applies its effects, so code called from the switch already sees
// the new state. Transitions aren't checked: any state can be entered from any other, and the
// caller decides when that is right.
void CavernDashMiniGame::SetGameState(GameState newState) {
    Log::Info(std::string("Game State changing from ") + StateName(currentState_) + " to " + StateName(newState));
    currentState_ = newState;
    // Takes a Ref of any component type and skips one that isn't set.
    auto show = [](const auto& ref, bool on) {
        if (ref) ref->gameObject()->SetActive(on);
    };
    HoldReleaseMovement* fish = playerMovement.Get();
    switch (newState) {
        case GameState::WaitingToStart:
            if (startScreen) startScreen->SetActive(true);
            show(tapToStartText, false);
            ResetGame();
            // Comes after ResetGame, so movement is off whatever the fish's own reset does.
            if (fish) fish->movementOn = false;
            break;
        // Clears the score and the fish but not the elapsed time or the curve; those rely on the
        // ResetGame made on entering WaitingToStart.
        case GameState::ReadyToPlay:
            if (startScreen) startScreen->SetActive(false);
            show(tapToStartText, true);
            isGameOver = false;
            currentScore = 0;
            if (fish) {
                fish->Reset();
                fish->movementOn = false;
            }
            break;
        case GameState::Playing:
            if (startScreen) startScreen->SetActive(false);
            show(tapToStartText, false);
            isGameOver = false;
            if (fish) fish->movementOn = true;
            break;
        case GameState::GameOver:
            show(tapToStartText, false);
            isGameOver = true;
            if (fish) fish->movementOn = false;
            break;
    }
}

// The offset and the width go back to their starting values before the points are built, because
// every height is computed from both. The view's edges are kept from StartUp.
void CavernDashMiniGame::ResetGame() {
    if (HoldReleaseMovement* fish = playerMovement.Get()) {
        fish->transform()->SetPosition(engine::Vector3::Zero());
        fish->Reset();
    }
    for (ScrollingBehaviour* s : engine::FindObjectsOfType<ScrollingBehaviour>(true)) engine::Destroy(s->gameObject());
    curve.noiseOffset = 0;
    timeSinceStart = 0;
    isGameOver = false;
    curve.currentCavernWidth = curve.settings.cavernWidth;
    currentScore = 0;
    // Lets the next run earn the achievement again.
    survivor_ = false;
    RandomizeCavernParameters();
    curve.InitializeCavernArrays();
    RefreshScore();
    if (playNeed) playNeed->ResetSlider();
}

bool CavernDashMiniGame::IsPointerOverUI(int pointerId) {
    return engine::EventSystem::IsPointerOverGameObject(pointerId);
}

void CavernDashMiniGame::Update() {
    switch (currentState_) {
        // The walls are drawn but don't scroll or narrow, as the elapsed time stays 0.
        case GameState::WaitingToStart: UpdateCavernWalls(); break;
        case GameState::ReadyToPlay: {
            UpdateCavernWalls();
            if (!engine::Input::GetMouseButtonDown(0)) break;
            // A press on a control, such as the back button, must not start the run as well.
            if (IsPointerOverUI(0)) {
                Log::Info("ZOK: Tap/click was over UI element");
                break;
            }
            Log::Info("ZOK: Game started by tap/click");
            SetGameState(GameState::Playing);
            break;
        }
        case GameState::Playing: {
            const float dt = engine::Time::deltaTime();
            // Added before the walls are updated, so they narrow by this frame's time.
            timeSinceStart += dt;
            UpdateCavernWalls();
            // Ten points a second, kept as a float: a frame of 0.016 seconds adds 0.16, which
            // whole numbers would lose.
            currentScore += 10 * dt;
            RefreshScore();
            if (playNeed) playNeed->Add(curve.settings.wellbeingIncrease * dt);
            if (timeSinceStart >= kSurvivorSeconds && !survivor_) {
                // Set before the player is looked up, so the achievement is tried once in a run
                // even when there is no player.
                survivor_ = true;
                if (Player* player = Player::Instance()) player->CompleteComplexAchievement("CAVERN_SURVIVOR");
            }
            break;
        }
        case GameState::GameOver: break;
    }
}

// Scrolls, narrows, computes the heights of the points outside the view on the right, then draws.
// Computing the heights before narrowing would give those points the previous frame's width. Only
// Playing scrolls; the waiting states redraw the cavern in place.
void CavernDashMiniGame::UpdateCavernWalls() {
    CavernWalls* w = walls.Get();
    if (!w) return;
    if (currentState_ == GameState::Playing)
        for (int i : curve.Scroll(engine::Time::deltaTime()))
            Log::Info("ZOK: Resetting cavern point " + std::to_string(i) +
                      " - New X: " + std::to_string(curve.xPositions[static_cast<size_t>(i)]));
    curve.Narrow(timeSinceStart);
    curve.GenerateCavernPoints(false);
    w->DrawWalls(curve);
    w->UpdateBackground(curve);
}

// Drops the fraction, as GameOver does: 12.34 seconds of play give 123.4 and show 123.
void CavernDashMiniGame::RefreshScore() {
    if (scoreText) scoreText->SetText(std::to_string(static_cast<int>(currentScore)));
}

// Acts only on the first call in Playing. Several touches can arrive for one run, and the later
// ones are logged and ignored, so the score is stored and submitted once.
void CavernDashMiniGame::GameOver() {
    if (currentState_ != GameState::Playing || isGameOver) {
        Log::Info(std::string("GameOver called but ignored. isGameOver: ") + (isGameOver ? "True" : "False") +
                  ", currentState: " + StateName(currentState_));
        return;
    }
    isGameOver = true;
    Log::Info("Game Over!");
    // Taken once, so the stored and the submitted score are the same whole number.
    const int score = static_cast<int>(currentScore);
    MiniGameRound::StoreLastScore(LAST_SCORE_KEY, score);
    SetGameState(GameState::GameOver);
    UISoundManager::Play("LoseSound");
    // Scrollers move by themselves each frame, so they have to be stopped one by one.
    for (ScrollingBehaviour* s : engine::FindObjectsOfType<ScrollingBehaviour>(true)) s->SetScrolling(false);
    StartCoroutine(MiniGameRound::SubmitScoreAndReloadScene(kGameName, score));
}

void CavernDashMiniGame::BackToMiniGameSelect() { MiniGameRound::BackToMiniGameSelect(LAST_SCORE_KEY); }

void CavernDashMiniGame::SwitchLeaderboardView(bool showFriends) {
    if (MiniGameLeaderboard* board = leaderboard.Get()) board->SwitchLeaderboardView(showFriends);
}
