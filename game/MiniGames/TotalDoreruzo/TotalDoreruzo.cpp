/*
 * Runs one round of the order-memory game as a chain of coroutines and button callbacks. StartGame
 * lays out the grid and starts the parade, where each spawned fish adds its type to
 * spawnedFishTypes, so an index into that list is the fish's place in the order. The grid opens
 * when sending has ended and no fish is left swimming, whichever comes last. Taps are then checked
 * through shuffledIndices against rules.currentGuessIndex, and the last right tap starts the win
 * sequence, which ends by loading the scene again. Start must run first, since it measures the
 * view that the swimming paths are built from.
 */
#include "game/MiniGames/TotalDoreruzo/TotalDoreruzo.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenWait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Save/Player.h"
#include "game/MiniGames/MiniGameLeaderboard.h"
#include "game/MiniGames/MiniGameRound.h"
#include "game/MiniGames/PlayNeed.h"
#include "game/MiniGames/TotalDoreruzo/MemoryGrid.h"
#include "game/Sound/UISoundManager.h"
#include "game/Utils/Helpers/Utility.h"

namespace Log = engine::Log;
using engine::Ref;

void TotalDoreruzo::Start() {
    MinigameUtility::SetupPlayerFish(fishFrame, this);
    if (rememberTheOrderTxt) rememberTheOrderTxt->gameObject()->SetActive(true);
    engine::Camera* cam = engine::Camera::main();
    // The size is set before the corner is measured below; measured earlier, the corner would
    // belong to the old view and the fish would turn up at the wrong distance.
    if (cam) cam->SetOrthographicSize(Utility::GetCameraOrthoSize());
    if (startScreen) startScreen->SetActive(true);
    if (winPanel) winPanel->SetActive(false);
    MiniGameRound::Wire(startBtn, this, &TotalDoreruzo::StartGame);
    MiniGameRound::Wire(backBtn, this, &TotalDoreruzo::BackToMiniGameSelect);
    if (playNeed) playNeed->ResetSlider();
    if (MiniGameLeaderboard* board = leaderboard.Get()) board->Begin(kGameName, this);

    if (cam) {
        // The top right corner serves as half the view's width and height, since the paths use
        // both W and -W. This holds while the camera is centred on x = 0 and y = 0.
        const engine::Vector3 corner = cam->ViewportToWorldPoint({1, 1, 0});
        screenWidth = corner.x;
        screenHeight = corner.y;
    }
    if (MemoryGrid* g = grid.Get()) {
        g->correctAnswerBg = engine::SpriteAssets::Load("Art/UI/Sliced/PanelGreen");
        g->wrongAnswerBg = engine::SpriteAssets::Load("Art/UI/Sliced/PanelRed");
        g->regularEntrySprite = engine::SpriteAssets::Load("Art/UI/Sliced/PanelBlueDark");
    }
    // A looping source that stays silent until the win sequence plays it under the filling need
    // bar, where its pitch follows the fill.
    engine::AudioSource* fill = gameObject()->AddComponent<engine::AudioSource>();
    fill->SetClip(engine::AudioClip::Load("Sound/SFX/chestFill"));
    fill->SetLoop(true);
    fill->SetVolume(0.5f);
    fill->SetPlayOnAwake(false);
    wellbeingFillAudioSource = fill;

    if (MiniGameLeaderboard* board = leaderboard.Get()) board->SetupButtons();
    MiniGameRound::ShowLastScore(lastScoreText.Get(), LAST_SCORE_KEY);
}

void TotalDoreruzo::StartGame() {
    // A second tap on the start button during a round would clear the order and send a second
    // parade into the same counters, so it is ignored.
    if (isGameActive) return;
    if (startScreen) startScreen->SetActive(false);
    if (MiniGameLeaderboard* board = leaderboard.Get()) board->gameObject()->SetActive(false);
    isGameActive = true;
    spawnedFishTypes.clear();
    correctlyGuessedIndices.clear();
    rules.currentGuessIndex = 0;
    if (guessPanel) guessPanel->SetActive(false);
    hasIncorrectGuess = false;
    gridShown_ = false;
    sendingEnded_ = false;
    // The grid keeps this callback, so it holds a Ref that can be tested instead of a bare pointer
    // to the component.
    Ref<TotalDoreruzo> self(this);
    if (MemoryGrid* g = grid.Get())
        g->Generate(fishToSpawn, [self](int index) {
            if (self) self->OnFishButtonClicked(index);
        });
    StartCoroutine(SpawnFishRoutine());
    UISoundManager::Play("click1");
}

// Makes fishToSpawn attempts, spawnInterval apart, then opens the grid or leaves that to the last
// swimmer. The wait follows the last attempt too: 9 attempts at 2 seconds end sending after about
// 18 seconds. Attempts are counted rather than fish, so with 5 kinds the remaining 4 turns pass
// with nothing sent.
engine::Coroutine TotalDoreruzo::SpawnFishRoutine() {
    Log::Info("[SpawnFishRoutine] Sending " + std::to_string(fishToSpawn) + " fish");
    int sent = 0;
    activeSwimmingFishCount = 0;
    while (isGameActive && sent < fishToSpawn) {
        SpawnRandomFish();
        ++sent;
        co_await engine::WaitForSeconds(spawnInterval);
    }
    // Set before the count is tested. Swimmers still on their way read this flag when they finish,
    // and without it none of them would open the grid.
    sendingEnded_ = true;
    if (activeSwimmingFishCount == 0) {
        Log::Info("[SpawnFishRoutine] No active swimming fish, showing guess grid");
        ShowGuessGrid();
    } else {
        Log::Info("[SpawnFishRoutine] Waiting for " + std::to_string(activeSwimmingFishCount) +
                  " fish to finish swimming");
    }
}

// Picks a kind not yet seen this round and starts it swimming from a random side. Kinds are
// compared by sprite name with the numbers removed, so several frames of one fish count as one
// kind and no kind appears twice in the order.
void TotalDoreruzo::SpawnRandomFish() {
    AssetManager::SpriteList pool = AssetManager::GetAllFishSprites();
    if (pool.empty()) pool = engine::SpriteAssets::LoadAll("Art/Fish/");
    std::vector<std::shared_ptr<engine::Sprite>> fresh;
    for (const auto& sprite : pool) {
        if (!sprite) continue;
        const std::string type = Utility::RemoveNumbers(sprite->name());
        if (std::find(spawnedFishTypes.begin(), spawnedFishTypes.end(), type) == spawnedFishTypes.end())
            fresh.push_back(sprite);
    }
    // Fewer kinds than the parade wants: it is shorter, and so is the grid.
    if (fresh.empty()) return;
    // The upper bound has to be exclusive, as the result indexes the list directly; the empty list
    // has already returned above.
    const auto& picked = fresh[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fresh.size())))];
    const std::string type = Utility::RemoveNumbers(picked->name());
    spawnedFishTypes.push_back(type);

    std::vector<std::shared_ptr<engine::Sprite>> frames;
    if (const AssetManager::SpriteList* cached = AssetManager::GetFishSprites(type)) frames = *cached;
    if (frames.empty()) frames = engine::SpriteAssets::LoadAll("Art/Fish/" + type);
    if (frames.empty()) return;

    engine::GameObject* fish = engine::GameObject::Create(type, fishParent ? fishParent->transform() : nullptr);
    const bool right = engine::Random::Value() > 0.5f;
    const float W = screenWidth, H = screenHeight;
    // Keeps a fifth of the half height free for the wave. With H = 5 the base lies within 4 of the
    // centre, and the largest default amplitude of 0.8 brings it to 4.8, still in view.
    const float y = engine::Random::Range(-0.8f * H, 0.8f * H);
    // One unit outside the edge. With W = 5 a fish going right starts at -6 and leaves at 6. The
    // sprite is flipped for the other direction, so the art is taken to face right.
    fish->transform()->SetPosition({right ? -W - 1 : W + 1, y, 1});
    auto* sprite = fish->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(frames.front());
    sprite->SetFlipX(!right);
    sprite->SetSortingLayerName("Fish");
    std::shared_ptr<engine::AnimatorController> controller = AssetManager::GetFishAnimatorController(type);
    if (!controller) controller = engine::AnimationAssets::LoadController("Animators/Fish/" + type);
    if (controller) {
        fish->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    } else {
        Log::Warning("Could not load animator for fish type: " + type);
    }
    const float amplitude = engine::Random::Range(waveAmplitudeMin, waveAmplitudeMax);
    const float frequency = engine::Random::Range(waveFrequencyMin, waveFrequencyMax);
    // Counted before the swim coroutine starts, because that coroutine takes the count down again
    // when it ends.
    ++activeSwimmingFishCount;
    StartCoroutine(PlayFishSpawnSFX());
    StartCoroutine(MoveFishAcrossScreen(Ref<engine::GameObject>(fish), right ? 1.0f : -1.0f, amplitude, frequency));
}

engine::Coroutine TotalDoreruzo::PlayFishSpawnSFX() {
    // At the default speed of 3 a fish covers 0.9 units in this time, nearly the whole unit
    // between its start and the edge, so the sound falls about when it comes into view.
    co_await engine::WaitForSeconds(0.3f);
    UISoundManager::Play("FishAppearMemory");
}

// Moves one fish a step per frame until it passes the far edge, then removes it. The Ref is tested
// again each frame because the object may be destroyed between frames; the loop then ends early
// and the fish is still taken off the count, so the grid is not held up.
engine::Coroutine TotalDoreruzo::MoveFishAcrossScreen(Ref<engine::GameObject> fish, float direction, float amplitude,
                                                      float frequency) {
    const float baseY = fish ? fish->transform()->position().y : 0;
    const float targetX = direction > 0 ? screenWidth + 1 : -screenWidth - 1;
    const float phase = engine::Random::Range(0.0f, 2 * engine::Mathf::PI);
    for (;;) {
        engine::GameObject* go = fish.Get();
        const float x = go ? go->transform()->position().x : 0;
        if (!go || (direction > 0 ? x >= targetX : x <= targetX)) break;
        engine::Vector3 p = go->transform()->position();
        p.x += direction * fishSpeed * engine::Time::deltaTime();
        // Worked out from the fixed base height, not from the last y, so the wave does not drift.
        // The random phase keeps fish with a similar frequency from bobbing together.
        p.y = baseY + amplitude * std::sin((engine::Time::time() + phase) * frequency);
        go->transform()->SetPosition(p);
        co_await engine::NextFrame{};
    }
    --activeSwimmingFishCount;
    if (fish) engine::Destroy(fish.Get());
    // The count can reach zero between two fish when a crossing is shorter than the interval, so
    // zero alone does not mean the parade is over.
    if (activeSwimmingFishCount == 0 && sendingEnded_) ShowGuessGrid();
}

void TotalDoreruzo::ShowGuessGrid() {
    // Both the sending routine and the last swimmer can call this; a second run would reshuffle
    // the grid and restart the timer.
    if (gridShown_) return;
    gridShown_ = true;
    if (guessPanel) guessPanel->SetActive(true);
    guessStartTime = engine::Time::time();
    const int c = std::min(static_cast<int>(spawnedFishTypes.size()), grid ? static_cast<int>(grid->places.size()) : 0);
    // The entry at a grid place is the parade position of the fish there. With {2, 0, 1} the right
    // taps are place 1, then place 2, then place 0.
    shuffledIndices = MemoryRules::Shuffle(c, engine::Random::Engine());
    if (MemoryGrid* g = grid.Get()) g->Populate(spawnedFishTypes, shuffledIndices);
    rules.currentGuessIndex = 0;
    if (MemoryGrid* g = grid.Get()) g->AnimateIn();
}

bool TotalDoreruzo::GuessGridShown() const { return guessPanel && guessPanel->activeInHierarchy(); }

float TotalDoreruzo::SinceGridShowed() const { return engine::Time::time() - guessStartTime; }

void TotalDoreruzo::Update() {
    if (isGameActive && GuessGridShown() && timerText) timerText->SetText(MemoryRules::TimerText(SinceGridShowed()));
}

// Takes a grid place, not a parade position. Places already solved are ignored, so once the whole
// order is found further taps change nothing and the win sequence starts once.
void TotalDoreruzo::OnFishButtonClicked(int index) {
    Log::Info("[OnFishButtonClicked] index: " + std::to_string(index));
    if (hasIncorrectGuess || correctlyGuessedIndices.count(index)) {
        Log::Info(std::string("[OnFishButtonClicked] Ignoring click due to ") +
                  (hasIncorrectGuess ? "incorrect guess state" : "already correctly guessed"));
        return;
    }
    MemoryGrid* g = grid.Get();
    // Rejects places past the parade's end, which a short parade leaves, before the place is used
    // to index shuffledIndices.
    if (!g || index >= static_cast<int>(spawnedFishTypes.size()) || !g->Shows(index)) {
        Log::Warning("[OnFishButtonClicked] Invalid click - index: " + std::to_string(index) +
                     ", spawnedFishTypes.Count: " + std::to_string(spawnedFishTypes.size()) +
                     ", sprite null: " + (g && g->Shows(index) ? "False" : "True"));
        return;
    }
    if (shuffledIndices[static_cast<size_t>(index)] == rules.currentGuessIndex) {
        correctlyGuessedIndices.insert(index);
        rules.Correct(SinceGridShowed());
        g->MarkCorrect(index);
        UISoundManager::Play("Correct");
        if (scoreText) scoreText->SetText(MemoryRules::ScoreText(rules.score));
        UpdateMultiplierDisplay();
        // The position is not advanced in this method; the comparison relies on rules.Correct
        // having moved it on.
        if (rules.currentGuessIndex == static_cast<int>(spawnedFishTypes.size())) {
            Log::Info("[OnFishButtonClicked] All fish guessed correctly! Starting win sequence.");
            StartCoroutine(ShowWinPanelRoutine());
        }
        return;
    }
    Log::Info("[OnFishButtonClicked] Incorrect guess. Expected " + std::to_string(rules.currentGuessIndex) +
              " but got " + std::to_string(shuffledIndices[static_cast<size_t>(index)]));
    // Locked before the shake starts, so that the callback's release comes after it. The expected
    // fish stays the same, and the player tries again for it.
    hasIncorrectGuess = true;
    rules.Wrong();
    Ref<TotalDoreruzo> self(this);
    g->MarkWrong(index, [self] {
        if (self) self->hasIncorrectGuess = false;
    });
    UISoundManager::Play("error");
    UpdateMultiplierDisplay();
}

void TotalDoreruzo::UpdateMultiplierDisplay() {
    engine::Text* text = multiplierText.Get();
    if (!text) return;
    text->gameObject()->SetActive(true);
    text->SetText(MemoryRules::MultiplierText(rules.currentMultiplier));
    engine::Transform* t = text->transform();
    // A quick second tap can arrive within the 0.2 seconds of the last pop; the old tween would
    // otherwise keep writing the scale against the new one.
    engine::Tweens::Kill(t, engine::TweenProperty::Scale);
    t->SetLocalScale(engine::Vector3(1.5f, 1.5f, 1));
    engine::Tweens::Scale(t, engine::Vector3::One(), 0.2f).SetEase(engine::Ease::OutBack);
    text->SetColor(MemoryRules::MultiplierColor(rules.currentMultiplier));
}

// Counts time and score down together, stores and submits the result, fills the play need and
// reloads the scene. The steps are spread over waits, so objects used in the tween callbacks are
// held by Ref.
engine::Coroutine TotalDoreruzo::ShowWinPanelRoutine() {
    UISoundManager::Play("WinSound");
    co_await engine::WaitForSeconds(1);
    // Read after the one second pause, so that second belongs to the time taken. For the
    // achievement's limit of 10 the last tap has to come within about 9 seconds of the grid
    // showing.
    const float elapsed = SinceGridShowed();
    if (elapsed < 10 && !rules.hadWrongGuess)
        if (Player* player = Player::Instance()) player->CompleteComplexAchievement("MEMORY_MASTER");
    // Stops Update from writing the running time, which would overwrite the countdown in the same
    // text.
    isGameActive = false;
    engine::AudioSource* counter = gameObject()->AddComponent<engine::AudioSource>();
    counter->SetClip(engine::AudioClip::Load("Sound/SFX/scoreCounter"));
    counter->SetLoop(true);
    counter->Play();
    const int from = rules.score;
    const int to = rules.Deducted(elapsed);
    Ref<engine::Text> timer(timerText.Get()), scoreLabel(scoreText.Get());
    // Each tween's getter and setter share one value on the heap, which lives as long as the
    // callbacks do.
    auto shownTime = std::make_shared<float>(elapsed);
    auto shownScore = std::make_shared<float>(static_cast<float>(from));
    engine::Tween countTime = engine::Tweens::To(this, std::function<float()>([shownTime] { return *shownTime; }),
                                                 std::function<void(float)>([shownTime, timer](float v) {
                                                     *shownTime = v;
                                                     if (timer) timer->SetText(MemoryRules::TimerText(v));
                                                 }),
                                                 0.0f, 1);
    countTime.SetEase(engine::Ease::Linear);
    engine::Tween countScore = engine::Tweens::To(this, std::function<float()>([shownScore] { return *shownScore; }),
                                                  std::function<void(float)>([this, shownScore, scoreLabel](float v) {
                                                      *shownScore = v;
                                                      rules.score = static_cast<int>(std::lround(v));
                                                      if (scoreLabel)
                                                          scoreLabel->SetText(MemoryRules::ScoreText(rules.score));
                                                  }),
                                                  static_cast<float>(to), 1);
    countScore.SetEase(engine::Ease::Linear);
    co_await engine::WaitForTween(countTime);
    // Both tweens start together and last one second, so this second wait adds next to nothing.
    co_await engine::WaitForTween(countScore);
    // Sets the exact result whatever the tween's last rounded step was; the stored and submitted
    // scores are both taken from here.
    rules.score = to;
    if (scoreLabel) scoreLabel->SetText(MemoryRules::ScoreText(rules.score));
    counter->Stop();
    co_await engine::WaitForSeconds(1);

    engine::Destroy(counter);
    MiniGameRound::StoreLastScore(LAST_SCORE_KEY, rules.score);
    if (guessPanel) guessPanel->SetActive(false);
    if (rememberTheOrderTxt) rememberTheOrderTxt->gameObject()->SetActive(false);
    if (winPanel) winPanel->SetActive(true);
    MinigameUtility::SubmitScore(kGameName, rules.score);
    PlayNeed* need = playNeed.Get();
    engine::AudioSource* fill = wellbeingFillAudioSource.Get();
    if (need && need->fill() < 1 && fill) fill->Play();
    if (need && need->wellBeingSlider) {
        Ref<PlayNeed> needRef(need);
        Ref<engine::AudioSource> fillRef(fill);
        const float low = minPitch, high = maxPitch;
        engine::Tweens::FillAmount(need->wellBeingSlider.Get(), 1.0f, 1.5f)
            .SetEase(engine::Ease::OutQuad)
            .OnUpdate([needRef, fillRef, low, high] {
                PlayNeed* n = needRef.Get();
                if (!n) return;
                n->SetFill(n->fill());
                // Pitch rises in a straight line with the fill: with the defaults, half full gives
                // 0.8 + 0.5 x 0.4 = 1.0.
                if (fillRef) fillRef->SetPitch(low + engine::Mathf::Clamp01(n->fill()) * (high - low));
            })
            .OnComplete([needRef, fillRef] {
                if (fillRef) fillRef->Stop();
                // Skipped when the heart animation has already been triggered, so the need is not
                // completed a second time.
                if (PlayNeed* n = needRef.Get(); n && !n->hasTriggeredHeartAnimation) n->CompletePlayNeed();
            });
    }
    // Longer than the 1.5 second fill, so its completion callback has time to run before the scene
    // is replaced.
    co_await engine::WaitForSeconds(3);
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

void TotalDoreruzo::BackToMiniGameSelect() { MiniGameRound::BackToMiniGameSelect(LAST_SCORE_KEY); }

void TotalDoreruzo::SwitchLeaderboardView(bool showFriends) {
    if (MiniGameLeaderboard* board = leaderboard.Get()) board->SwitchLeaderboardView(showFriends);
}
