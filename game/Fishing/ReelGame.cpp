#include "game/Fishing/ReelGame.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteAssets.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Save/Player.h"
#include "game/Fishing/FishingManager.h"
#include "game/Fishing/FishingScoreUI.h"
#include "game/Fishing/LineRendererFishing.h"
#include "game/Fishing/ReelLayout.h"
#include "game/Fishing/ReelResults.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/HintManager.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

engine::Ref<FishingMinigame> FishingMinigame::instance_;

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void SetAlpha(Image* image, float a) {
    if (!image) return;
    Color c = image->color();
    c.a = a;
    image->SetColor(c);
}

// The interface's units: canvas units from the screen's lower-left corner.
float CanvasScale(const RectTransform* rt) {
    const Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
    return canvas ? canvas->scaleFactor() : 1.0f;
}

Rect SceneRect(const RectTransform* rt) {
    if (!rt) return {};
    const Rect r = rt->worldRect();
    const float s = CanvasScale(rt);
    return {r.x / s, r.y / s, r.width / s, r.height / s};
}

// Moves an element so its centre stands at scene x (its parents are not scaled).
void SetSceneX(RectTransform* rt, float x) {
    if (!rt) return;
    const float now = SceneRect(rt).center().x;
    Vector2 p = rt->anchoredPosition();
    p.x += x - now;
    rt->SetAnchoredPosition(p);
}

// The blink of a mine's last seconds and of a chest about to go: quicker as it goes on.
float Blink(float e) {
    return 0.5f + 0.5f * std::sin(std::numbers::pi_v<float> * e * (2 + 8 * std::min(1.0f, e / 2)));
}

RectTransform* RectOf(GameObject* go) { return go ? go->GetComponent<RectTransform>() : nullptr; }

}  // namespace

void FishOnLineTap::OnPointerDown(PointerEventData&) {
    if (FishingMinigame* game = FishingMinigame::Instance()) game->FishOnLineClicked();
}

void FishingMinigame::SetChestSpawnProbability(float p) { chestSpawnProbability_ = std::clamp(p, 0.0f, 1.0f); }

float FishingMinigame::ScoreIndicatorMoveSpeed() const {
    const FishingManager* manager = FishingManager::Instance();
    return manager && manager->scoreUI ? manager->scoreUI->IndicatorMoveSpeed() : 0.05f;
}

void FishingMinigame::SetScoreIndicatorMoveSpeed(float speed) {
    if (FishingManager* manager = FishingManager::Instance(); manager && manager->scoreUI)
        manager->scoreUI->SetIndicatorMoveSpeed(speed);
}

float FishingMinigame::CurrentScore() const { return score.current ? score.current() : ownScore_; }

float FishingMinigame::BarOffset() const { return playerBar ? playerBar->anchoredPosition().x : 0; }
float FishingMinigame::BarWidth() const { return playerBar ? playerBar->sizeDelta().x : 0; }
GameObject* FishingMinigame::ActiveMine() const { return activeMine_.Get(); }
GameObject* FishingMinigame::ActiveChest() const { return activeChest_.Get(); }
GameObject* FishingMinigame::FishOnLine() const { return fishOnLine_.Get(); }
float FishingMinigame::ChestGauge() const { return chestProgressBar ? chestProgressBar->fillAmount() : 0; }
float FishingMinigame::FishCentre() const { return SceneRect(fishThrashing.Get()).center().x; }

void FishingMinigame::Awake() {
    if (!ClaimSingleton(instance_, this)) return;
    const double started = Time::realtimeSinceStartup();
    auto logStep = [&](const char* step) {
        Log::Info(std::string("FishingMinigame ") + step + ": " +
                  std::to_string(static_cast<int>((Time::realtimeSinceStartup() - started) * 1000)) + " ms");
    };
    mainBarWidth_ = mainBar ? mainBar->sizeDelta().x : 0;
    if (const auto* jelly = Config::FishingParametersDict().get("Jelly")) {
        frequency_ = jelly->frequency;
        amplitude_ = jelly->amplitude;
    }
    if (panel) panel->SetAlpha(0);
    logStep("track");
    if (!character)
        if (GameObject* c = GameObject::Find("Character")) character = c->transform();
    if (character) characterStartPos_ = characterTargetPosition_ = character->localPosition();
    if (GameObject* rod = rodAnim.Get()) rod->SetActive(false);
    logStep("character");
    if (playerBar) originalPlayerBarWidth_ = basePlayerBarWidth_ = playerBar->sizeDelta().x;
    if (fishThrashing) {
        originalFishThrashingPosition_ = fishThrashing->anchoredPosition();
        fishThrashing->gameObject()->SetActive(false);
    }
    normalSprite_ = SpriteAssets::Load("Art/UI/BtnsArrows/BtnBlue");
    const auto frames = SpriteAssets::LoadAll("Art/UI/BtnsArrows/BtnBlue");
    pressedSprite_ = frames.size() > 1 ? frames[1] : normalSprite_;
    logStep("holders");
    UpdateAbilityButtonState();
    SetupWrapBar();
    const float volume = PlayerPrefs::GetFloat("SFXVolume", 1);
    auto loopSource = [&](const char* clip) {
        auto* source = gameObject()->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Load(clip));
        source->SetLoop(true);
        source->SetVolume(volume);
        source->SetPlayOnAwake(false);
        return Ref<AudioSource>(source);
    };
    chestFillSource_ = loopSource("Sound/SFX/chestFill");
    mineTickSource_ = loopSource("Sound/SFX/ticktock");
    hoverPanel_ = SpriteAssets::Load("Art/UI/Sliced/PanelGreen");
    normalPanel_ = SpriteAssets::Load("Art/UI/Sliced/PanelRed");
    SetBarLook(false);
    logStep("sounds and looks");
}

void FishingMinigame::Start() {
    // Over the fishing scene's own controls (whose whole view casts), in their canvas, so the hooked
    // fish and the ability button take their taps and the shared hints still show above.
    GameObject* sceneCanvas = GameObject::Find("FishingCanvas");
    Transform* own = panel ? panel->transform()->parent() : nullptr;
    if (!sceneCanvas || !own || own->gameObject() == sceneCanvas) return;
    std::vector<Transform*> pieces(own->children().begin(), own->children().end());
    for (Transform* piece : pieces) piece->SetParent(sceneCanvas->transform(), false);
    Destroy(own->gameObject());
}

void FishingMinigame::OnDestroy() {
    if (gameInProgress_ && hintActive) Time::SetTimeScale(1);
}

void FishingMinigame::SetupWrapBar() {
    if (!playerBar) return;
    GameObject* copy = GameObject::Create("WrapAroundPlayerBar", playerBar->transform()->parent());
    auto* rt = copy->AddComponent<RectTransform>();
    rt->SetAnchors(playerBar->anchorMin(), playerBar->anchorMax());
    rt->SetPivot(playerBar->pivot());
    rt->SetSizeDelta(playerBar->sizeDelta());
    rt->transform()->SetLocalScale(playerBar->transform()->localScale());
    auto* image = copy->AddComponent<Image>();
    if (Image* bar = playerBarImage.Get()) {
        image->SetSprite(bar->sprite());
        image->SetType(bar->type());
        image->SetColor(bar->color());
    }
    image->raycastTarget = false;
    // Drawn just after the bar, under whatever the track shows above it.
    copy->transform()->SetSiblingIndex(playerBar->transform()->GetSiblingIndex() + 1);
    copy->SetActive(false);
    wrapAroundPlayerBar_ = rt;
    wrapImage_ = image;
}

void FishingMinigame::SetBarLook(bool inside) {
    const SpritePtr& look = inside ? hoverPanel_ : normalPanel_;
    if (!look) return;
    if (Image* bar = playerBarImage.Get()) bar->SetSprite(look);
    if (Image* wrap = wrapImage_.Get()) wrap->SetSprite(look);
}

void FishingMinigame::SetBarWidth(float w) {
    if (RectTransform* bar = playerBar.Get()) bar->SetSizeDelta({w, bar->sizeDelta().y});
    if (RectTransform* wrap = wrapAroundPlayerBar_.Get()) wrap->SetSizeDelta({w, wrap->sizeDelta().y});
}

// ---------------------------------------------------------------- a round

void FishingMinigame::StartMiniGame(const Round& round) {
    // The catch score is the scene's score bar when it has one.
    if (!score.current)
        if (FishingManager* manager = FishingManager::Instance(); manager && manager->scoreUI) {
            Ref<FishingScoreUI> bar = manager->scoreUI;
            score.reset = [bar] {
                if (bar) bar->ResetScore();
            };
            score.update = [bar](bool inside) {
                if (bar) bar->UpdateScore(inside);
            };
            score.current = [bar] { return bar ? bar->CurrentScore() : 0.0f; };
            score.increase = [bar](float p) {
                if (bar) bar->IncreaseScoreByPercentage(p);
            };
            score.show = [bar](bool shown) {
                if (bar) bar->gameObject()->SetActive(shown);
            };
        }
    if (!round.fish) {
        Log::Error("FishingMinigame: a round needs the hooked fish's sprite");
        return;
    }
    fishSprite_ = round.fish;
    beginnerMode_ = round.beginnerMode;
    hitMineThisRound = false;
    // InitializeGameState
    if (panel) panel->SetAlpha(1);
    gameInProgress_ = true;
    velocity = 0;
    if (AudioSource* boat = boatSound.Get()) boat->Play();
    {
        const auto& table = Config::LocationMineSpawnDict();
        const Config::MineSpawnParameters* row = table.get(Lower(round.location));
        const float lo = row ? row->MinInterval : Config::MINE_SPAWN_MIN_INTERVAL;
        const float hi = row ? row->MaxInterval : Config::MINE_SPAWN_MAX_INTERVAL;
        MineSpawnMinInterval = lo * MineIntervalFactor;
        MineSpawnMaxInterval = hi * MineIntervalFactor;
    }
    if (fishThrashing) fishThrashing->SetAnchoredPosition(originalFishThrashingPosition_);
    // SetupFish
    if (fishMask) {
        GameObject* fish = Instantiate(fishOnLineTemplate, fishMask->transform());
        if (fish) {
            fishOnLine_ = fish;
            fish->transform()->SetLocalPosition(Vector3(0, 0, 10));
            fish->transform()->SetLocalScale(Vector3(-1, 1, 1));
            Image* image = fish->GetComponent<Image>();
            if (!image) image = fish->AddComponent<Image>();
            image->SetSprite(fishSprite_);
            image->raycastTarget = true;
            if (!fish->GetComponent<FishOnLineTap>()) fish->AddComponent<FishOnLineTap>();
            fishSpriteImage_ = image;
            if (Transform* marker = fish->transform()->Find("ClickIndicator")) {
                clickIndicatorImage_ = marker->gameObject()->GetComponent<Image>();
                if (Image* m = clickIndicatorImage_.Get()) {
                    indicatorColor_ = m->color();
                    SetAlpha(m, 0);
                }
            }
        }
    }
    fishKey_ = Utility::RemoveNumbers(fishSprite_->name());
    std::string species = Utility::GetFishType(fishKey_);
    if (Lower(species).find("unique") != std::string::npos) species = fishKey_;
    isDiscus_ = species == "Discus";
    timeWithFishOnLine_ = 0;
    if (const auto* row = Config::FishingParametersDict().get(species)) {
        frequency_ = row->frequency;
        amplitude_ = row->amplitude;
    } else {
        Log::Warning("FishingMinigame: no fishing parameters for " + species + "; the last ones stay");
    }
    // SetupVisuals
    if (Image* track = mainBarImage.Get())
        track->SetSprite(SpriteAssets::Load(Lower(species).find("unique") != std::string::npos ? "Art/UI/Fishing/PlayerBarBgGold"
                                                                                             : "Art/UI/Fishing/PlayerBarBg"));
    // UpdatePlayerBarSize
    basePlayerBarWidth_ = BarWidth() * PlayerBarSizeMultiplier;
    SetBarWidth(basePlayerBarWidth_);
    UpdateAbilityButtonState();
    if (chestProgressBar) chestProgressBar->SetFillAmount(0);
    if (score.show) score.show(true);
    if (score.reset) score.reset();
    ownScore_ = 1;
    if (fishThrashing) fishThrashing->gameObject()->SetActive(true);
    if (progressBar) progressBar->SetFillAmount(progress);
    if (!beginnerMode_) {
        fishJumpRoutine_ = StartCoroutine(FishJumpRoutine());
        mineSpawnRoutine_ = StartCoroutine(MineSpawnRoutine());
        chestSpawnRoutine_ = StartCoroutine(ChestSpawnRoutine());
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
        Finished done = std::move(finished_);
        finished_ = nullptr;
        if (done) done(outcome);
        return;
    }
    if (LineRendererFishing* line = line_.Get(); line && fishOnLine_) {
        if (!lineEnd_) lineEnd_ = GameObject::Create("FishOnLineEnd");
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
    GameObject* fish = fishOnLine_.Get();
    Camera* camera = Camera::main();
    if (!end || !fish || !camera) return;
    const Vector2 screen = fish->GetComponent<RectTransform>()->worldRect().center();
    Vector3 world = camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
    world.z = 0;
    end->transform()->SetPosition(world);
}

void FishingMinigame::Update() {
    if (gameInProgress_) FollowWithLine();
    if (gameInProgress_) {
        const float dt = Time::deltaTime();
        if (beginnerMode_ && !hintActive) BeginnerSideHint();
        if (isDiscus_) timeWithFishOnLine_ += dt;
        HandlePlayerMovement(dt);
        MoveBar(dt);
        CheckMineCollision();
        MoveFish(dt);
        MoveCharacter(dt);
        CheckWinCondition(dt);
        CheckMineCollision();
        CheckChestCollision(dt);
    }
    if (waitingForHintTap_ && (Input::GetMouseButtonDown(0) || Input::touchCount() > 0)) HideHintAndResume();
}

void FishingMinigame::HandlePlayerMovement(float dt) {
    std::optional<float> steer;
    auto onFish = [&](Vector2 screen) {
        GameObject* fish = fishOnLine_.Get();
        if (!fish) return false;
        for (GameObject* hit : EventSystem::RaycastAll(screen))
            if (hit == fish) return true;
        return false;
    };
    if (Input::touchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        if (!onFish(touch.position) && (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary))
            steer = touch.position.x;
    } else if (Input::GetMouseButton(0)) {
        const Vector3 m = Input::mousePosition();
        if (onFish({m.x, m.y}))
            Log::Info("Interacting with fish");
        else
            steer = m.x;
    }
    if (!steer || *steer <= 0) {
        characterTargetPosition_ = characterStartPos_;
        return;
    }
    // Exactly at the middle the held point changes nothing, not even the lean.
    const float half = std::floor(static_cast<float>(Screen::width()) / 2);
    if (*steer < half) {
        velocity -= Acceleration * dt;
        characterTargetPosition_ = characterStartPos_ - Vector3(characterMoveDistance, 0, 0);
    } else if (*steer > half) {
        velocity += Acceleration * dt;
        characterTargetPosition_ = characterStartPos_ + Vector3(characterMoveDistance, 0, 0);
    }
}

void FishingMinigame::MoveBar(float dt) {
    RectTransform* bar = playerBar.Get();
    if (!bar) return;
    velocity = std::clamp(velocity, -MaxVelocity, MaxVelocity);
    Vector2 p = bar->anchoredPosition();
    float offset = p.x + velocity * dt;
    const float halfTrack = mainBarWidth_ / 2;
    const float halfBar = BarWidth() / 2;
    RectTransform* wrap = wrapAroundPlayerBar_.Get();
    if (!GhostlyBlankActive) {
        if (offset <= halfBar - halfTrack) {
            offset = halfBar - halfTrack;
            velocity = -BounceMultiplier * velocity;
        } else if (offset >= halfTrack - halfBar) {
            offset = halfTrack - halfBar;
            velocity = -BounceMultiplier * velocity;
        }
    } else {
        // Past an end the bar shows partly at both ends and, once wholly past, goes on from the other.
        auto showWrap = [&](float at) {
            if (!wrap) return;
            wrap->gameObject()->SetActive(true);
            wrap->SetAnchoredPosition({at, p.y});
        };
        if (offset < halfBar - halfTrack) {
            const float copy = offset + mainBarWidth_;
            showWrap(copy);
            if (offset < -halfTrack - halfBar) {
                offset = copy;
                if (wrap) wrap->gameObject()->SetActive(false);
            }
        } else if (offset > halfTrack - halfBar) {
            const float copy = offset - mainBarWidth_;
            showWrap(copy);
            if (offset > halfTrack + halfBar) {
                offset = copy;
                if (wrap) wrap->gameObject()->SetActive(false);
            }
        } else if (wrap) {
            wrap->gameObject()->SetActive(false);
        }
    }
    bar->SetAnchoredPosition({offset, p.y});
    velocity *= isMobilePlatform ? mobileDamping : desktopDamping;
}

void FishingMinigame::MoveFish(float dt) {
    RectTransform* marker = fishThrashing.Get();
    RectTransform* track = mainBar.Get();
    if (!marker || !track) return;
    const float t = Time::time();
    const float f = frequency_, a = amplitude_;
    float m = 1.4f * (Mathf::PerlinNoise(t * f, 0) - 0.5f) + 0.3f * std::sin(0.5f * t * f);
    if (WeightedTackleActive) {
        const float target = IsFishInsideBar() ? 0.9f : 1.0f;
        currentSlowdownMultiplier_ += (target - currentSlowdownMultiplier_) * std::min(1.0f, 3 * dt);
        m *= currentSlowdownMultiplier_;
    }
    const float ramp = std::min(1.0f, currentTime);
    currentTime += dt;
    const Rect trackRect = SceneRect(track);
    const float c = trackRect.center().x, W = trackRect.width, w = SceneRect(marker).width;
    float x = c + 0.25f * W * std::sin(0.2f * t) + ramp * m * a * (W - w) / 2;
    x = std::clamp(x, c - W / 2 + w / 2, c + W / 2 - w / 2);
    SetSceneX(marker, x);
}

void FishingMinigame::MoveCharacter(float dt) {
    Transform* c = character.Get();
    if (!c) return;
    const float k = std::min(1.0f, characterLerpSpeed * dt);
    Vector3 p = c->localPosition();
    p.x += (characterTargetPosition_.x - p.x) * k;
    p.y += (characterTargetPosition_.y - p.y) * k;
    p.z = 0;
    c->SetLocalPosition(p);
}

bool FishingMinigame::IsFishInsideBar() const {
    if (!fishThrashing || !playerBar) return false;
    const Rect fish = SceneRect(fishThrashing.Get());
    const Rect bar = SceneRect(playerBar.Get());
    return fish.xMin() >= bar.xMin() && fish.xMax() <= bar.xMax();
}

bool FishingMinigame::Overlaps(RectTransform* other) const {
    if (!other || !playerBar) return false;
    const Rect bar = SceneRect(playerBar.Get());
    const Rect o = SceneRect(other);
    return bar.xMin() <= o.xMax() && bar.xMax() >= o.xMin();
}

void FishingMinigame::CheckWinCondition(float dt) {
    const bool inside = IsFishInsideBar();
    if (inside) {
        progress += ProgressIncreaseRate * dt;
        if (progressBar) progressBar->SetColor(barColorGreen);
    } else {
        progress -= ProgressDecreaseRate * dt;
        if (progressBar) progressBar->SetColor(barColorRed);
    }
    SetBarLook(inside);
    if (score.update) {
        score.update(inside);
    } else if (!inside) {
        ownScore_ = std::max(0.0f, ownScore_ - 0.05f * dt);
    }
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (progressBar) progressBar->SetFillAmount(progress);
    if (progress >= 1)
        OnWin();
    else if (progress <= 0)
        OnLose();
}

void FishingMinigame::BeginnerSideHint() {
    if (IsFishInsideBar()) {
        timeOnLeft_ = timeOnRight_ = 0;
        return;
    }
    const float barCentre = SceneRect(playerBar.Get()).center().x;
    const float fish = FishCentre();
    const float dt = Time::unscaledDeltaTime();
    if (barCentre > fish) {
        timeOnRight_ += dt;
        timeOnLeft_ = 0;
        if (timeOnRight_ > hintThreshold) ShowHintAndPause(true);
    } else if (barCentre < fish) {
        timeOnLeft_ += dt;
        timeOnRight_ = 0;
        if (timeOnLeft_ > hintThreshold) ShowHintAndPause(false);
    } else {
        timeOnLeft_ = timeOnRight_ = 0;
    }
}

void FishingMinigame::ShowHintAndPause(bool left) {
    hintActive = true;
    waitingForHintTap_ = true;
    Time::SetTimeScale(0);
    if (GameObject* l = hintClickLeft.Get()) l->SetActive(left);
    if (GameObject* r = hintClickRight.Get()) r->SetActive(!left);
}

void FishingMinigame::HideHintAndResume() {
    hintActive = false;
    waitingForHintTap_ = false;
    Time::SetTimeScale(1);
    if (GameObject* l = hintClickLeft.Get()) l->SetActive(false);
    if (GameObject* r = hintClickRight.Get()) r->SetActive(false);
    timeOnLeft_ = timeOnRight_ = 0;
}

// ---------------------------------------------------------------- the speed boost

void FishingMinigame::UpdateAbilityButtonState() {
    GameObject* button = boostGripButton.Get();
    if (!BoostGripActive) {
        if (button) button->SetActive(false);
        return;
    }
    Acceleration = 150;
    MaxVelocity = 100;
    if (button) button->SetActive(true);
    if (GameObject* cooldown = boostGripCooldown.Get()) cooldown->SetActive(false);
    if (Image* icon = boostIcon.Get()) icon->SetColor(Color::White());
    if (Button* b = boostButton.Get()) b->SetInteractable(!boostRoutine_);
}

void FishingMinigame::AbilitySpeedBoost() {
    if (boostRoutine_) StopCoroutine(boostRoutine_);
    boostRoutine_ = StartCoroutine(ApplySpeedBoost());
}

Coroutine FishingMinigame::ApplySpeedBoost() {
    UISoundManager::Play("powerup");
    if (Image* icon = boostIcon.Get()) {
        icon->transform()->SetLocalPosition(Vector3(0, -0.5f, 0));
        SetAlpha(icon, 0.3f);
    }
    if (Button* b = boostButton.Get()) {
        if (Image* face = b->GetComponent<Image>()) face->SetSprite(pressedSprite_);
        b->SetInteractable(false);
    }
    const float acceleration = Acceleration, maxVelocity = MaxVelocity;
    Acceleration = 300;
    MaxVelocity = 200;
    co_await WaitForSeconds{10};
    UISoundManager::Play("click2");
    Acceleration = acceleration;
    MaxVelocity = maxVelocity;
    if (Image* icon = boostIcon.Get()) icon->transform()->SetLocalPosition(Vector3(0, 1.5f, 0));
    if (Button* b = boostButton.Get())
        if (Image* face = b->GetComponent<Image>()) face->SetSprite(normalSprite_);
    if (GameObject* cooldown = boostGripCooldown.Get()) cooldown->SetActive(true);
    if (Image* fill = boostCooldownFill.Get()) fill->SetFillAmount(0);
    const float start = Time::time();
    for (float e = 0; e < 20; e = Time::time() - start) {
        if (Image* fill = boostCooldownFill.Get()) fill->SetFillAmount(e / 20);
        co_await NextFrame{};
    }
    boostRoutine_ = {};
    ResetBoostButton();
}

// The button as it rests: enabled, its normal look, the icon up and opaque, no cooldown.
void FishingMinigame::ResetBoostButton() {
    if (Button* b = boostButton.Get()) {
        b->SetInteractable(true);
        if (Image* face = b->GetComponent<Image>(); face && normalSprite_) face->SetSprite(normalSprite_);
    }
    if (Image* icon = boostIcon.Get()) {
        icon->transform()->SetLocalPosition(Vector3(0, 1.5f, 0));
        SetAlpha(icon, 1);
    }
    if (GameObject* cooldown = boostGripCooldown.Get()) cooldown->SetActive(false);
}

// ---------------------------------------------------------------- the end of a round

void FishingMinigame::OnWin() {
    if (isDiscus_ && timeWithFishOnLine_ >= 60)
        if (Player* player = Player::Instance()) player->CompleteComplexAchievement("PATIENT_FISHER");
    // A fish landed after a mine cost progress.
    if (hitMineThisRound)
        if (Player* player = Player::Instance()) player->CompleteComplexAchievement("MINE_RECOVERY");
    gameInProgress_ = false;
    if (panel) panel->SetAlpha(0);
    const SpritePtr fish = fishSprite_;
    const int chests = chestsCollected;
    const float finalScore = CurrentScore();
    Ref<FishingMinigame> self(this);
    Finished done = std::move(finished_);
    finished_ = nullptr;
    if (onWon) onWon(fish, chests, finalScore);
    if (done) {
        ReelInOutcome outcome;
        outcome.won = true;
        outcome.fish = fish;
        outcome.chestsCollected = chests;
        outcome.score = finalScore;
        done(outcome);
    }
    if (self) ResetGameElements();
}

void FishingMinigame::OnLose() {
    gameInProgress_ = false;
    if (panel) panel->SetAlpha(0);
    const int chests = chestsCollected;
    Ref<FishingMinigame> self(this);
    Finished done = std::move(finished_);
    finished_ = nullptr;
    const SpritePtr fish = fishSprite_;
    if (onLost) onLost(chests);
    if (done) {
        ReelInOutcome outcome;
        outcome.fish = fish;
        outcome.chestsCollected = chests;
        done(outcome);
    }
    if (self) ResetGameElements();
}

void FishingMinigame::ResetGameElements() {
    chestsCollected = 0;
    for (CoroutineHandle* h : {&fishJumpRoutine_, &jumpRoutine_, &bonusRoutine_}) {
        if (*h) StopCoroutine(*h);
        *h = {};
    }
    ++barTweenGeneration_;
    if (GameObject* fish = fishOnLine_.Get()) Destroy(fish);
    fishOnLine_ = {};
    progress = 0.5f;
    if (progressBar) progressBar->SetFillAmount(progress);
    if (RectTransform* bar = playerBar.Get()) bar->SetAnchoredPosition({0, bar->anchoredPosition().y});
    if (LineRendererFishing* line = line_.Get()) line->ClearLine();
    line_ = {};
    if (GameObject* rod = rodAnim.Get()) rod->SetActive(false);
    if (AudioSource* boat = boatSound.Get()) boat->Stop();
    isFishJumping = false;
    fishSpriteImage_ = {};
    clickIndicatorImage_ = {};
    if (fishThrashing) fishThrashing->gameObject()->SetActive(false);
    if (score.show) score.show(false);
    currentTime = 0;
    SetBarWidth(originalPlayerBarWidth_);
    basePlayerBarWidth_ = originalPlayerBarWidth_;
    isBonusActive = false;
    if (RectTransform* wrap = wrapAroundPlayerBar_.Get()) wrap->gameObject()->SetActive(false);
    for (CoroutineHandle* h : {&mineSpawnRoutine_, &mineLifeRoutine_}) {
        if (*h) StopCoroutine(*h);
        *h = {};
    }
    if (GameObject* mine = activeMine_.Get()) Destroy(mine);
    activeMine_ = {};
    mineArmed_ = false;
    // A round that ends during a boost or its cooldown leaves the button ready for the next one.
    if (boostRoutine_) StopCoroutine(boostRoutine_);
    boostRoutine_ = {};
    ResetBoostButton();
    if (GameObject* button = boostGripButton.Get()) button->SetActive(false);
    for (CoroutineHandle* h : {&chestSpawnRoutine_, &chestTimerRoutine_}) {
        if (*h) StopCoroutine(*h);
        *h = {};
    }
    if (GameObject* chest = activeChest_.Get()) Destroy(chest);
    activeChest_ = {};
    hasSpawnedChest_ = false;
    isChestBeingCollected_ = false;
    if (chestProgressBar) chestProgressBar->SetFillAmount(0);
    if (AudioSource* s = chestFillSource_.Get()) s->Stop();
    if (AudioSource* s = mineTickSource_.Get()) s->Stop();
    timeWithFishOnLine_ = 0;
    isDiscus_ = false;
    hasIncrementedTapForCurrentJump_ = false;
    if (hintActive) HideHintAndResume();
}

// ---------------------------------------------------------------- first-time hints

Coroutine FishingMinigame::FirstTimeHints(const char* first, const char* second) {
    Player* player = Player::Instance();
    HintManager* hints = HintManager::Instance.Get();
    if (!player || !hints || !player->IsFirstTime(first)) co_return;
    Time::SetTimeScale(0);
    const std::string next = second ? second : "";
    const bool shown = hints->ShowHint(first, [next] {
        if (next.empty()) {
            Time::SetTimeScale(1);
            return;
        }
        UISoundManager::Play("click1");
        HintManager* h = HintManager::Instance.Get();
        if (!h || !h->ShowHint(next, [] {
                Time::SetTimeScale(1);
                UISoundManager::Play("click1");
            }))
            Time::SetTimeScale(1);
    });
    if (!shown) Time::SetTimeScale(1);
}

// ---------------------------------------------------------------- mines

Coroutine FishingMinigame::MineSpawnRoutine() {
    while (gameInProgress_) {
        co_await WaitForSeconds{Random::Range(MineSpawnMinInterval, MineSpawnMaxInterval)};
        if (!gameInProgress_) co_return;
        if (!activeMine_) co_await SpawnMineWithWarning();
    }
}

Coroutine FishingMinigame::SpawnMineWithWarning() {
    RectTransform* holder = minesHolder.Get();
    GameObject* mine = holder ? Instantiate(mineTemplate, holder->transform()) : nullptr;
    RectTransform* rt = RectOf(mine);
    if (!rt) co_return;
    activeMine_ = mine;
    mineArmed_ = false;
    mineFill_ = mine->GetComponent<Image>();
    mineOverlay_ = {};
    if (mine->transform()->childCount() > 0)
        mineOverlay_ = mine->transform()->GetChild(0)->gameObject()->GetComponent<Image>();
    const Rect track = SceneRect(mainBar.Get());
    const float mw = SceneRect(rt).width;
    SetSceneX(rt, Random::Range(track.xMin() + mw / 2, track.xMax() - mw / 2));
    StartCoroutine(FirstTimeHints("FirstTimeMine", "FirstTimeMine2"));
    const Ref<GameObject> self(mine);
    AudioSource* tick = mineTickSource_.Get();
    if (mineFill_) mineFill_->SetFillAmount(0);
    SetAlpha(mineOverlay_.Get(), 0);
    if (tick) {
        tick->SetClip(AudioClip::Load("Sound/SFX/chestFill"));
        tick->Play();
    }
    const float warnStart = Time::time();
    for (float e = 0; e < mineWarningDuration; e = Time::time() - warnStart) {
        if (!self) {
            if (tick) tick->Stop();
            co_return;
        }
        const float k = mineWarningDuration > 0 ? e / mineWarningDuration : 1;
        if (tick) tick->SetPitch(minPitch + std::min(1.0f, k) * (maxPitch - minPitch));
        if (mineFill_) mineFill_->SetFillAmount(k);
        SetAlpha(mineOverlay_.Get(), k);
        co_await NextFrame{};
    }
    if (tick) tick->Stop();
    if (!self) co_return;
    UISoundManager::Play("Playful Keys - Wither 03");
    if (mineFill_) mineFill_->SetFillAmount(1);
    SetAlpha(mineOverlay_.Get(), 1);
    mineArmed_ = true;
    co_await WaitForSeconds{3};
    if (!self) co_return;
    if (tick) {
        tick->SetClip(AudioClip::Load("Sound/SFX/ticktock"));
        tick->Play();
    }
    const float flashStart = Time::time();
    for (float e = 0; e < 2; e = Time::time() - flashStart) {
        if (!self) break;
        SetAlpha(mineFill_.Get(), Blink(e));
        SetAlpha(mineOverlay_.Get(), Blink(e));
        co_await NextFrame{};
    }
    if (tick) tick->Stop();
    if (self) Destroy(self.Get());
    if (activeMine_ == self) activeMine_ = {};
    mineArmed_ = false;
}

void FishingMinigame::CheckMineCollision() {
    if (!gameInProgress_ || !activeMine_ || !mineArmed_) return;
    RectTransform* rt = RectOf(activeMine_.Get());
    if (!rt || !mineFill_ || !Overlaps(rt)) return;
    Log::Info("Mine hit!");
    progress = std::max(0.0f, progress - mineProgressPenalty);
    if (progressBar) progressBar->SetFillAmount(progress);
    hitMineThisRound = true;
    UISoundManager::Play("explosion");
    ShakeTrack();
    Destroy(activeMine_.Get());
    activeMine_ = {};
    mineArmed_ = false;
}

void FishingMinigame::ShakeTrack() {
    RectTransform* track = mainBar.Get();
    if (!track) return;
    // A shake still running is finished at once: the new one starts from the rest position.
    if (trackShaking_) track->SetAnchoredPosition(trackRest_);
    trackRest_ = track->anchoredPosition();
    ++shakeGeneration_;
    StartCoroutine(ShakeTrackRoutine());
}

Coroutine FishingMinigame::ShakeTrackRoutine() {
    const int generation = shakeGeneration_;
    trackShaking_ = true;
    // Thirteen moves of 0.03 s: six times to +0.3 and -0.3, then back, eased out over the whole.
    const float total = 13 * 0.03f;
    const float start = Time::time();
    for (float e = 0; e < total; e = Time::time() - start) {
        if (generation != shakeGeneration_ || !mainBar) co_return;
        const float eased = Easing::Evaluate(Ease::OutQuad, e / total) * total;
        const int step = std::min(12, static_cast<int>(eased / 0.03f));
        const float within = eased / 0.03f - static_cast<float>(step);
        auto at = [](int i) { return i >= 12 ? 0.0f : (i % 2 == 0 ? 0.3f : -0.3f); };
        const float from = step == 0 ? 0.0f : at(step - 1);
        const float x = from + (at(step) - from) * within;
        mainBar->SetAnchoredPosition(trackRest_ + Vector2(x, 0));
        co_await NextFrame{};
    }
    if (generation == shakeGeneration_ && mainBar) {
        mainBar->SetAnchoredPosition(trackRest_);
        trackShaking_ = false;
    }
}

// ---------------------------------------------------------------- the chest

Coroutine FishingMinigame::ChestSpawnRoutine() {
    if (Random::Value() > chestSpawnProbability_) {
        hasSpawnedChest_ = true;
        co_return;
    }
    while (gameInProgress_) {
        co_await WaitForSeconds{Random::Range(chestSpawnMinInterval, chestSpawnMaxInterval)};
        if (!gameInProgress_) co_return;
        if (activeChest_ || hasSpawnedChest_) continue;
        hasSpawnedChest_ = true;
        if (ChestGauge() <= 0) chestCollectionStartTime_ = Time::time();
        UISoundManager::Play("bitealert");
        RectTransform* holder = chestsHolder.Get();
        GameObject* chest = holder ? Instantiate(chestTemplate, holder->transform()) : nullptr;
        RectTransform* rt = RectOf(chest);
        if (!rt) continue;
        activeChest_ = chest;
        if (chestProgressBar) chestProgressBar->SetFillAmount(0);
        const Rect track = SceneRect(mainBar.Get());
        const float cw = SceneRect(rt).width;
        const Rect bar = SceneRect(playerBar.Get());
        const float bw = bar.width, bx = bar.center().x;
        const float lo = track.xMin() + 0.75f * cw, hi = track.xMax() - 0.75f * cw;
        float x = 0;
        bool clear = false;
        for (int draw = 0; draw < 9 && !clear; ++draw) {
            x = Random::Range(lo, hi);
            clear = std::abs(x - bx) >= (cw + bw) / 2;
        }
        if (!clear) x = std::abs(hi - bx) >= std::abs(lo - bx) ? hi : lo;
        rt->SetAnchoredPosition({rt->anchoredPosition().x, 0.7f});
        SetSceneX(rt, x);
        // It rests and shakes where it was placed, away from the bar.
        chestRest_ = rt->anchoredPosition();
        StartCoroutine(FirstTimeHints("FirstTimeChest", "FirstTimeChest2"));
        chestTimerRoutine_ = StartCoroutine(DespawnChestAfterDelay(chest));
    }
}

void FishingMinigame::CheckChestCollision(float dt) {
    AudioSource* fill = chestFillSource_.Get();
    RectTransform* rt = RectOf(activeChest_.Get());
    if (!gameInProgress_ || !rt || isChestBeingCollected_) {
        if (fill) fill->Stop();
        return;
    }
    float g = ChestGauge();
    if (Overlaps(rt)) {
        const float s = (1 - g) * 0.4f;
        rt->SetAnchoredPosition(chestRest_ + Vector2(Random::Range(-s, s), Random::Range(-s, s)));
        if (fill) {
            if (!fill->isPlaying()) fill->Play();
            fill->SetPitch(minPitch + g * (maxPitch - minPitch));
        }
        g += chestFillRate * dt;
        if (chestProgressBar) chestProgressBar->SetFillAmount(g);
        if (g >= 0.99f && !isChestBeingCollected_) {
            if (Time::time() - chestCollectionStartTime_ <= 5)
                if (Player* player = Player::Instance()) player->CompleteComplexAchievement("SPEED_LOOTER");
            if (fill) fill->Stop();
            isChestBeingCollected_ = true;
            if (chestProgressBar) chestProgressBar->SetFillAmount(0);
            StartCoroutine(CollectChest());
        }
    } else {
        rt->SetAnchoredPosition(chestRest_);
        if (fill) fill->Stop();
        g = std::max(0.0f, g - chestDrainRate * dt);
        if (chestProgressBar) chestProgressBar->SetFillAmount(g);
    }
}

Coroutine FishingMinigame::CollectChest() {
    ++chestsCollected;
    const Ref<GameObject> chest = activeChest_;
    co_await NextFrame{};
    UISoundManager::Play("powerup");
    co_await WaitForSeconds{0.1f};
    if (chest) Destroy(chest.Get());
    if (activeChest_ == chest) activeChest_ = {};
    if (chestSpawnRoutine_) StopCoroutine(chestSpawnRoutine_);
    chestSpawnRoutine_ = {};
    if (chestTimerRoutine_) StopCoroutine(chestTimerRoutine_);
    chestTimerRoutine_ = {};
    isChestBeingCollected_ = false;
}

Coroutine FishingMinigame::DespawnChestAfterDelay(Ref<GameObject> chest) {
    co_await WaitForSeconds{30};
    if (!chest || activeChest_ != chest || isChestBeingCollected_) co_return;
    Image* image = chest->GetComponent<Image>();
    const float start = Time::time();
    for (float e = 0; e < 2; e = Time::time() - start) {
        if (!chest || isChestBeingCollected_) co_return;
        SetAlpha(image, Blink(e));
        co_await NextFrame{};
    }
    if (chest && !isChestBeingCollected_) {
        Destroy(chest.Get());
        if (activeChest_ == chest) activeChest_ = {};
    }
}

// ---------------------------------------------------------------- leaps

Coroutine FishingMinigame::FishJumpRoutine() {
    while (gameInProgress_) {
        co_await WaitForSeconds{Random::Range(FishJumpMinWaitTime, FishJumpMaxWaitTime)};
        if (!gameInProgress_) co_return;
        if (!isFishJumping) co_await FishJump();
    }
}

Coroutine FishingMinigame::FishJump() {
    StartCoroutine(FirstTimeHints("FirstTimeFishJumped", nullptr));
    Player* player = Player::Instance();
    // The leap shows the variant; an owned one stays owned.
    if (player && player->GetFishCollectionState(fishKey_) != Config::FishCollectionState::Owned)
        player->UpdateFishCollectionState(fishKey_, Config::FishCollectionState::Seen);
    const Ref<GameObject> fish = fishOnLine_;
    const Ref<Image> marker = clickIndicatorImage_;
    if (!fish || !fishSpriteImage_) co_return;
    isFishJumping = true;
    hasIncrementedTapForCurrentJump_ = false;
    const bool showMarker = marker && player && player->OwnedFish.size() < 10;
    Transform* t = fish->transform();
    const Vector3 start = t->localPosition();
    const Vector3 top = start + Vector3(0, 2.6f, 0);
    const Quaternion markerRotation = marker ? marker->transform()->rotation() : Quaternion();
    auto markerStep = [&](float alpha) {
        if (Image* m = marker.Get()) {
            Color c = indicatorColor_;
            c.a = showMarker ? alpha : 0;
            m->SetColor(c);
            m->transform()->SetRotation(markerRotation);
        }
    };
    UISoundManager::Play("splash1");
    float begin = Time::time();
    for (float e = 0;; e = Time::time() - begin) {
        if (!fish) co_return;
        const float u = std::min(1.0f, e);
        const float k = 1 - (1 - u) * (1 - u) * (1 - u);
        t->SetLocalPosition(start + (top - start) * std::min(1.0f, k));
        t->SetLocalEulerAngles(Vector3(0, 0, -10 + (-25 + 10) * k));
        markerStep(k);
        if (e >= 1) break;
        co_await NextFrame{};
    }
    begin = Time::time();
    for (float e = 0;; e = Time::time() - begin) {
        if (!fish) co_return;
        const float u = std::min(1.0f, e);
        const float k = u * u * u;
        t->SetLocalPosition(top + (start - top) * std::min(1.0f, k));
        t->SetLocalEulerAngles(Vector3(0, 0, -25 + 50 * k));
        markerStep(1 - k);
        if (e >= 1) break;
        co_await NextFrame{};
    }
    UISoundManager::Play("splash2");
    if (fish) {
        t->SetLocalPosition(start);
        t->SetLocalEulerAngles(Vector3(0, 0, -10));
    }
    markerStep(0);
    isFishJumping = false;
    hasIncrementedTapForCurrentJump_ = false;
}

void FishingMinigame::FishOnLineClicked() {
    if (!isFishJumping || hasIncrementedTapForCurrentJump_) return;
    if (Player* player = Player::Instance()) player->IncrementAchievementProgress("FISH_TAPPER", 1);
    Log::Info("ZOK: Incrementing fish tapper");
    hasIncrementedTapForCurrentJump_ = true;
    if (score.increase)
        score.increase(0.2f);
    else
        ownScore_ = std::min(1.0f, ownScore_ + 0.2f);
    if (GameObject* fish = fishOnLine_.Get()) {
        // A pop of the fish, which stays mirrored.
        Ref<GameObject> ref(fish);
        StartCoroutine([](Ref<GameObject> f) -> Coroutine {
            const float start = Time::time();
            for (float e = 0; e < 0.3f; e = Time::time() - start) {
                if (!f) co_return;
                const float s = e < 0.1f ? 1 + 0.2f * Easing::Evaluate(Ease::OutQuad, e / 0.1f)
                                         : 1.2f - 0.2f * Easing::Evaluate(Ease::InOutQuad, (e - 0.1f) / 0.2f);
                f->transform()->SetLocalScale(Vector3(-s, s, 1));
                co_await NextFrame{};
            }
            if (f) f->transform()->SetLocalScale(Vector3(-1, 1, 1));
        }(ref));
    }
    if (!isBonusActive) bonusRoutine_ = StartCoroutine(ApplyPlayerBarBonus());
}

Coroutine FishingMinigame::TweenBarWidth(float to, float seconds) {
    const int generation = barTweenGeneration_;
    const float from = BarWidth();
    const float start = Time::time();
    for (float e = 0; e < seconds; e = Time::time() - start) {
        if (generation != barTweenGeneration_) co_return;
        SetBarWidth(from + (to - from) * (e / seconds));
        co_await NextFrame{};
    }
    if (generation == barTweenGeneration_) SetBarWidth(to);
}

Coroutine FishingMinigame::ApplyPlayerBarBonus() {
    if (isBonusActive) co_return;
    isBonusActive = true;
    UISoundManager::Play("powerup");
    co_await TweenBarWidth(basePlayerBarWidth_ + playerBarSizeIncrease, 0.1f);
    co_await WaitForSeconds{bonusDuration};
    UISoundManager::Play("powerdown");
    co_await TweenBarWidth(basePlayerBarWidth_, 0.1f);
    isBonusActive = false;
}

void FishingMinigame::RegisterWithFishingLoop() {
    ReelInHooks::game() = [](GameObject* host) -> ReelInGame* {
        FishingMinigame* game = ReelLayout::Build(host);
        Prefabs::BuildCatchResults();
        return game;
    };
    ReelInHooks::results() = [](const ReelInOutcome& outcome, std::function<void()> done) {
        CatchResults* results = CatchResults::Instance();
        if (!results) results = Prefabs::BuildCatchResults();
        if (!results->character)
            if (GameObject* c = GameObject::Find("Character")) results->character = c->transform();
        if (outcome.won)
            results->ShowWon(outcome.fish, outcome.chestsCollected, outcome.score, std::move(done));
        else
            results->ShowLost(outcome.chestsCollected, std::move(done));
    };
}
