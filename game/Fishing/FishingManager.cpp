/*
 * Runs the fishing scene: it dresses the spot, takes the cast, waits for a bite, has the catch
 * chosen and hands it to the reel-in game. BeginFishing locks the buttons and starts three
 * coroutines, the rod swing, the line and float flight, and BiteSequence, whose timings are
 * matched to each other. A hooked fish goes through StartMiniGame to won or lost, and both meet in
 * ShowResult, whose callback EndRound unlocks the buttons. isFishing blocks a second cast while a
 * line is out. Update keeps the float bobbing and watches for the parrot and lake secrets, whose
 * flags live in catchSelector.
 */
#include "game/Fishing/FishingManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAssets.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/Core/Save/Player.h"
#include "game/Core/SceneTransitionManager.h"
#include "game/Fishing/FishingScoreUI.h"
#include "game/Fishing/LineRendererFishing.h"
#include "game/Fishing/ParrotController.h"
#include "game/Fishing/RodCustomiser.h"
#include "game/Fishing/TapIndicator.h"
#include "game/Sound/JukeBox.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/HintManager.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/StageView.h"
#include "game/UI/UIFunctions.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

Ref<FishingManager> FishingManager::instance_;

namespace {

std::string Lower(std::string s) {
    // The cast to unsigned char is required: tolower is undefined for negative char values other
    // than EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A place without a track gives null, and DressForLocation then leaves whatever music is playing
// alone.
const char* MusicFor(const std::string& location) {
    if (location == "river") return "Sadness and Solo";
    if (location == "lake" || location == "coast") return "The Past";
    if (location == "ocean") return "Since 2AM";
    if (location == "jungle") return "Paractorum";
    return nullptr;
}

const char* AmbienceFor(const std::string& location) {
    if (location == "river" || location == "lake") return "LakeAmbientQuiet";
    if (location == "ocean") return "OceanAmbientQuiet";
    if (location == "coast") return "CoastAmbientQuiet";
    if (location == "jungle") return "JungleAmbientQuiet";
    return nullptr;
}

// The steady clock cannot be set back, so a change of the system time does not distort the
// measurement.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Without a player nothing counts as a first time, so the scene takes the form it has for an
// experienced player.
bool IsFirstTime(const char* key) {
    Player* player = Player::Instance();
    return player && player->IsFirstTime(key);
}

}  // namespace

const std::vector<std::string>& FishingManager::BottleFish() {
    // Built once and returned by reference. The bottle rule in the catch selector stops giving
    // bottles when all of these are owned.
    static const std::vector<std::string> fish = {"UniqueDace", "UniqueStripedbeakfish", "UniqueBitterling",
                                                  "UniqueTadpole", "UniquePomfret"};
    return fish;
}

void FishingManager::Awake() { ClaimSingleton(instance_, this); }

void FishingManager::OnDestroy() {
    // A duplicate being destroyed must not clear the registration of the live manager.
    if (instance_.Get() == this) instance_ = nullptr;
}

std::string FishingManager::Location() const {
    // A new game's spot is the river; so is a state without one (as the scene's build reads it).
    Player* player = Player::Instance();
    return player && !player->currentLocationName.empty() ? player->currentLocationName : std::string("river");
}

bool FishingManager::Owned(const std::string& fishType) const {
    Player* player = Player::Instance();
    return player && player->GetFishCollectionState(fishType) == Config::FishCollectionState::Owned;
}

void FishingManager::Start() {
    if (instance_.Get() != this) return;
    // The whole spot on every window shape (the boat, the angler, the cast and the landmarks).
    if (Camera* cam = Camera::main()) cam->SetOrthographicSize(StageView::OrthoSize());
    // ExclamationHop moves the mark and returns it to this point, so it has to be read before the
    // first hop.
    if (exclamationMark) exclamationMarkOriginalPosition = exclamationMark->transform()->position();
    if (fishingLineRenderer) fishingLineRenderer->gameObject()->SetActive(false);

    UIFunctions::HideCanvasGroup(messageTanksFullCanvasGroup.Get());
    SetExclamationShown(false);
    if (rodCustomizationBtn) rodCustomizationBtn->gameObject()->SetActive(false);
    ToggleBtns(true);
    // The button listeners hold a checked reference rather than a bare this, so a click after the
    // manager is gone does nothing.
    Ref<FishingManager> self(this);
    if (tankBtn) tankBtn->onClick.AddListener([self] {
        if (self) self->TankBtnClicked();
    });
    if (backBtn) backBtn->onClick.AddListener([self] {
        if (self) self->BackBtnClicked();
    });
    // The customiser appears once a fish has been owned; until then the button stays hidden by the
    // lines above.
    if (rodCustomizationBtn && !IsFirstTime(FirstTimeActionKeys::FirstTimeFishOwned))
        rodCustomizationBtn->gameObject()->SetActive(true);
    // Before the first catch the ways out of the scene are hidden, which keeps a new player at the
    // water.
    if (IsFirstTime(FirstTimeActionKeys::FirstTimeFishCaught)) {
        if (tankBtn) tankBtn->gameObject()->SetActive(false);
        if (backBtn) backBtn->gameObject()->SetActive(false);
    }

    const std::string location = Location();
    DressForLocation(location);
    SlideButtonsIn();
    if (scoreUI) scoreUI->gameObject()->SetActive(false);
    if (PlayerBar* bar = PlayerBar::Instance()) bar->ShowCoinsOnly();
    if (Player* player = Player::Instance()) player->RefreshMoney();
    ShowOpeningHints();
    // The idle wait counts only at the lake, so time or an armed flag must not be carried to
    // another spot.
    if (Lower(location) != "lake") {
        lakeWaitingTime = 0;
        catchSelector.hasWaitedAtLake = false;
    }
}

void FishingManager::DressForLocation(const std::string& location) {
    const auto started = std::chrono::steady_clock::now();
    if (background) {
        // The cache fills at the player's load; a scene opened before that reads the picture itself.
        auto sprite = AssetManager::GetFishingBackgroundSprite(location);
        if (!sprite) sprite = SpriteAssets::Load("Art/Backgrounds/Fishing/" + location);
        background->SetSprite(std::move(sprite));
    }
    if (const char* music = MusicFor(location)) {
        // The track is requested only if its clip is already in the cache; otherwise the current
        // music goes on.
        if (AssetManager::GetMusicClip(music))
            if (JukeBox* jukebox = JukeBox::Instance()) jukebox->PlayMusic(music);
    }
    if (const char* ambience = AmbienceFor(location)) {
        if (AudioSource* source = ambientSound.Get()) {
            if (auto clip = AssetManager::GetAmbientClip(ambience)) {
                source->SetClip(clip);
                source->SetLoop(true);
                source->Play();
            }
        }
    }
    std::vector<Ref<GameObject>> layers;
    if (UIFunctions* ui = UIFunctions::Instance(); ui && background)
        layers = ui->SpawnExtraFishingBgElements(location, background->gameObject());
    Log::Info("Background sprite loading took: " + std::to_string(static_cast<int64_t>(MillisecondsSince(started))) + "ms");

    const auto parrotStarted = std::chrono::steady_clock::now();
    // The first layer with a ParrotController anywhere beneath it becomes the parrot. The layer
    // itself is kept, not the child with the controller, and both the cast check and the click
    // check look for a collider on that very object.
    for (const Ref<GameObject>& layer : layers) {
        ParrotController* controller = layer ? layer->GetComponentInChildren<ParrotController>() : nullptr;
        if (!controller) continue;
        parrot = layer;
        parrotSprites = {controller->idleSprite, controller->squawkSprite};
        break;
    }
    Log::Info("Parrot setup took: " + std::to_string(static_cast<int64_t>(MillisecondsSince(parrotStarted))) + "ms");
}

void FishingManager::SlideButtonsIn() {
    struct Slide {
        Button* button;
        float offset;
    };
    // Tank and customiser buttons come from one side, the back button from the other, by the sign
    // of the offset.
    const Slide slides[] = {{tankBtn.Get(), slideDistance}, {rodCustomizationBtn.Get(), slideDistance},
                            {backBtn.Get(), -slideDistance}};
    for (const Slide& s : slides) {
        if (!s.button) continue;
        auto* rect = s.button->GetComponent<RectTransform>();
        if (!rect) continue;
        // The resting place is read from the button itself, so this must run while the buttons are
        // at rest. With home 40 and an offset of 200 a button jumps to 240 and slides back to 40;
        // a second call halfway would take the halfway point for home.
        const float home = rect->anchoredPosition().x;
        rect->SetAnchoredPosition({home + s.offset, rect->anchoredPosition().y});
        Tweens::AnchorPosX(rect, home, animationDuration).SetEase(Ease::Linear);
    }
}

// Shows at most one hint. The customiser is suggested only after the first fishing hint has been
// used up and a fish has been owned.
void FishingManager::ShowOpeningHints() {
    HintManager* hints = HintManager::Instance();
    if (!hints) return;
    auto click = [] { UISoundManager::Play("click1"); };
    if (IsFirstTime(FirstTimeActionKeys::FirstTimeFishing)) {
        hints->ShowHint(FirstTimeActionKeys::FirstTimeFishing, click);
    } else if (!IsFirstTime(FirstTimeActionKeys::FirstTimeFishOwned) &&
               IsFirstTime(FirstTimeActionKeys::FirstTimeSuggestRodCustomiser)) {
        hints->ShowHint(FirstTimeActionKeys::FirstTimeSuggestRodCustomiser, click);
    }
}

// Locks or unlocks the buttons without hiding them; ToggleFishingUI is the one that hides. The
// customiser's icon is a child image, so it is dimmed by hand to 30 percent.
void FishingManager::ToggleBtns(bool state) {
    for (Button* b : {fishBtn.Get(), rodCustomizationBtn.Get(), tankBtn.Get(), backBtn.Get()})
        if (b) b->SetInteractable(state);
    if (rodCustomizationBtn) {
        const auto& children = rodCustomizationBtn->transform()->children();
        if (!children.empty()) {
            if (auto* icon = children.front()->gameObject()->GetComponent<Image>())
                icon->SetColor(Color(1, 1, 1, state ? 1.0f : 0.3f));
        }
    }
}

void FishingManager::ToggleFishingUI(bool state) {
    for (Button* b : {tankBtn.Get(), rodCustomizationBtn.Get(), backBtn.Get()})
        if (b) b->gameObject()->SetActive(state);
    // The cast prompt would invite a tap that the character customiser refuses; its fade keeps
    // running underneath, so it comes back as it would have been.
    if (tapIndicator && tapIndicator->image) tapIndicator->image->SetEnabled(state);
}

void FishingManager::TankBtnClicked() {
    UISoundManager::Play("click1");
    if (SceneTransitionManager* switcher = SceneTransitionManager::Instance()) switcher->SwitchScene("TankScene");
}

void FishingManager::BackBtnClicked() {
    UISoundManager::Play("click1");
    if (SceneTransitionManager* switcher = SceneTransitionManager::Instance()) switcher->SwitchScene("LocationSelect");
}

void FishingManager::ClickedTanksFullMsgOK() {
    UIFunctions::HideCanvasGroup(messageTanksFullCanvasGroup.Get());
    UISoundManager::Play("click1");
}

// Lasts until the first catch is recorded. It steers both the choice of fish and the reel-in
// round, so the two agree on who is a beginner.
bool FishingManager::IsBeginnerMode() const { return IsFirstTime(FirstTimeActionKeys::FirstTimeFishCaught); }

// Counts the fish of each owned tank and stops at the first with room. No player or no tank means
// no space, and fish whose number matches no owned tank are not counted.
bool FishingManager::HasSpaceInTanks() const {
    Player* player = Player::Instance();
    if (!player) return false;
    for (const auto& [tankNumber, tank] : player->OwnedTanks) {
        (void)tank;
        int count = 0;
        for (const auto& [uid, fish] : player->OwnedFish) {
            (void)uid;
            if (fish.TankNumber == tankNumber) ++count;
        }
        if (count < kTankCapacity) return true;
    }
    return false;
}

void FishingManager::OnApplicationPause(bool paused) {
    // A catch made here must not wait for the tank scene to reach the save file.
    if (!paused || instance_.Get() != this) return;
    if (Player* player = Player::Instance()) player->SavePlayerAsync();
}

void FishingManager::OnApplicationQuit() {
    if (instance_.Get() != this) return;
    if (Player* player = Player::Instance()) player->SavePlayerAsync();
}

// ---- the cast ----

void FishingManager::BeginFishing() {
    // A press on the parrot belongs to the parrot secret, which Update handles, and must not also
    // cast the line.
    if (parrot) {
        if (auto* collider = parrot->GetComponent<Collider2D>()) {
            const Vector3 p = Input::pointerWorldPosition();
            if (collider->OverlapPoint(Vector2(p.x, p.y))) return;
        }
    }
    // A cast must wait for the boat to arrive, as the line's points and the target are meant for
    // the boat at rest.
    if (isFishing || !isBoatAnimationFinished) return;
    // Set by EndRound when a finger was still down; a new press clears it in Update.
    if (pressFromBeforeRoundEnd_) return;
    // isFishing drops as soon as the reel-in starts, so the running round needs this check of its
    // own.
    if (fishingMinigame && fishingMinigame->GameInProgress()) return;
    if (isCustomizerActive && isCustomizerActive()) return;
    isFishHooked = false;
    if (!HasSpaceInTanks()) {
        Log::Info("All tanks are full! Cannot fish right now.");
        UIFunctions::ShowCanvasGroup(messageTanksFullCanvasGroup.Get());
        UISoundManager::Play("error");
        // Casting is refused until room is made, which only the tank can do: keep a way there.
        if (tankBtn) tankBtn->gameObject()->SetActive(true);
        if (backBtn) backBtn->gameObject()->SetActive(true);
        return;
    }
    UISoundManager::Play("castline");
    Player* player = Player::Instance();
    const std::string tackle = player ? std::get<2>(player->GetRodConfiguration()) : "Basic Tackle";
    // Only a tackle of the table has a picture: a saved name never becomes a path.
    tackleSprite = RodCustomiser::MiniComponentSprite(tackle);
    if (!tackleSprite) Log::Error("Tackle sprite not found for " + RodCustomiser::PartFileName(tackle));

    ToggleBtns(false);
    SetRodCast(true);
    // Stays true across missed bites too, since BiteSequence restarts itself; it falls when the
    // cast is cancelled or handed over.
    isFishing = true;
    // Two sequences running together would each raise a bite on the same line, so an older one is
    // stopped first.
    if (currentFishingCoroutine) StopCoroutine(currentFishingCoroutine);
    currentFishingCoroutine = StartCoroutine(BiteSequence());
    if (tapIndicator) tapIndicator->Hide();
}

// Starts the cast animation or clears all of it away. Clearing checks each object first, so it can
// run again with nothing out, as it does when a cancelled or finished round passes here twice.
void FishingManager::SetRodCast(bool state) {
    if (state) {
        if (rod) rod->SetActive(true);
        if (swing_) StopCoroutine(swing_);
        if (flight_) StopCoroutine(flight_);
        swing_ = StartCoroutine(RodSwing());
        flight_ = StartCoroutine(LineAndFloatFlight());
        return;
    }
    // The coroutines stop before the clean-up: a flight still running would spawn a float or
    // switch the line on again afterwards.
    if (swing_) StopCoroutine(swing_);
    if (flight_) StopCoroutine(flight_);
    swing_.Reset();
    flight_.Reset();
    if (rod) {
        rod->SetActive(false);
        // A swing stopped halfway leaves the rod tilted, so its rest pose is restored by hand.
        rod->transform()->SetLocalPosition(originalRodPosition);
        rod->transform()->SetLocalRotation(Quaternion());
    }
    if (fishingLineRenderer) {
        fishingLineRenderer->ClearLine();
        fishingLineRenderer->gameObject()->SetActive(false);
    }
    if (tackleObject) Destroy(tackleObject.Get());
    tackleObject = nullptr;
}

// Swings back for 0.1 s, holds for 0.3 s and returns in 0.1 s. That makes about 0.5 s, the time
// LineAndFloatFlight waits before the line leaves the tip.
Coroutine FishingManager::RodSwing() {
    if (!rod) co_return;
    Transform* t = rod->transform();
    const Vector3 rest = originalRodPosition;
    const Vector3 back(-0.56f, -0.62f, 0);
    const Quaternion none;
    const Quaternion swung = Quaternion::Euler(0, 0, 100);
    t->SetLocalPosition(rest);
    t->SetLocalRotation(none);
    auto swing = [t](Vector3 from, Vector3 to, Quaternion rFrom, Quaternion rTo, float elapsed) {
        const float k = std::clamp(elapsed / 0.1f, 0.0f, 1.0f);
        t->SetLocalPosition(Vector3::Lerp(from, to, k));
        t->SetLocalRotation(Quaternion::Lerp(rFrom, rTo, k));
    };
    for (float elapsed = 0; elapsed < 0.1f; elapsed += Time::deltaTime()) {
        swing(rest, back, none, swung, elapsed);
        co_await NextFrame();
    }
    // The loop ends on the first frame past 0.1 s without drawing the end pose, so it is set here
    // exactly.
    swing(rest, back, none, swung, 0.1f);
    co_await WaitForSeconds(0.3f);
    for (float elapsed = 0; elapsed < 0.1f; elapsed += Time::deltaTime()) {
        swing(back, rest, swung, none, elapsed);
        co_await NextFrame();
    }
    t->SetLocalPosition(rest);
    t->SetLocalRotation(none);
}

float FishingManager::FloatOffset() const {
    if (!tackleObject) return 0;
    auto* r = tackleObject->GetComponent<SpriteRenderer>();
    if (!r || !r->sprite()) return 0;
    // Half the float's height in world units, so that its top meets the line's end. A picture 0.4
    // units tall at scale 0.5 gives 0.1. The absolute value keeps a mirrored, negative scale from
    // pushing the float upward.
    return r->sprite()->worldSize().y * std::fabs(tackleObject->transform()->lossyScale().y) / 2;
}

Coroutine FishingManager::LineAndFloatFlight() {
    // Waits out the rod swing. With the 0.5 s flight below, the float lands after about one
    // second, when BiteSequence ends its first wait.
    co_await WaitForSeconds(0.5f);
    GameObject* tip = lineTip.Get();
    GameObject* end = lineEnd.Get();
    if (!fishingLineRenderer) {
        Log::Error("Fishing line renderer is null!");
    } else {
        fishingLineRenderer->gameObject()->SetActive(true);
        if (tip && end) {
            // The second point is the line's far end, which the flight moves here and Update later
            // bobs.
            linePoints = {Ref<Transform>(tip->transform()), Ref<Transform>(end->transform())};
            fishingLineRenderer->SetUpLine(linePoints, false);
        } else {
            Log::Error("Could not find line attach points!");
        }
    }

    const Vector3 start = tip ? tip->transform()->position() : Vector3();
    const Vector3 target = castTargetPoint ? castTargetPoint->transform()->position() : start;
    if (tackleObject) Destroy(tackleObject.Get());
    GameObject* mask = tackleMask.Get();
    tackleObject = Instantiate("Prefabs/Tackle", mask ? mask->transform() : nullptr);
    if (tackleObject) {
        if (auto* r = tackleObject->GetComponent<SpriteRenderer>()) r->SetSprite(tackleSprite);
    }
    // Measured after the sprite is set, because the height depends on the picture.
    const float offset = FloatOffset();
    if (fishingLineRenderer) fishingLineRenderer->SetLineTaut(false);
    // A quadratic curve reaches half its control point's lift: with the control 3 units above the
    // midpoint, the float passes 1.5 units above it at t = 0.5.
    const Vector3 control = (start + target) * 0.5f + Vector3(0, 3, 0);
    // The line's end sits at the point and the float hangs below it, so the two stay joined
    // through the flight.
    auto place = [&](Vector3 p) {
        if (end) end->transform()->SetPosition(p);
        if (tackleObject) tackleObject->transform()->SetPosition(p - Vector3(0, offset, 0));
    };
    for (float elapsed = 0; elapsed < 0.5f; elapsed += Time::deltaTime()) {
        const float t = elapsed / 0.5f;
        const float u = 1 - t;
        place(start * (u * u) + control * (2 * u * t) + target * (t * t));
        co_await NextFrame();
    }
    place(target);
    // The rest point Update bobs around from now on.
    originalTacklePosition = target;
}

Coroutine FishingManager::ExclamationHop() {
    if (!exclamationMark) co_return;
    Transform* t = exclamationMark->transform();
    for (float elapsed = 0; elapsed < 0.1f; elapsed += Time::deltaTime()) {
        const float k = elapsed / 0.1f;
        // A parabola along the mark's own up axis: 0 at both ends and 4 * 0.1 * 0.5 * 0.5 = 0.1
        // units at half time.
        t->SetPosition(exclamationMarkOriginalPosition + t->up() * (4 * 0.1f * k * (1 - k)));
        co_await NextFrame();
    }
    t->SetPosition(exclamationMarkOriginalPosition);
}

void FishingManager::SetExclamationShown(bool shown) {
    if (!exclamationMark) return;
    // Switches only the renderer, so the object stays active and ExclamationHop can go on moving
    // it.
    if (auto* r = exclamationMark->GetComponent<SpriteRenderer>()) r->SetEnabled(shown);
}

bool FishingManager::NewPress() {
    // A press that starts in this frame: a mouse click, or a single finger just put down. A held
    // finger or a second one does not count.
    return Input::GetMouseButtonDown(0) || (Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began);
}

// Looser than NewPress: any finger on the screen hooks the fish, even one put down before the
// bite.
bool FishingManager::HookPress() { return Input::GetMouseButtonDown(0) || Input::touchCount() > 0; }

// Leaves isFishing alone; the caller clears it, which lets BiteSequence hold off a new cast for a
// moment.
void FishingManager::CancelCast() {
    UISoundManager::Play("LoseSound");
    ToggleBtns(true);
    SetRodCast(false);
}

// One full wait for a bite: let the float land, wait a random time, show the alert, then allow
// reactionTime for a press. A press before the alert cancels the cast. A missed alert starts the
// sequence afresh with the line still out. A hooked one picks the catch and hands it on.
Coroutine FishingManager::BiteSequence() {
    co_await WaitForSeconds(1);
    // The rest point is where the cast landed. Taking the bobbing float's height here instead
    // would fold the bob into the base, and the float would creep up or down over missed bites.
    if (castTargetPoint) originalTacklePosition = castTargetPoint->transform()->position();
    // The upper bound is held at 1 or more so the range cannot turn round; a maximum below 1 gives
    // a wait of exactly 1 second. The loop counts unscaled time, so a changed time scale does not
    // stretch it.
    const float wait = Random::Range(1.0f, std::max(1.0f, maxBiteWaitTime_));
    for (float waited = 0; waited < wait; waited += Time::unscaledDeltaTime()) {
        if (NewPress()) {
            CancelCast();
            // isFishing stays up for another 0.1 s, so the press that reels the line in does not
            // cast it again at once.
            co_await WaitForSeconds(0.1f);
            isFishing = false;
            co_return;
        }
        co_await NextFrame();
    }

    UISoundManager::Play("bitealert");
    SetExclamationShown(true);
    StartCoroutine(ExclamationHop());
    isFishHooked = false;
    for (float waited = 0; waited < reactionTime; waited += Time::unscaledDeltaTime()) {
        if (HookPress()) {
            // Also stops the bobbing in Update, which runs only while no fish is hooked.
            isFishHooked = true;
            if (Player* player = Player::Instance()) player->IncrementAchievementProgress("FISH_HOOKED", 1);
            SetExclamationShown(false);
            if (IsFirstTime(FirstTimeActionKeys::FirstTimeFishHooked)) ShowHookedHint();
            break;
        }
        co_await NextFrame();
    }
    // Hides the mark after a missed bite as well, where the loop ran out without a press.
    SetExclamationShown(false);
    co_await WaitForSeconds(0.1f);

    if (!isFishHooked || !fishingLineRenderer) {
        UISoundManager::Play("LoseSound");
        co_await WaitForSeconds(0.5f);
        // The handle is replaced so that BeginFishing would stop the running sequence, not this
        // finished one. The buttons stay locked, as the cast is still going on.
        currentFishingCoroutine = StartCoroutine(BiteSequence());
        co_return;
    }

    UISoundManager::Play("hooked");
    fishingLineRenderer->SetLineTaut(true);
    // The fish is chosen only now, after the hook, so a secret armed while waiting still applies
    // and a missed bite spends none.
    SpritePtr catchSprite = SelectFishWithProbability();
    if (!catchSprite) {
        // Nothing lives here (a broken table): give the player the buttons back rather than
        // waiting for a bite that cannot come.
        Log::Error("No fish to catch at " + Location());
        CancelCast();
        isFishing = false;
        co_return;
    }
    // A bottle needs no reeling in: it goes straight to the result as a win with no chests and a
    // score of 1.
    if (catchSprite->name().find("MessageInBottle") != std::string::npos) {
        FishingMiniGameWon(catchSprite, 0, 1);
    } else {
        StartMiniGame(catchSprite);
        lakeWaitingTime = 0;
        catchSelector.hasWaitedAtLake = false;
    }
    // From here GameInProgress keeps new casts out, and the locked buttons do so while a result is
    // shown.
    isFishing = false;
    // The float goes but the line stays, because the reel-in round was given its renderer. If the
    // result has already cleared the cast, the reference is null and nothing happens.
    if (tackleObject) Destroy(tackleObject.Get());
    tackleObject = nullptr;
}

void FishingManager::ShowHookedHint() {
    HintManager* hints = HintManager::Instance();
    // Time stands still while the player reads. Closing the first hint opens the click hint if
    // that is still due, and time runs again when the last of them closes. Each path must
    // therefore end in a time scale of 1.
    Time::SetTimeScale(0);
    const bool shown = hints && hints->ShowHint(FirstTimeActionKeys::FirstTimeFishHooked, [] {
        UISoundManager::Play("click1");
        HintManager* h = HintManager::Instance();
        const bool chained = IsFirstTime(FirstTimeActionKeys::FirstTimeClickHint) && h &&
                             h->ShowHint(FirstTimeActionKeys::FirstTimeClickHint, [] {
                                 UISoundManager::Play("click1");
                                 Time::SetTimeScale(1);
                             });
        if (!chained) Time::SetTimeScale(1);
    });
    // No panel to close means no one would ever set the time back: the game would stand still.
    if (!shown) Time::SetTimeScale(1);
}

void FishingManager::Update() {
    if (instance_.Get() != this) return;
    // Any press that starts after the round ended lifts the block on casting that EndRound set for
    // a held finger.
    if (NewPress()) pressFromBeforeRoundEnd_ = false;
    // The float bobs on its rest point while the line is out.
    if (isFishing && !isFishHooked && tackleObject && linePoints[1]) {
        // Computed from the rest point each frame, not from the last position, so it cannot drift.
        // The float moves 0.1 units either way, once in about 3.14 s.
        const Vector3 p = originalTacklePosition + Vector3(0, 0.1f * std::sin(2 * Time::time()), 0);
        linePoints[1]->SetPosition(p);
        tackleObject->transform()->SetPosition(p - Vector3(0, FloatOffset(), 0));
    }

    // Clicks count until the parrotfish is owned, and only if the point query returns the parrot's
    // own collider.
    if (parrot && Input::GetMouseButtonDown(0) && !Owned("UniqueParrotfish")) {
        const Vector3 p = Input::pointerWorldPosition();
        Collider2D* hit = Physics2D::OverlapPoint(Vector2(p.x, p.y));
        if (hit && hit->gameObject() == parrot.Get()) OnParrotClicked();
    }
    // Counts time without any press at the lake. Touching the screen starts it again from zero,
    // and so does the cast itself. Once armed the whole block is skipped, so the sound plays a
    // single time.
    if (Lower(Location()) == "lake" && !Owned("UniqueBitterling") && !catchSelector.hasWaitedAtLake) {
        if (Input::GetMouseButton(0) || Input::touchCount() > 0) {
            lakeWaitingTime = 0;
        } else {
            lakeWaitingTime += Time::deltaTime();
            if (lakeWaitingTime >= kLakeWaitSeconds) {
                catchSelector.hasWaitedAtLake = true;
                UISoundManager::Play("Blue Energy Rise");
            }
        }
    }
}

void FishingManager::OnParrotClicked() {
    ++catchSelector.parrotClickCount;
    Log::Info("Parrot clicked " + std::to_string(catchSelector.parrotClickCount) + " times");
    // The count has to exceed 4, so the fifth click arms the secret. Later clicks still squawk but
    // do not repeat the sound; the catch selector sets the count back to zero when it uses the
    // secret.
    if (catchSelector.parrotClickCount > 4 && !catchSelector.parrotEasterEggActive) {
        catchSelector.parrotEasterEggActive = true;
        UISoundManager::Play("Blue Energy Rise");
    }
    Log::Info("Parrot clicked");
    // Both pictures are needed, since the squawk shows one and then puts the other back.
    if (parrotSprites[0] && parrotSprites[1]) StartCoroutine(ParrotSquawk());
}

Coroutine FishingManager::ParrotSquawk() {
    // The bird is checked again at each change of picture, because it may have been destroyed
    // during the one-second wait.
    Ref<GameObject> bird = parrot;
    auto look = [&bird](const SpritePtr& sprite) {
        if (!bird) return;
        if (auto* r = bird->GetComponent<SpriteRenderer>()) r->SetSprite(sprite);
    };
    look(parrotSprites[1]);
    UISoundManager::Play("parrotSquawk");
    co_await WaitForSeconds(1);
    look(parrotSprites[0]);
}

// ---- the catch and the hand-over ----

FishingManager::SpritePtr FishingManager::SelectFishWithProbability() {
    // Copies the player's state into the form the selector reads. Without a player the clothing
    // names stay empty, so the coast outfit cannot match, and nothing counts as owned.
    Player* player = Player::Instance();
    CatchSelector::Angler angler;
    angler.currentLocationName = Location();
    if (player) {
        angler.topName = player->CurrentCustomization.TopName;
        angler.headName = player->CurrentCustomization.HeadName;
        angler.tackleName = std::get<2>(player->GetRodConfiguration());
    }
    angler.isBeginnerMode = IsBeginnerMode();
    // Capturing this is enough here, as the angler does not outlive the call.
    angler.isOwned = [this](const std::string& type) { return Owned(type); };
    angler.bottleFish = BottleFish();
    return catchSelector.SelectFishWithProbability(AssetManager::GetAllFishSprites(), angler,
                                                   SpriteAssets::Load("Art/Fishing/MessageInBottle"),
                                                   Random::Engine());
}

void FishingManager::StartMiniGame(const SpritePtr& fishSprite) {
    if (!fishSprite) return;
    // The first rare fish brings up its own hint with time stopped; if no hint opens, time is set
    // going again at once. The round below is started without waiting for the hint to close.
    if (Lower(Utility::RemoveNumbers(fishSprite->name())).find("unique") != std::string::npos &&
        IsFirstTime(FirstTimeActionKeys::FirstTimeUniqueFishHooked)) {
        UISoundManager::Play("click1");
        Time::SetTimeScale(0);
        HintManager* hints = HintManager::Instance();
        const bool shown =
            hints && hints->ShowHint(FirstTimeActionKeys::FirstTimeUniqueFishHooked, [] { Time::SetTimeScale(1); });
        if (!shown) Time::SetTimeScale(1);
    }
    if (!fishingMinigame) {
        Log::Error("No reel-in game in the fishing scene");
        // Without the reel-in game the catch ends as a loss, so the usual result path still clears
        // the line and unlocks the buttons.
        FishingMiniGameLost(0);
        return;
    }
    ReelInRound round;
    round.fish = fishSprite;
    round.line = fishingLineRenderer;
    round.beginnerMode = IsBeginnerMode();
    round.location = Location();
    // The outcome arrives long after this call returns, so the manager is checked again before it
    // is used.
    Ref<FishingManager> self(this);
    fishingMinigame->StartMiniGame(round, [self](const ReelInOutcome& outcome) {
        if (!self) return;
        if (outcome.won)
            self->FishingMiniGameWon(outcome.fish, outcome.chestsCollected, outcome.score);
        else
            self->FishingMiniGameLost(outcome.chestsCollected);
    });
}

void FishingManager::FishingMiniGameWon(const SpritePtr& fishSprite, int chestsCollected, float score) {
    // Raised by a win alone and lowered in EndRound, so it spans the time the catch is being
    // shown.
    isInPostFishingSequence = true;
    ReelInOutcome outcome;
    outcome.won = true;
    outcome.fish = fishSprite;
    outcome.chestsCollected = chestsCollected;
    outcome.score = score;
    ShowResult(outcome);
}

void FishingManager::FishingMiniGameLost(int chestsCollected) {
    // The outcome carries no fish, but chests picked up during a lost round are still passed on.
    ReelInOutcome outcome;
    outcome.chestsCollected = chestsCollected;
    ShowResult(outcome);
}

void FishingManager::ShowResult(const ReelInOutcome& outcome) {
    // Rod, line and float are cleared before the result opens. The buttons stay locked until the
    // result calls back into EndRound; a result that never did so would leave them locked.
    SetRodCast(false);
    Ref<FishingManager> self(this);
    ReelInHooks::ShowResult(outcome, [self] {
        if (self) self->EndRound();
    });
}

void FishingManager::EndRound() {
    isInPostFishingSequence = false;
    // A finger still steering the reel-in bar must not cast when it lets go; the next press may.
    pressFromBeforeRoundEnd_ = Input::GetMouseButton(0) || Input::touchCount() > 0;
    // Undoes the lock BeginFishing set. The money is refreshed after it, as the result may have
    // changed the balance.
    ToggleBtns(true);
    if (Player* player = Player::Instance()) player->RefreshMoney();
}
