/*
 * Carries a finished round from its result to the caller's callback. ShowWon stores that callback;
 * a fish then goes through a chain of coroutines that records and grades it, plays the pop-up,
 * opens chests, waits for a rank-up and offers the caught-fish window. A caught bottle skips the
 * chain and hands the same ending to its own window. Both ways end in Finish, which also runs when
 * the component is destroyed with a callback still waiting. ShowLost calls its callback directly
 * and leaves the stored state alone.
 */
#include "game/Fishing/ReelResults.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Breeding/BottleWindow.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Data/Config.h"
#include "game/Core/ProgressionServices.h"
#include "game/Fishing/FishingManager.h"
#include "game/Core/Save/Player.h"
#include "game/Progression/RewardBehaviour.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/FishInfoWindowManager.h"
#include "game/UI/HintManager.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

engine::Ref<CatchResults> CatchResults::instance_;

namespace {

void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}

void ScaleTo(const Ref<GameObject>& go, float s) {
    if (GameObject* g = go.Get()) g->transform()->SetLocalScale(Vector3(s, s, 1));
}

}  // namespace

// Tested from the top down, and the order matters: 0.95 passes all three tests and has to meet the
// Perfect one first. A score of 0.89 falls through to Great and 10 coins.
CatchResults::Grade CatchResults::GradeFor(float score) {
    if (score >= 0.9f) return {"Perfect", 50};
    if (score >= 0.5f) return {"Great", 10};
    if (score >= 0.1f) return {"Fair", 5};
    return {"Bad", 1};
}

std::string CatchResults::PerfectCatchAchievement(const std::string& speciesKey) {
    static const OrderedMap<std::string, std::string> table = {
        {"Shrimp", "SHRIMPLY_THE_BEST"}, {"Discus", "DISCUS_DOMINATOR"},    {"Carp", "CARP_DIEM"},
        {"Goldfish", "GOING_FOR_GOLD"},  {"Angel", "HEAVENLY_CATCH"},       {"Herring", "HERRING_HERO"},
        {"Jelly", "STING_OF_PERFECTION"}, {"Koi", "PLAYING_KOI"},           {"Guppy", "SMALL_FRY_BIG_WINS"},
        {"Octopus", "INK-REDIBLE_FEAT"}, {"Arapaima", "PERFECT_PREDATOR"}};
    // The match is exact, so the key must be the bare species name. A miss gives an empty string,
    // which WonRound takes as no achievement to complete.
    const std::string* id = table.get(speciesKey);
    return id ? *id : std::string();
}

void CatchResults::Awake() {
    if (!ClaimSingleton(instance_, this)) return;
    Show(finalScorePopUp, false);
}

void CatchResults::OnDestroy() {
    // A scene left mid-way still lets its caller go on.
    if (done_) Finish();
}

void CatchResults::Finish() {
    showing_ = false;
    // The callback is taken out before it runs, because it may call ShowWon again and store a new
    // one, which clearing afterwards would wipe. A second Finish finds nothing left to call.
    std::function<void()> done = std::move(done_);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
    done_ = nullptr;
    if (done) done();
}

// The callback runs at once, without waiting for the hint to be dismissed.
void CatchResults::ShowLost(int chestsCollected, std::function<void()> done) {
    (void)chestsCollected;  // a lost round's chests are not opened
    Player* player = Player::Instance();
    if (player && player->IsFirstTime("FirstTimeFishLost"))
        if (HintManager* hints = HintManager::Instance()) hints->ShowHint("FirstTimeFishLost", [] { UISoundManager::Play("click1"); });
    UISoundManager::Play("LoseSound");
    if (done) done();
}

void CatchResults::ShowWon(const SpritePtr& fish, int chestsCollected, float score, std::function<void()> done) {
    // Stored before the first way out, so that even a null fish ends through Finish and the caller
    // goes on.
    done_ = std::move(done);
    showing_ = true;
    if (!fish) {
        Finish();
        return;
    }
    if (fish->name().find("MessageInBottle") != std::string::npos) {
        DoFishAnimation(fish);
        // The window may call back after this component is gone; the Ref then tests false, where a
        // plain `this` would dangle.
        Ref<CatchResults> self(this);
        auto finish = [self] {
            if (self) self->Finish();
        };
        if (showBottle)
            showBottle(fish, finish);
        else
            BottleWindow::Open(finish);  // its close saves
        return;
    }
    StartCoroutine(WonRound(fish, chestsCollected, score));
}

// An empty id means nothing was recorded; later ShowFishCaughtInfo finds no fish under it and goes
// straight to the close.
std::string CatchResults::CatchFish(const SpritePtr& fish) {
    Player* player = Player::Instance();
    if (!player || !fish) return {};
    player->IncrementAchievementProgress("FISH_CAUGHT", 1);
    const std::string key = Utility::RemoveNumbers(fish->name());
    // The collection is keyed by the name without its numbers, while the tank entry below takes
    // the full name. Catching the same key again overwrites the stored location with the current
    // one.
    player->FishCollectionStates.insert_or_assign(
        key, Config::FishCollectionData(Config::FishCollectionState::Owned, player->currentLocationName));
    const auto [grip, blank, tackle] = player->GetRodConfiguration();
    if (key.find("Octopus") != std::string::npos && grip == "Basic Grip" && blank == "Basic Blank" && tackle == "Basic Tackle")
        player->CompleteComplexAchievement("OCTO_BASIC_GEAR");
    if (grip == "Danger Grip") player->CompleteComplexAchievement("DANGER_GRIP_CATCH");
    DoFishAnimation(fish);
    const std::string id = player->AddCaughtFish(fish->name());
    UISoundManager::Play("splash1");
    // Comes after the collection entry is written, so this catch is already recorded when the
    // owned ones are counted.
    if (key.find("Unique") != std::string::npos) CheckUniqueCollectionAchievement();
    return id;
}

void CatchResults::CheckUniqueCollectionAchievement() {
    Player* player = Player::Instance();
    if (!player) return;
    int all = 0, owned = 0;
    for (const auto& [key, row] : Config::FishAttributesDict()) {
        (void)row;
        if (key.find("Unique") == std::string::npos) continue;
        ++all;
        if (player->GetFishCollectionState(key) == Config::FishCollectionState::Owned) ++owned;
    }
    Log::Info("Unique Fish Progress: " + std::to_string(owned) + "/" + std::to_string(all) + " collected");
    // The table's own achievement for the whole rare collection.
    if (all > 0 && owned >= all) player->CompleteComplexAchievement("RARE_COLLECTOR");
}

// The returned object destroys itself after about two seconds, so a caller that keeps it longer
// needs a Ref.
GameObject* CatchResults::DoFishAnimation(const SpritePtr& fish) {
    GameObject* go = GameObject::Create("RisingCatch", character ? character.Get() : nullptr);
    go->transform()->SetLocalPosition(Vector3(1.64f, -0.67f, 0));
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(fish);
    r->SetSortingLayerName("Fish");
    r->SetSortingOrder(50);
    StartCoroutine(Rise(go));
    return go;
}

// Follows the clock and not the frame count: half a second in, t is 0.25, the catch is 0.5 units
// up and has 0.75 of its first alpha. The renderer pointer is used only after the test of `go`, as
// it lives on that object.
Coroutine CatchResults::Rise(Ref<GameObject> go) {
    if (!go) co_return;
    const Vector3 start = go->transform()->position();
    auto* r = go->GetComponent<SpriteRenderer>();
    const Color from = r ? r->color() : Color::White();
    const float begin = Time::time();
    for (;;) {
        if (!go) co_return;
        const float t = std::clamp((Time::time() - begin) / 2, 0.0f, 1.0f);
        go->transform()->SetPosition(start + Vector3(0, 2 * t, 0));
        if (r) r->SetColor(Color(from.r, from.g, from.b, from.a * (1 - t)));
        if (t >= 1) break;
        co_await NextFrame{};
    }
    // Gone once it has faded: nothing invisible is left behind per catch.
    if (go) Destroy(go.Get());
}

// Grows for 0.5 seconds, holds for one and shrinks over the last 0.3: at 1.65 seconds the shrink
// is halfway through its easing.
Coroutine CatchResults::PopUp() {
    const float begin = Time::time();
    for (float e = 0; e < 1.8f; e = Time::time() - begin) {
        if (e < 0.5f)
            ScaleTo(finalScorePopUp, Easing::Evaluate(Ease::OutBack, e / 0.5f));
        else if (e < 1.5f)
            ScaleTo(finalScorePopUp, 1);
        else
            ScaleTo(finalScorePopUp, 1 - Easing::Evaluate(Ease::InBack, (e - 1.5f) / 0.3f));
        co_await NextFrame{};
    }
    // The last pass ends just before 1.8 seconds, so the scale is forced to zero before the pop-up
    // is hidden.
    ScaleTo(finalScorePopUp, 0);
    Show(finalScorePopUp, false);
}

// The catch, the coins and the perfect-catch achievement are all applied before the first wait, so
// leaving the scene during the pop-up does not lose them. ShowWon has already turned away a null
// fish.
Coroutine CatchResults::WonRound(SpritePtr fish, int chestsCollected, float score) {
    const std::string id = CatchFish(fish);
    const Grade grade = GradeFor(score);
    if (Image* word = gradeImage.Get()) {
        word->SetSprite(SpriteAssets::Load(std::string("Art/Scene/Txt") + grade.word));
        word->SetNativeSize();
    }
    Show(finalScorePopUp, true);
    // Set in the same step as the activation, so the pop-up does not flash at its former size
    // before PopUp grows it.
    ScaleTo(finalScorePopUp, 0);
    Player* player = Player::Instance();
    if (player) player->AddMoney(grade.coins);
    if (Text* t = coinsText.Get()) t->SetText(std::to_string(grade.coins));
    // Repeats the Perfect threshold of GradeFor; the two must change together.
    if (score >= 0.9f && player) {
        const std::string achievement = PerfectCatchAchievement(Utility::GetFishType(fish->name()));
        if (!achievement.empty()) player->CompleteComplexAchievement(achievement);
    }
    co_await PopUp();
    if (chestsCollected > 0 && rewardBehaviour) {
        co_await WaitForSeconds{0.5f};
        // The flag is shared with the callback because that may run after this coroutine has
        // ended. The wait below also stops when the chest object goes away, so the round cannot
        // hang on it.
        auto opened = std::make_shared<bool>(false);
        rewardBehaviour->OpenChests(chestsCollected, [opened] { *opened = true; });
        while (!*opened && rewardBehaviour) co_await NextFrame{};
    }
    co_await RewardsCollected(id);
}

Coroutine CatchResults::RewardsCollected(std::string fishId) {
    RankUpManager* ranks = RankUpManager::Ensure();
    ranks->CheckIfRankUp();
    // Held as a Ref, since the manager may be destroyed while its celebration is being waited for.
    const Ref<RankUpManager> rankRef(ranks);
    while (rankRef && rankRef->IsAnimating()) co_await NextFrame{};
    co_await WaitForSeconds{0.5f};
    Player* player = Player::Instance();
    if (player)
        if (const auto* owned = player->OwnedFish.get(fishId)) Utility::PlayFishSound(owned->Type);
    ShowFishCaughtInfo(fishId);
}

void CatchResults::ShowFishCaughtInfo(const std::string& fishId) {
    Player* player = Player::Instance();
    FishInfoWindowManager* window = FishInfoWindowManager::Instance();
    // Whichever of these is missing, the round still saves where it can and still runs its
    // callback.
    if (!player || !player->OwnedFish.contains(fishId) || !window) {
        CloseFishCaughtInfoWindow();
        return;
    }
    fishId_ = fishId;
    windowOpen_ = true;
    Ref<CatchResults> self(this);
    // The sell callback needs its own copy: the parameter is only a reference, and fishId_ is
    // cleared on closing.
    const std::string id = fishId;
    window->ShowFishInfo(
        fishId,
        [self] {
            if (!self) return;
            self->CloseFishCaughtInfoWindow();
            Player* p = Player::Instance();
            if (p && p->IsFirstTime("FirstTimeFishCaught"))
                if (HintManager* hints = HintManager::Instance())
                    hints->ShowHint("FirstTimeFishCaught", [] {
                        UISoundManager::Play("click1");
                        // After the first kept catch the way out leads to the tank.
                        if (FishingManager* manager = FishingManager::Instance()) {
                            for (Button* b : {manager->tankBtn.Get(), manager->backBtn.Get()})
                                if (b) b->gameObject()->SetActive(true);
                            if (Button* back = manager->backBtn.Get()) back->SetInteractable(false);
                        }
                    });
        },
        [self, id] {
            // The window has paid the fish's price; the fish goes.
            if (Player* p = Player::Instance()) p->RemoveFish(id);
            // Closing follows the removal because it saves the player, and the save should no
            // longer hold the sold fish.
            if (self) self->CloseFishCaughtInfoWindow();
        },
        "New Fish!");
}

// Finish comes last: the callback then finds the window marked closed and the save already
// requested, even if it starts the next round.
void CatchResults::CloseFishCaughtInfoWindow() {
    windowOpen_ = false;
    fishId_.clear();
    if (Player* player = Player::Instance()) player->SavePlayerAsync();
    Finish();
}
