/*
 * Runs a round of bubble popping, leaving scoring, timing and odds to the rules object. Start
 * prepares the screen and its limits, StartGame sets the active flag and launches the spawning
 * coroutine, and Update handles taps and advances the clock until time runs out. Pops and escaped
 * bubbles change the rules' state first, then the texts are redrawn from it. GameOver clears the
 * flag, which ends the spawning too.
 */
#include "game/MiniGames/BubbleBust/BubbleBustMinigame.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "game/Core/Save/Player.h"
#include "game/MiniGames/BubbleBust/BubbleBustBubble.h"
#include "game/MiniGames/MiniGameLeaderboard.h"
#include "game/MiniGames/MiniGameRound.h"
#include "game/MiniGames/PlayNeed.h"
#include "game/Sound/UISoundManager.h"

using engine::Ref;

engine::Ref<BubbleBustMinigame> BubbleBustMinigame::instance_;

void BubbleBustMinigame::Awake() { engine::ClaimSingleton(instance_, this); }

void BubbleBustMinigame::OnDestroy() {
    // Only the registered instance clears the reference; a duplicate being destroyed must not
    // unregister the live one.
    if (instance_.Get() == this) instance_ = nullptr;
}

void BubbleBustMinigame::Start() {
    MinigameUtility::SetupPlayerFish(fishFrame, this);
    if (startScreen) startScreen->SetActive(true);
    MiniGameRound::Wire(startBtn, this, &BubbleBustMinigame::StartGame);
    MiniGameRound::Wire(backBtn, this, &BubbleBustMinigame::BackToMiniGameSelect);
    if (playNeed) playNeed->ResetSlider();
    if (MiniGameLeaderboard* board = leaderboard.Get()) {
        board->Begin(kGameName, this);
        board->SetupButtons();
    }
    if (engine::Camera* cam = engine::Camera::main()) {
        const engine::Vector3 topRight = cam->ViewportToWorldPoint({1, 1, 0});
        const engine::Vector3 bottomLeft = cam->ViewportToWorldPoint({0, 0, 0});
        // Bubbles are removed one unit above the visible top, not right at the edge. The side
        // limits lie inside the view by the margin: edges at -5 and 5 with a margin of 1 give -4
        // to 4.
        destroyY_ = topRight.y + 1;
        minX_ = bottomLeft.x + rules.settings.screenEdgeMargin;
        maxX_ = topRight.x - rules.settings.screenEdgeMargin;
    }
    // Taken before any flash can tint the text, since AddScore uses it as the colour to return to.
    if (scoreText) scoreColor_ = scoreText->color();
    ResetState();
    MiniGameRound::ShowLastScore(lastScoreText.Get(), LAST_SCORE_KEY);
}

void BubbleBustMinigame::ResetState() {
    isGameActive = false;
    rules.Reset();
    for (BubbleBustBubble* bubble : engine::FindObjectsOfType<BubbleBustBubble>(true))
        engine::Destroy(bubble->gameObject());
    RefreshTexts();
    if (playNeed) playNeed->ResetSlider();
}

void BubbleBustMinigame::RefreshTexts() {
    if (scoreText) scoreText->SetText(BubbleBustRules::ScoreText(rules.currentScore));
    if (timerText) timerText->SetText(rules.TimerText());
    UpdateMultiplierDisplay();
}

void BubbleBustMinigame::StartGame() {
    // A second start during a round would run another spawning coroutine beside the first and
    // double the bubbles.
    if (isGameActive) return;
    for (BubbleBustBubble* bubble : engine::FindObjectsOfType<BubbleBustBubble>(true))
        engine::Destroy(bubble->gameObject());
    if (startScreen) startScreen->SetActive(false);
    // Must be set before the coroutine starts, because its loop tests the flag before the first
    // bubble.
    isGameActive = true;
    UISoundManager::Play("click1");
    StartCoroutine(SpawnBubbles());
}

engine::Coroutine BubbleBustMinigame::SpawnBubbles() {
    while (isGameActive) {
        SpawnBubble();
        // The wait is asked for anew after each bubble. If the round ends meanwhile, the loop sees
        // the cleared flag on waking and spawns nothing more.
        co_await engine::WaitForSeconds(rules.SpawnWait());
    }
}

void BubbleBustMinigame::SpawnBubble() {
    const engine::Vector3 at(engine::Random::Range(minX_, maxX_), rules.settings.spawnY, 1);
    // This one result picks the prefab and is also handed to the bubble, so its look and its
    // effect on the score agree.
    const bool good = rules.IsGood(engine::Random::Value());
    engine::GameObject* go =
        engine::Instantiate(good ? goodBubble.path : badBubble.path, at, engine::Quaternion::Identity());
    if (BubbleBustBubble* bubble = go ? go->GetComponent<BubbleBustBubble>() : nullptr)
        bubble->Initialize(rules.settings.baseRiseSpeed, rules.settings.sideMovementAmount,
                           rules.settings.movementFrequency, good);
}

void BubbleBustMinigame::Update() {
    // The tap comes before the clock, so a pop in the frame that ends the round still counts in
    // the score GameOver reads.
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::Vector3 p = engine::Input::mousePosition();
        HandleBubbleTap({p.x, p.y});
    }
    if (!isGameActive) return;
    const BubbleBustRules::Tick tick = rules.Advance(engine::Time::deltaTime());
    // Checked ahead of timeUp, whose branch returns; an achievement earned in the final tick would
    // otherwise be lost.
    if (tick.bubbleMaster)
        if (Player* player = Player::Instance()) player->CompleteComplexAchievement("BUBBLE_MASTER");
    if (tick.timeUp) {
        GameOver();
        return;
    }
    if (timerText) timerText->SetText(rules.TimerText());
}

void BubbleBustMinigame::HandleBubbleTap(engine::Vector2 screen) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // With a zero direction this probes a spot rather than a line, half a unit above the tap: a
    // tap at y 2 looks at y 2.5.
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast({world.x, world.y + 0.5f}, engine::Vector2::Zero(), 0.1f);
    if (!hit) return;
    BubbleBustBubble* bubble = hit.collider->GetComponent<BubbleBustBubble>();
    if (!bubble) return;
    // The bubble stays on screen while it fades, so its collider goes off at once; otherwise
    // further taps would score it again.
    hit.collider->SetEnabled(false);

    engine::Transform* t = bubble->transform();
    engine::Sequence pop = engine::Tweens::NewSequence();
    // Growth and fade start together; the growth takes 0.1 seconds and the fade 0.2, so with a
    // sprite the bubble is removed after 0.2.
    pop.Append(engine::Tweens::Scale(t, t->localScale() * 1.2f, 0.1f).SetEase(engine::Ease::OutQuad));
    if (auto* sprite = bubble->GetComponent<engine::SpriteRenderer>())
        pop.Join(engine::Tweens::Fade(sprite, 0.0f, 0.2f).SetEase(engine::Ease::OutQuad));
    // The bubble keeps rising during the pop and its own Update may destroy it first, so the
    // callback checks the Ref.
    Ref<engine::GameObject> popped(bubble->gameObject());
    pop.OnComplete([popped] {
        if (popped) engine::Destroy(popped.Get());
    });

    if (bubble->isGoodBubble()) {
        UISoundManager::Play(bubblePopSounds[engine::Random::Range(0, 3)]);
        AddScore(rules.GoodPop());
        if (playNeed) playNeed->Add(rules.settings.wellbeingIncrease);
    } else {
        AddScore(rules.BadPop());
        UISoundManager::Play("Oily Droplet");
        UISoundManager::Play("error");
    }
    UpdateMultiplierDisplay();
}

void BubbleBustMinigame::AddScore(int points) {
    rules.AddScore(points);
    engine::Text* text = scoreText.Get();
    if (!text) return;
    text->SetText(BubbleBustRules::ScoreText(rules.currentScore));
    // Only a loss flashes the text: 0.2 seconds to red and 0.2 back.
    if (points >= 0) return;
    // A flash that starts before the last has ended goes back to the text's own colour, not to
    // the red of the flash it cut short.
    engine::Tweens::Kill(text, engine::TweenProperty::Color);
    text->SetColor(scoreColor_);
    engine::Sequence flash = engine::Tweens::NewSequence();
    flash.Append(engine::Tweens::ColorTo(text, engine::Color(1, 0, 0, 1), 0.2f).SetEase(engine::Ease::OutQuad));
    flash.Append(engine::Tweens::ColorTo(text, scoreColor_, 0.2f).SetEase(engine::Ease::InQuad));
}

void BubbleBustMinigame::ResetMultiplier() {
    rules.currentMultiplier = 1;
    UpdateMultiplierDisplay();
}

// Called by a good bubble from its Update, just before it destroys itself.
void BubbleBustMinigame::GoodBubbleEscaped() {
    rules.GoodEscaped();
    UpdateMultiplierDisplay();
}

void BubbleBustMinigame::UpdateMultiplierDisplay() {
    engine::Text* text = multiplierText.Get();
    if (!text) return;
    const int m = rules.currentMultiplier;
    // A multiplier of 1 changes nothing worth showing, so the text appears from 2 up.
    text->gameObject()->SetActive(m >= 2);
    if (m < 2) return;
    text->SetText(BubbleBustRules::MultiplierText(m));
    engine::Transform* t = text->transform();
    // A scale tween still running from the last change would fight the new one, so it is stopped
    // before the text jumps to 1.5 and settles back to 1.
    engine::Tweens::Kill(t, engine::TweenProperty::Scale);
    t->SetLocalScale(engine::Vector3(1.5f, 1.5f, 1));
    engine::Tweens::Scale(t, engine::Vector3::One(), 0.2f).SetEase(engine::Ease::OutBack);
    text->SetColor(BubbleBustRules::MultiplierColor(m, rules.settings.maxMultiplier));
}

void BubbleBustMinigame::GameOver() {
    // Clearing the flag first stops the clock in Update, so the time running out ends the round
    // just once.
    isGameActive = false;
    const int score = rules.currentScore;
    MiniGameRound::StoreLastScore(LAST_SCORE_KEY, score);
    StartCoroutine(MiniGameRound::SubmitScoreAndReloadScene(kGameName, score));
}

void BubbleBustMinigame::BackToMiniGameSelect() { MiniGameRound::BackToMiniGameSelect(LAST_SCORE_KEY); }

void BubbleBustMinigame::SwitchLeaderboardView(bool showFriends) {
    if (MiniGameLeaderboard* board = leaderboard.Get()) board->SwitchLeaderboardView(showFriends);
}
