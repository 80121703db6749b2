/*
 * Runs the breeding window, from choosing a pair to the hatched baby or the failure. The record in
 * the player's BreedingData, keyed by tank number, is what lasts; breedingState and the row of
 * flags chosen from it decide what is on screen. OpenBreeding fills fishInTank and the two indices
 * into it, StartBreeding writes the record, and Update calls CheckProgress until the time is up
 * and the egg is armed. Hatch then settles the record, and CloseBreeding puts the new fish into
 * the tank. The clock works from the stored start time, so it does not depend on the window being
 * open.
 */
#include "game/Breeding/BreedingManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAssets.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "game/Breeding/BreedingPoller.h"
#include "game/Breeding/BreedingRules.h"
#include "game/Core/AssetManager.h"
#include "game/Core/NotificationManager.h"
#include "game/Core/ProgressionServices.h"
#include "game/Progression/CompletionWindowBehaviour.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Sound/UISoundManager.h"
#include "game/Tanks/TankManager.h"
#include "game/UI/Components/HeartParticleSpawner.h"
#include "game/UI/FishInfoWindowManager.h"
#include "game/UI/HintManager.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/UIAnimationUtility.h"
#include "game/UI/UIFunctions.h"
#include "game/UI/UiWindows.h"
#include "game/Utils/Helpers/Utility.h"

using engine::GameObject;
namespace Log = engine::Log;

engine::Ref<BreedingManager> BreedingManager::instance_;

namespace {

constexpr const char* kHeartEmpty = "Art/UI/Icons/HeartEmpty";
constexpr const char* kHeartFull = "Art/UI/Icons/HeartFull";
constexpr const char* kPanelUnlocked = "Art/UI/Sliced/PanelGreen";
constexpr const char* kPanelLocked = "Art/UI/Sliced/PanelRed";
constexpr const char* kLabelColour = "<color=#77d6c1>";
constexpr const char* kValueColour = "<color=#ffffe4>";

void Play(const char* sound) { UISoundManager::Play(sound); }

// A reference whose object is gone is skipped, so callers need no check of their own for parts of
// the layout that are missing.
void SetShown(const engine::Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}
template <class C>
void SetShown(const engine::Ref<C>& c, bool on) {
    if (C* p = c.Get()) p->gameObject()->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

// The fish's frames: the asset cache's, else straight from the art.
std::vector<std::shared_ptr<engine::Sprite>> FishFrames(const std::string& type) {
    if (const AssetManager::SpriteList* cached = AssetManager::GetFishSprites(type); cached && !cached->empty()) return *cached;
    return engine::SpriteAssets::LoadAll("Art/Fish/" + type);
}

// The sprite's own size, made smaller to fit `box` when it is larger.
void FitNativeSize(engine::Image& image, engine::Vector2 box) {
    image.SetNativeSize();
    auto* rect = image.gameObject()->GetComponent<engine::RectTransform>();
    const engine::Vector2 size = rect->sizeDelta();
    // A sprite without a size would make the divisions below fail, so it is left as it is.
    if (size.x <= 0 || size.y <= 0) return;
    // The 1 in the list keeps small sprites from growing. In a box of 48 by 32, a sprite of 96 by
    // 40 gets min(1, 0.5, 0.8) = 0.5 and becomes 48 by 20, while one of 20 by 10 keeps its size.
    const float scale = std::min({1.0f, box.x / size.x, box.y / size.y});
    rect->SetSizeDelta(size * scale);
}

// A second save after the running one: the save system drops a request made while one runs, and
// a hatch changes the state after its first save began.
engine::Coroutine SaveAfterRunningSave() {
    // The wait is measured in real time and ends after 30 seconds, so a save that hangs cannot
    // hold this coroutine for good; the new save is asked for either way.
    const float until = engine::Time::realtimeSinceStartup() + 30;
    while (SaveSystem::IsSaving() && engine::Time::realtimeSinceStartup() < until) co_await engine::NextFrame();
    if (Player* player = Player::Instance()) player->SavePlayerAsync();
}

}  // namespace

void BreedingManager::Awake() {
    // A second manager stops here, before it registers a window or seeds a generator.
    if (!engine::ClaimSingleton(instance_, this)) return;
    InitializeUIStateConfigs();
    hatchRng_.seed(static_cast<uint32_t>(engine::Random::Range(0, 1 << 30)));
    // The lambda holds a Ref and not the bare pointer, so a question asked after the manager is
    // gone is answered with false.
    engine::Ref<BreedingManager> self(this);
    UiWindows::Register(this, [self] { return self && self->breedingOpen_; });
}

void BreedingManager::Start() {
    if (HeartParticleSpawner* hearts = heartSpawner.Get()) hearts->StopSpawning();
    engine::Ref<BreedingManager> self(this);
    // The check that the manager still lives sits in this one place, so the actions below can take
    // it by reference. A button missing from the layout is passed over.
    auto wire = [self](const engine::Ref<engine::Button>& button, auto action) {
        if (engine::Button* b = button.Get())
            b->onClick.AddListener([self, action] {
                if (self) action(*self);
            });
    };
    wire(btnSpeedUpBreeding, [](BreedingManager& m) { m.ShowSpeedUpBreedingConfirmation(); });
    wire(btnBreed, [](BreedingManager& m) { m.StartBreeding(); });
    wire(btnNextFish1, [](BreedingManager& m) { m.BtnNextFishPressed(1); });
    wire(btnNextFish2, [](BreedingManager& m) { m.BtnNextFishPressed(2); });
    wire(btnPrevFish1, [](BreedingManager& m) { m.BtnPrevFishPressed(1); });
    wire(btnPrevFish2, [](BreedingManager& m) { m.BtnPrevFishPressed(2); });
    wire(btnClose, [](BreedingManager& m) { m.CloseBreeding(); });
    UpdateUIState(breedingState);
}

// The sweep loops without end, so it is killed here. That also clears isHighlightPlaying, which
// lets CheckProgress start it again later.
void BreedingManager::OnDisable() { StopSweep(); }

void BreedingManager::InitializeUIStateConfigs() {
    // Flags are matched to fields by position alone, so a list must keep the order of the array
    // and have no more than its twelve entries. In the Breeding row, places 2, 4, 10 and 12 are
    // set: progress, speed-up, time left and boost.
    auto row = [](std::initializer_list<bool> flags) {
        UIStateConfig c;
        bool* fields[] = {&c.showChildOptions,   &c.showBreedingProgress, &c.showDuration,  &c.showSpeedUp,
                          &c.showBreedButton,    &c.showSuccessChance,    &c.showBreedingFailed, &c.showEgg,
                          &c.showOffspringPreview, &c.showTimeLeft,       &c.showReadyToHatch, &c.showBoostActive};
        int i = 0;
        for (bool f : flags) *fields[i++] = f;
        return c;
    };
    idleStateConfig = row({1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0});
    breedingStateConfig = row({0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1});
    readyToHatchStateConfig = row({0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0});
    readyToCollectStateConfig = row({0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    failedStateConfig = row({0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0});
}

void BreedingManager::UpdateUIState(BreedingState state) {
    // Idle doubles as the fallback for a state without a case of its own. This method just
    // switches parts on and off; callers set breedingState themselves.
    const UIStateConfig* c = &idleStateConfig;
    switch (state) {
        case BreedingState::Breeding: c = &breedingStateConfig; break;
        case BreedingState::ReadyToHatch: c = &readyToHatchStateConfig; break;
        case BreedingState::ReadyToCollect: c = &readyToCollectStateConfig; break;
        case BreedingState::Failed: c = &failedStateConfig; break;
        default: break;
    }
    SetShown(ChildOptions, c->showChildOptions);
    // The parent of the fill is switched, not the fill itself, so whatever else hangs on the bar
    // goes with it. The time text below is handled in the same way.
    if (engine::Image* fill = breedingProgressFill.Get())
        if (engine::Transform* bar = fill->transform()->parent()) bar->gameObject()->SetActive(c->showBreedingProgress);
    SetShown(durationText, c->showDuration);
    SetShown(btnSpeedUp, c->showSpeedUp);
    SetShown(btnBreed, c->showBreedButton);
    SetShown(successChanceTxt, c->showSuccessChance);
    SetShown(breedingFailed, c->showBreedingFailed);
    SetShown(Egg, c->showEgg);
    if (engine::Text* t = timeLeftText.Get())
        if (engine::Transform* parent = t->transform()->parent()) parent->gameObject()->SetActive(c->showTimeLeft);
    SetShown(readyToHatch, c->showReadyToHatch);
    // The Breeding row turns this on without asking about a boost; UpdateTimeLeftUI then hides it
    // at the next CheckProgress unless the multiplier is above 1.
    SetShown(boostActiveText, c->showBoostActive);
}

// ------------------------------------------------------------------ state and queries

int BreedingManager::CurrentTank() const {
    TankManager* tanks = TankManager::Existing();
    return tanks ? tanks->currentTankNumber : 0;
}

const Config::BreedingData* BreedingManager::CurrentRecord() const {
    Player* player = Player::Instance();
    TankManager* tanks = TankManager::Existing();
    // While a friend's tank is on screen, the player's own breeding under the same tank number
    // must not show up there.
    if (!player || (tanks && tanks->IsVisitingFriend())) return nullptr;
    // The pointer leads into the player's own map, so it must not be used once that tank's entry
    // has been erased.
    return player->BreedingData.get(CurrentTank());
}

float BreedingManager::BreedingMinutes(const std::string& fish1UID) const {
    Player* player = Player::Instance();
    return player ? Utility::GetBreedingTimeForFish(fish1UID, player->OwnedFish) : 1.0f;
}

void BreedingManager::SetUIState() {
    Log::Info("SetUIState - Tank number: " + std::to_string(CurrentTank()));
    // The state is read from the record alone, so it comes out as Breeding or Idle even when the
    // time is already up. CheckProgress then moves a finished breeding on to ReadyToHatch at the
    // next Update.
    breeding = CurrentRecord() != nullptr;
    breedingState = breeding ? BreedingState::Breeding : BreedingState::Idle;
    UpdateUIState(breedingState);
    // The tank's effects and the breed button follow at once, not at the poller's next tick.
    if (BreedingPoller* poller = BreedingPoller::Instance()) poller->PollBreeding();
}

void BreedingManager::SetUIState(int tankNumber) {
    (void)tankNumber;  // the tank manager's current tank is the one shown
    SetUIState();
}

bool BreedingManager::IsBreedingActive(const std::optional<std::string>& fishUID) const {
    return IsBreedingActive(CurrentTank(), fishUID);
}

bool BreedingManager::IsBreedingActive(int tankNumber, const std::optional<std::string>& fishUID) const {
    Player* player = Player::Instance();
    if (!player) return false;
    const auto* pair = player->BreedingData.get(tankNumber);
    if (!pair) return false;
    // Without a uid the question is whether the tank has a breeding at all; with one, whether that
    // fish is a parent in it.
    return !fishUID || *fishUID == pair->Fish1UID || *fishUID == pair->Fish2UID;
}

int BreedingManager::IndexOf(const std::string& uid) const {
    for (size_t i = 0; i < fishInTank.size(); ++i)
        if (fishInTank[i].first == uid) return static_cast<int>(i);
    // Callers take -1 as an empty side: no name, no picture and no hearts.
    return -1;
}

bool BreedingManager::SameSpecies() const {
    const int n = static_cast<int>(fishInTank.size());
    // Either index may be -1 or left over from a longer list, so both are checked before the list
    // is read.
    if (fish1Index < 0 || fish2Index < 0 || fish1Index >= n || fish2Index >= n) return false;
    return Utility::GetFishType(fishInTank[fish1Index].second.Type) == Utility::GetFishType(fishInTank[fish2Index].second.Type);
}

int BreedingManager::GetSuccessChance() const {
    TankManager* tanks = TankManager::Existing();
    const int n = static_cast<int>(fishInTank.size());
    auto hearts = [&](int index) {
        // An empty side counts as a fish with no hearts, so the chance can be worked out without a
        // special case.
        if (!tanks || index < 0 || index >= n) return 0;
        return tanks->GetFishWellbeing(fishInTank[index].first).WholeHearts;
    };
    return BreedingRules::SuccessChance(hearts(fish1Index), hearts(fish2Index));
}

float BreedingManager::GetRemainingBreedingTime(const Config::BreedingData& record) const {
    const auto elapsed = BreedingRules::ElapsedSeconds(record.BreedingStartTime, DateTime::UtcNow());
    // A start time that cannot be read leaves no elapsed time to subtract, and the remaining time
    // is given as zero.
    if (!elapsed) return 0;
    Player* player = Player::Instance();
    const float m = player ? player->GetBreedingSpeedMultiplier() : 1.0f;
    // The duration already has the boost in it. The result falls below zero once more time has
    // passed than the breeding needs.
    return static_cast<float>(BreedingRules::BoostedDurationSeconds(BreedingMinutes(record.Fish1UID), m) - *elapsed);
}

int BreedingManager::CalculateSpeedUpCost() const {
    const Config::BreedingData* record = CurrentRecord();
    if (!record) return 0;
    return BreedingRules::SpeedUpCost(GetRemainingBreedingTime(*record));
}

// ------------------------------------------------------------------ opening and the two sides

void BreedingManager::OpenBreeding(const std::string& uid) {
    // When this hook is set it replaces the whole method, and none of the state below is touched.
    if (openBreeding) return openBreeding(uid);
    TankManager* tanks = TankManager::Existing();
    Player* player = Player::Instance();
    if (!tanks || !player) return;
    // A tank with a breeding opens for whatever uid is given, even an empty one, because the pair
    // then comes from the record. The uid matters just for choosing a new pair.
    const Config::BreedingData* record = CurrentRecord();
    std::vector<FishEntry> candidates = tanks->GetFishInTank();
    if (!record) {
        // Choosing a pair needs the tapped fish and a partner of its species in this tank.
        const auto* fish = player->OwnedFish.get(uid);
        if (uid.empty() || !fish) {
            Log::Warning("OpenBreeding: no breeding in this tank and no fish '" + uid + "' to breed");
            return;
        }
        candidates = Utility::FilterFishBySpecies(candidates, Utility::GetFishType(fish->Type));
        // The tapped fish is itself one of its species, so a pair needs at least two entries.
        if (candidates.size() < 2) {
            Log::Warning("OpenBreeding: no partner for fish " + uid);
            return;
        }
    }

    // The refusals all lie above this line, so a call that is turned down leaves the screen as it
    // was.
    SetShown(boostActiveText, false);
    if (uid.empty()) Play("open");
    if (HeartParticleSpawner* hearts = heartSpawner.Get()) {
        hearts->DeleteAllHearts();
        hearts->StopSpawning();
    }
    SetShown(breedingWindow, true);
    SetShown(speedUpBreedingConfirmation, false);
    if (UIFunctions* ui = UIFunctions::Instance()) {
        ui->ToggleBlueScreen(true);
        ui->ToggleUI(false);
        ui->TogglePlayerBar(false);
    }
    // With the old sweep stopped, CheckProgress starts a new one in the colour that fits the
    // present multiplier.
    StopSweep();
    if (engine::Image* fill = breedingProgressFill.Get())
        fill->SetColor(player->GetBreedingSpeedMultiplier() > 1 ? baseColorBoosted : baseColor);
    breedingOpen_ = true;
    fish1Index = fish2Index = 0;
    if (breedingState == BreedingState::ReadyToCollect) {
        breedingState = BreedingState::ReadyToHatch;
        UpdateUIState(breedingState);
    }
    // SetUIState below replaces this state, and CheckProgress has to find the breeding finished
    // again. The bar is filled now so that it already looks complete in the meantime.
    if (breedingState == BreedingState::ReadyToHatch) {
        Log::Info("setting breeding progress fill to 1");
        if (engine::Image* fill = breedingProgressFill.Get()) fill->SetFillAmount(1);
    }
    // The whole tank is loaded first because the parents of a running breeding are looked up in it
    // by uid. For a new pair the list is then narrowed to the candidates, so the arrows step
    // through fish of the right species only.
    fishInTank = tanks->GetFishInTank();
    SetUIState();
    if (breedingState == BreedingState::Idle) {
        fishInTank = std::move(candidates);
        fish1Index = IndexOf(uid);
        // The partner is the first other fish in the list: a tapped fish at 0 gets partner 1, and
        // one at 3 gets partner 0.
        fish2Index = fish1Index == 0 ? 1 : 0;
        // With just two fish both are already on show, and the arrows would have nowhere to go.
        SetBtns(fishInTank.size() > 2);
    } else {
        // A parent missing from the tank (a record from elsewhere) leaves its side empty.
        fish1Index = IndexOf(record->Fish1UID);
        fish2Index = IndexOf(record->Fish2UID);
        // The pair is fixed by the record, so the arrows are locked.
        SetBtns(false);
        if (HeartParticleSpawner* hearts = heartSpawner.Get()) hearts->StartSpawning();
    }
    Refresh();
    if (player->IsFirstTime("FirstTimeBreeding"))
        if (HintManager* hints = HintManager::Instance()) hints->ShowHint("FirstTimeBreeding", [] { Play("click1"); });
}

void BreedingManager::SetBtns(bool interactive) {
    for (const auto* b : {&btnNextFish1, &btnNextFish2, &btnPrevFish1, &btnPrevFish2})
        if (engine::Button* button = b->Get()) button->SetInteractable(interactive);
}

void BreedingManager::Refresh() {
    UpdateHeart(hearts1, fish1Index);
    UpdateHeart(hearts2, fish2Index);
    UpdateFishUI(1, fish1Index);
    UpdateFishUI(2, fish2Index);
    // The rest serves the choice of a pair. Once a breeding runs, CheckProgress drives the bar and
    // the time text instead.
    if (breedingState != BreedingState::Idle) return;
    SetShown(ChildOptions, true);
    RefreshOffspring();
    const int n = static_cast<int>(fishInTank.size());
    // The duration follows the fish on side 1, the one StartBreeding stores as Fish1UID, so this
    // text and the later clock ask about the same fish. The speed multiplier is not part of this
    // figure.
    const std::string side1 = fish1Index >= 0 && fish1Index < n ? fishInTank[fish1Index].first : "";
    UpdateDurationUI(static_cast<double>(BreedingMinutes(side1) * 60.0f));
    UpdateSuccessChanceTxt();
}

void BreedingManager::UpdateHeart(const std::array<engine::Ref<engine::Image>, 3>& hearts, int index) {
    int whole = 0;
    if (TankManager* tanks = TankManager::Existing(); tanks && index >= 0 && index < static_cast<int>(fishInTank.size()))
        whole = tanks->GetFishWellbeing(fishInTank[index].first).WholeHearts;
    auto empty = engine::SpriteAssets::Load(kHeartEmpty);
    auto full = engine::SpriteAssets::Load(kHeartFull);
    // With two whole hearts, images 0 and 1 are full and image 2 is empty.
    for (size_t i = 0; i < hearts.size(); ++i)
        if (engine::Image* image = hearts[i].Get()) image->SetSprite(static_cast<int>(i) < whole ? full : empty);
}

void BreedingManager::UpdateFishUI() {
    UpdateFishUI(1, fish1Index);
    UpdateFishUI(2, fish2Index);
}

void BreedingManager::UpdateFishUI(int fishNum, int index) {
    const int n = static_cast<int>(fishInTank.size());
    auto name = [&](int i) { return i >= 0 && i < n ? fishInTank[i].second.Name : std::string(); };
    // Both names are written whichever side is asked for; just the picture below is limited to
    // that side.
    SetText(titleName1, name(fish1Index));
    SetText(titleName2, name(fish2Index));
    UpdateFishAnimation(fishNum, index);
}

void BreedingManager::UpdateFishAnimation(int fishNum, int index) {
    const int side = fishNum == 2 ? 1 : 0;
    engine::Image* image = (side == 0 ? fish1Img : fish2Img).Get();
    if (!image) return;
    // The old animation must end before the image gets new frames, or two coroutines would set
    // sprites on it in turn.
    StopCoroutine(fishAnimation_[side]);
    if (index < 0 || index >= static_cast<int>(fishInTank.size())) {
        // The image is disabled, not its object, and the next valid index enables it again.
        image->SetEnabled(false);
        return;
    }
    image->SetEnabled(true);
    const auto frames = FishFrames(fishInTank[index].second.Type);
    if (frames.empty()) {
        Log::Warning("Fish sprites not found in cache for type: " + fishInTank[index].second.Type);
        return;
    }
    image->SetSprite(frames.front());
    FitNativeSize(*image, {48, 32});
    // A fish with a single frame keeps the still picture set above.
    if (frames.size() > 1) fishAnimation_[side] = UIAnimationUtility::AnimateFish(this, image, frames, 1);
    // The phase is drawn once and kept while the player steps through fish, so the bobbing does
    // not jump with each change. CloseBreeding clears the flag, and the next opening draws a new
    // phase, separately for each side.
    if (!floating_[side]) {
        floating_[side] = true;
        floatPhase_[side] = engine::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    }
}

void BreedingManager::BtnNextFishPressed(int fishNumber) {
    const int count = static_cast<int>(fishInTank.size());
    // p is a reference, so the step lands in the member itself, while q is a copy of the other
    // side's index that Step takes into account.
    int& p = fishNumber == 1 ? fish1Index : fish2Index;
    const int q = fishNumber == 1 ? fish2Index : fish1Index;
    p = BreedingRules::Step(p, q, count, +1);
    Play("click1");
    Refresh();
}

void BreedingManager::BtnPrevFishPressed(int fishNumber) {
    const int count = static_cast<int>(fishInTank.size());
    int& p = fishNumber == 1 ? fish1Index : fish2Index;
    const int q = fishNumber == 1 ? fish2Index : fish1Index;
    p = BreedingRules::Step(p, q, count, -1);
    Play("click2");
    Refresh();
}

std::vector<std::string> BreedingManager::GetOffspringCombinations() {
    if (const Config::BreedingData* record = CurrentRecord()) {
        // Asking for the list also moves the indices onto the recorded parents, which Hatch relies
        // on when the selection has changed since. A parent that is not in the list leaves its
        // index as it was.
        const int i1 = IndexOf(record->Fish1UID), i2 = IndexOf(record->Fish2UID);
        if (i1 >= 0) fish1Index = i1;
        if (i2 >= 0) fish2Index = i2;
    }
    const int n = static_cast<int>(fishInTank.size());
    // An empty side gives an empty list; Hatch then falls back on a parent's own type.
    if (fish1Index < 0 || fish2Index < 0 || fish1Index >= n || fish2Index >= n) return {};
    return BreedingRules::OffspringTypes(fishInTank[fish1Index].second.Type, fishInTank[fish2Index].second.Type);
}

void BreedingManager::RefreshOffspring() {
    for (auto& old : instantiatedOffspringObjects)
        if (GameObject* go = old.Get()) engine::Destroy(go);
    // The old cards go before the checks below, so an early return does not leave the options of
    // an earlier pair on screen.
    instantiatedOffspringObjects.clear();
    GameObject* parent = ChildOptions.Get();
    Player* player = Player::Instance();
    if (!parent || !player) return;
    for (const std::string& type : GetOffspringCombinations()) {
        GameObject* copy = engine::Instantiate("Prefabs/Offspring", parent->transform());
        if (!copy) continue;
        // The card is noted down before its art is checked, so one that ends up without a picture
        // is still destroyed at the next refresh.
        instantiatedOffspringObjects.emplace_back(copy);
        // The digits are stripped from the type before the lookup, as AddBabyFishToTank does for
        // its collection key, so numbered variants share one entry.
        const bool owned = player->FishTypeOwned(Utility::RemoveNumbers(type));
        if (auto* bg = copy->GetComponent<engine::Image>()) bg->SetSprite(engine::SpriteAssets::Load(owned ? kPanelUnlocked : kPanelLocked));
        OffspringCard* card = copy->GetComponent<OffspringCard>();
        engine::Image* image = card ? card->image.Get() : nullptr;
        const auto frames = FishFrames(type);
        if (!image || frames.empty()) continue;
        image->SetSprite(frames.front());
        FitNativeSize(*image, {22, 14});
        auto* rect = image->GetComponent<engine::RectTransform>();
        rect->SetAnchoredPosition({0, 0});
        // The card takes the size of the fitted picture plus 4 each way: a picture of 22 by 14
        // gives a card of 26 by 18.
        if (auto* own = copy->GetComponent<engine::RectTransform>()) own->SetSizeDelta(rect->sizeDelta() + engine::Vector2(4, 4));
    }
}

void BreedingManager::UpdateSuccessChanceTxt() {
    if (!SameSpecies()) return SetText(successChanceTxt, "SUCCESS: N/A");
    // The limits from 40 to 100 apply to this text; the record gets the value of GetSuccessChance
    // directly.
    const int chance = std::clamp(GetSuccessChance(), 40, 100);
    SetText(successChanceTxt, std::string(kLabelColour) + "SUCCESS: </color>" + kValueColour + std::to_string(chance) + "%</color>");
}

void BreedingManager::UpdateDurationUI(double seconds) {
    SetText(durationText, std::string(kLabelColour) + "DURATION: </color>" + kValueColour + BreedingRules::ShortDuration(seconds) + "</color>");
}

void BreedingManager::UpdateTimeLeftUI(double seconds) {
    SetText(timeLeftText, BreedingRules::ShortDuration(seconds));
    Player* player = Player::Instance();
    // This is checked with each update of the time, so the label goes away when a boost ends
    // during the breeding.
    SetShown(boostActiveText, player && player->GetBreedingSpeedMultiplier() > 1);
}

// ------------------------------------------------------------------ starting and the clock

void BreedingManager::StartBreeding() {
    Player* player = Player::Instance();
    const int n = static_cast<int>(fishInTank.size());
    // Two different fish of one species must be on show, and the Idle check keeps a second tap
    // from writing over the breeding just begun.
    if (!player || breedingState != BreedingState::Idle || fish1Index < 0 || fish2Index < 0 || fish1Index >= n ||
        fish2Index >= n || fish1Index == fish2Index || !SameSpecies())
        return;
    Play("click1");
    // CheckProgress plays its sound once per breeding, and this makes it ready for the new one.
    hasPlayedCompletionSound = false;
    if (HeartParticleSpawner* hearts = heartSpawner.Get()) hearts->StartSpawning();
    const std::string fish1 = fishInTank[fish1Index].first;
    // The chance is fixed now, so later changes in the parents' wellbeing do not alter it. The
    // offspring is left open and drawn at the hatch.
    player->BreedingData.insert_or_assign(
        CurrentTank(), Config::BreedingData(fish1, fishInTank[fish2Index].first,
                                            Utility::FormatDateForStorage(DateTime::Now()), std::nullopt, GetSuccessChance()));
    // The pair is on record from here on, so the arrows must no longer change what is shown.
    SetBtns(false);
    breeding = true;
    breedingState = BreedingState::Breeding;
    UpdateUIState(breedingState);
    if (NotificationManager* notes = NotificationManager::Instance())
        notes->ScheduleBreedingCompleteReminder(TimeSpan::FromMinutes(BreedingMinutes(fish1)));
    player->SavePlayerAsync();
    // The wait for the egg is explained once there is one to wait for.
    if (player->IsFirstTime("FirstTimeBreeding2"))
        if (HintManager* hints = HintManager::Instance()) hints->ShowHint("FirstTimeBreeding2", [] { Play("click1"); });
}

void BreedingManager::Update() {
    for (int side = 0; side < 2; ++side) {
        engine::Image* image = (side == 0 ? fish1Img : fish2Img).Get();
        if (!floating_[side] || !image) continue;
        engine::Transform* t = image->transform();
        // The sine moves the fish up and down by at most the amplitude around zero. The x position
        // is held at 0 and z is kept.
        const float y = FISH_FLOAT_AMPLITUDE * std::sin(FISH_FLOAT_SPEED * engine::Time::time() + floatPhase_[side]);
        t->SetLocalPosition(engine::Vector3(0, y, t->localPosition().z));
    }
    // This does not ask whether the window is open, so the heart in the navigation bar keeps
    // filling while it is closed. Any other state ends the per-frame work.
    if (breedingState == BreedingState::Breeding) CheckProgress();
}

void BreedingManager::CheckProgress() {
    const Config::BreedingData* record = CurrentRecord();
    Player* player = Player::Instance();
    if (!record || !player) return;
    const float minutes = BreedingMinutes(record->Fish1UID);
    const float m = player->GetBreedingSpeedMultiplier();
    const auto elapsed = BreedingRules::ElapsedSeconds(record->BreedingStartTime, DateTime::UtcNow());
    if (!elapsed) {
        Log::Warning("Invalid or missing BreedingStartTime: '" + record->BreedingStartTime + "'");
        // Leaving the Breeding state also stops Update from coming back here, so the warning is
        // not repeated on each frame.
        breedingState = BreedingState::Idle;
        UpdateUIState(breedingState);
        return;
    }
    const double d = BreedingRules::BoostedDurationSeconds(minutes, m);
    // The share can pass 1 when the player returns late, and falls below 0 if the start lies ahead
    // of the clock; the heart below allows for both.
    const float p = static_cast<float>(*elapsed / d);
    if (engine::Image* fill = breedingProgressFill.Get()) fill->SetFillAmount(p);
    // The heart runs from 0.19 to 0.82 during the breeding: halfway it stands at 0.19 + 0.63 * 0.5
    // = 0.505. The full 1 is set when the egg is ready.
    if (engine::Image* heart = NavBarBreedHeartRed.Get()) heart->SetFillAmount(p < 0 ? 0.19f : 0.19f + 0.63f * std::min(p, 1.0f));
    // The flag keeps the sweep from being started afresh on each frame, which would hold it at its
    // first position.
    if (!isHighlightPlaying) StartSweep(m > 1);
    UpdateTimeLeftUI(d - *elapsed);
    // This is the way out on ordinary frames; what follows runs once as the state moves on to
    // ReadyToHatch.
    if (*elapsed < d) return;

    breedingState = BreedingState::ReadyToHatch;
    StopSweep();
    if (engine::Image* heart = NavBarBreedHeartRed.Get()) {
        heart->SetFillAmount(1);
        Log::Info("setting navbar heart to 1");
        // The old pulse is ended first, so a breeding that becomes ready again after reopening
        // does not get two loops, and the new one starts from normal size.
        StopNavHeart();
        navHeartPulse_ = engine::Tweens::Scale(heart->transform(), engine::Vector3(1.1f, 1.1f, 1.1f), 0.5f)
                             .SetEase(engine::Ease::InOutSine)
                             .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Reopening the window sends a finished breeding through here again, and the flag keeps the
    // sound from playing a second time.
    if (!hasPlayedCompletionSound) {
        Play("Playful Keys - Notification 03");
        hasPlayedCompletionSound = true;
    }
    if (engine::Button* egg = Egg.Get()) {
        // The same repeat would otherwise add another listener, and one tap would call Hatch
        // several times.
        egg->onClick.RemoveAllListeners();
        engine::Ref<BreedingManager> self(this);
        const int tank = CurrentTank();
        // The listener gets a copy, since the record may have been erased or replaced by the time
        // of the tap. Hatch compares the copy with what is stored then.
        const Config::BreedingData seen = *record;
        egg->onClick.AddListener([self, tank, seen] {
            if (self) self->Hatch(tank, seen);
        });
    }
    UpdateUIState(breedingState);
}

void BreedingManager::StartSweep(bool boosted) {
    StopSweep();
    engine::RectTransform* h = highlightRect.Get();
    engine::Image* fill = breedingProgressFill.Get();
    // The flag is still false when a part is missing, so CheckProgress tries again on the next
    // frame.
    if (!h || !fill) return;
    isHighlightPlaying = true;
    h->gameObject()->SetActive(true);
    if (auto* image = h->gameObject()->GetComponent<engine::Image>()) image->SetColor(boosted ? highlightColorBoosted : highlightColor);
    auto* bar = fill->gameObject()->GetComponent<engine::RectTransform>();
    // The distance is both widths together: a bar of 100 and a highlight of 20 give a run from
    // -120 to 120, repeated each second at even speed.
    const float travel = bar->rect().width + h->rect().width;
    h->SetAnchoredPosition({-travel, h->anchoredPosition().y});
    sweep_ = engine::Tweens::AnchorPosX(h, travel, 1).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
}

void BreedingManager::StopSweep() {
    sweep_.Kill();
    isHighlightPlaying = false;
    if (engine::RectTransform* h = highlightRect.Get()) h->gameObject()->SetActive(false);
}

void BreedingManager::StopNavHeart() {
    navHeartPulse_.Kill();
    // A killed pulse leaves the heart at whatever size it had reached, so the scale is put back by
    // hand.
    if (engine::Image* heart = NavBarBreedHeartRed.Get()) heart->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
}

// ------------------------------------------------------------------ speed-up

void BreedingManager::ShowSpeedUpBreedingConfirmation() {
    GameObject* confirmation = speedUpBreedingConfirmation.Get();
    if (!confirmation || !CurrentRecord()) return;
    Play("open");
    // OpenBreeding hid the player bar. It returns while this question is up, since its pearl text
    // is what shakes when the spend is refused.
    if (PlayerBar* bar = PlayerBar::Instance()) SetShown(bar->playerBar, true);
    confirmation->SetActive(true);
    const int price = CalculateSpeedUpCost();
    if (engine::Text* text = speedUpPriceTxt.Get()) {
        text->SetText(std::to_string(price));
        // The text is laid out before its parent, so the parent works with the width of the new
        // price.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(text->GetComponent<engine::RectTransform>());
        if (engine::Transform* parent = text->transform()->parent())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(parent->gameObject()->GetComponent<engine::RectTransform>());
    }
    engine::Ref<BreedingManager> self(this);
    if (engine::Button* yes = speedUpYes.Get()) {
        // The buttons are wired at each showing. Without clearing them, one tap would also run the
        // listeners of earlier showings with their old prices.
        yes->onClick.RemoveAllListeners();
        // The captured price is the one on screen, so the player is charged what the question said
        // even if time has passed since.
        yes->onClick.AddListener([self, price] {
            if (self) self->SpeedUpBreeding(price);
        });
    }
    if (engine::Button* no = speedUpNo.Get()) {
        no->onClick.RemoveAllListeners();
        no->onClick.AddListener([self] {
            if (self) self->CloseSpeedUpBreedingConfirmation();
        });
    }
}

void BreedingManager::SpeedUpBreeding(int pearlCost) {
    Player* player = Player::Instance();
    // One spend at a time: a second tap while the backend answers would pay twice.
    if (!player || speedUpPending_) return;
    const int tank = CurrentTank();
    const Config::BreedingData* record = player->BreedingData.get(tank);
    if (!record) return CloseSpeedUpBreedingConfirmation();
    // The uids are copied because the answer may come later, when the record pointer may no longer
    // hold. They also tell whether the tank still has the same breeding.
    const std::string fish1 = record->Fish1UID, fish2 = record->Fish2UID;
    engine::Ref<BreedingManager> self(this);
    auto onAccepted = [self, tank, fish1, fish2] {
        if (self) self->speedUpPending_ = false;
        Player* p = Player::Instance();
        Config::BreedingData* r = p ? p->BreedingData.get(tank) : nullptr;
        // The pearls are taken: finish the breeding they were paid for, wherever the player is now.
        if (r && r->Fish1UID == fish1 && r->Fish2UID == fish2) {
            // This part works without the manager, which may be gone when the answer comes; just
            // the flag and the window need self.
            const float minutes = Utility::GetBreedingTimeForFish(fish1, p->OwnedFish);
            r->SuccessChance = 100;
            // Nothing hatches here. The start is moved back by the whole breeding time, 30 minutes
            // for a breeding of 30, and the usual clock in CheckProgress brings the egg.
            r->BreedingStartTime = Utility::FormatDateForStorage(DateTime::Now().Add(-TimeSpan::FromMinutes(minutes)));
            p->SavePlayerAsync();
        }
        if (self) self->CloseSpeedUpBreedingConfirmation();
    };
    auto onRefused = [self] {
        if (!self) return;
        self->speedUpPending_ = false;
        if (PlayerBar* bar = PlayerBar::Instance()) bar->ShakePearlsText();
    };
    // The flag is set before the call because a callback may run inside it; set afterwards, it
    // would stay on and block further spends.
    speedUpPending_ = true;
    if (!player->SpendPearls(pearlCost, onAccepted, onRefused)) {
        speedUpPending_ = false;
        if (PlayerBar* bar = PlayerBar::Instance()) bar->ShakePearlsText();
    }
}

void BreedingManager::CloseSpeedUpBreedingConfirmation() {
    SetShown(speedUpBreedingConfirmation, false);
    // The bar is hidden again because the breeding window, which opened without it, is still
    // there.
    if (PlayerBar* bar = PlayerBar::Instance()) SetShown(bar->playerBar, false);
    Play("close");
}

// ------------------------------------------------------------------ hatching

void BreedingManager::Hatch(int tankNumber, Config::BreedingData seen) {
    Player* player = Player::Instance();
    if (!player || hatching_) return;
    StopNavHeart();
    // The egg hatches only the breeding it was made for, and only while it is still there: a
    // second tap after a hatch finds no record.
    const Config::BreedingData* record = player->BreedingData.get(tankNumber);
    // Both parents and the tank on screen must match, because the list of offspring and the place
    // for the baby are taken from the current tank.
    if (!record || record->Fish1UID != seen.Fish1UID || record->Fish2UID != seen.Fish2UID || tankNumber != CurrentTank()) {
        Log::Warning("Egg tapped without its breeding in this tank");
        if (engine::Button* egg = Egg.Get()) egg->onClick.RemoveAllListeners();
        return;
    }
    if (!Utility::HasSpaceInCurrentTank(player->OwnedFish, tankNumber)) {
        if (UIFunctions* ui = UIFunctions::Instance()) ui->ShowMessage(kNoRoom, true, 5);
        // The listener is still on the egg at this point, so the player can make room and tap it
        // again.
        return;
    }
    hatching_ = true;
    if (engine::Button* egg = Egg.Get()) egg->onClick.RemoveAllListeners();
    // The draw is one of the hundred whole numbers from 0 to 99, all equally likely.
    const int draw = std::uniform_int_distribution<int>(0, 99)(hatchRng_);
    if (!BreedingRules::HatchSucceeds(record->SuccessChance, draw)) {
        breedingState = BreedingState::Failed;
        Play("LoseSound");
        if (player->IsFirstTime("FirstTimeBreedingFailed"))
            if (HintManager* hints = HintManager::Instance()) hints->ShowHint("FirstTimeBreedingFailed", [] { Play("click1"); });
        if (engine::Button* ok = btnFailedOK.Get()) {
            ok->onClick.RemoveAllListeners();
            engine::Ref<BreedingManager> self(this);
            ok->onClick.AddListener([self] {
                if (self) self->CloseBreeding();
            });
        }
        // The failed state is shown directly. SetUIState would find no record after the erase
        // below and show Idle instead.
        UpdateUIState(breedingState);
        player->BreedingData.erase(tankNumber);
    } else {
        Play("click2");
        std::string type = record->OffspringType.value_or("");
        // A known type already on the record is kept; one is drawn only when it is missing or not
        // known.
        if (type.empty() || !TankManager::IsKnownFishType(type)) {
            const auto options = GetOffspringCombinations();
            if (!options.empty()) {
                // Each entry of the list has the same odds, so a type listed twice would come up
                // twice as often.
                type = options[std::uniform_int_distribution<size_t>(0, options.size() - 1)(hatchRng_)];
            } else {
                // Parents that make no list (a record from elsewhere): the baby takes after the first.
                const auto* parent = player->OwnedFish.get(record->Fish1UID);
                if (!parent) parent = player->OwnedFish.get(record->Fish2UID);
                type = parent ? parent->Type : "";
            }
            // record is a pointer to const, so the type is written through the map.
            player->BreedingData.get(tankNumber)->OffspringType = type;
        }
        if (type.empty()) {
            Log::Error("Hatch: neither parent of the breeding is owned; the breeding ends");
            player->BreedingData.erase(tankNumber);
            breedingState = BreedingState::Failed;
            UpdateUIState(breedingState);
        } else {
            SetShown(Egg, false);
            // This call erases the breeding, so record must not be read after it.
            const std::string uid = AddBabyFishToTank(type);
            ShowNewBabyFish(uid);
        }
        if (BreedingPoller* poller = BreedingPoller::Instance()) poller->PollBreeding();
    }
    breeding = false;
    hatching_ = false;
    player->SavePlayerAsync();
    // The coroutine runs on the player, so it does not depend on this component staying alive.
    player->StartCoroutine(SaveAfterRunningSave());
}

std::string BreedingManager::AddBabyFishToTank(const std::string& offspringType) {
    Player* player = Player::Instance();
    if (!player) return {};
    const std::string uid = Player::NewUid();
    const std::string name = Utility::GetRandomFishName();
    const int tank = CurrentTank();
    // This changes the player's data and makes no fish object. CloseBreeding creates the swimming
    // fish for entries still marked as new.
    player->AddFish(uid, name, tank, 1, offspringType, true);
    // Hatch has checked that the current tank is the one the egg belongs to, so this removes the
    // right record.
    player->BreedingData.erase(tank);
    player->FishCollectionStates.insert_or_assign(Utility::RemoveNumbers(offspringType),
                                                  Config::FishCollectionData(Config::FishCollectionState::Owned, "???"));
    if (RankUpManager* ranks = RankUpManager::Instance()) ranks->CheckIfRankUp();
    player->SavePlayerAsync();
    if (CompletionWindowBehaviour* completion = CompletionWindowBehaviour::Instance()) completion->SetRankImage();
    CheckBreedingMasterAchievement(offspringType);
    return uid;
}

void BreedingManager::CheckBreedingMasterAchievement(const std::string& type) {
    Player* player = Player::Instance();
    if (!player) return;
    // The new species is added before the test at the end, so the hatch that completes the set
    // already counts.
    player->AddBredSpecies(Utility::GetFishType(type));
    std::vector<std::string> breedable;
    for (const auto& [key, row] : Config::FishAttributesDict()) {
        // This is a prefix test: rfind may match at position 0 only. Such types are left out of
        // the species the player has to breed.
        if (key.rfind("Unique", 0) == 0) continue;
        std::string species = Utility::GetFishType(key);
        // Several types can share a species, and each species goes into the list once.
        if (std::find(breedable.begin(), breedable.end(), species) == breedable.end()) breedable.push_back(species);
    }
    if (player->HasBredAllSpecies(breedable)) player->CompleteComplexAchievement("AQUACULTURALIST");
}

void BreedingManager::ShowNewBabyFish(const std::string& uid) {
    Play("fishcatch");
    engine::Ref<BreedingManager> self(this);
    auto close = [self] {
        if (self) self->CloseBreeding();
    };
    FishInfoWindowManager* window = FishInfoWindowManager::Instance();
    // With no window to wait for, the breeding closes at once and the baby still reaches the tank.
    if (!window) return close();
    // The window pays the base price before the sell action takes the fish away.
    window->ShowFishInfo(
        uid, close,
        [close, uid] {
            // The fish must go before the close, because CloseBreeding creates an object for each
            // new fish it finds in the tank and would set the sold one swimming.
            if (Player* p = Player::Instance()) p->RemoveFish(uid);
            close();
        },
        kNewBabyTitle);
}

void BreedingManager::CloseBreeding() {
    SetShown(breedingWindow, false);
    SetShown(speedUpBreedingConfirmation, false);
    if (UIFunctions* ui = UIFunctions::Instance()) {
        ui->ToggleBlueScreen(false);
        ui->ToggleUI(true);
        ui->TogglePlayerBar(true);
    }
    for (int side = 0; side < 2; ++side) {
        // Clearing the flag first stops Update from moving the image, so the position set below
        // stays at rest.
        floating_[side] = false;
        if (engine::Image* image = (side == 0 ? fish1Img : fish2Img).Get())
            image->transform()->SetLocalPosition(engine::Vector3(0, 0, image->transform()->localPosition().z));
        StopCoroutine(fishAnimation_[side]);
    }
    StopSweep();
    if (HeartParticleSpawner* hearts = heartSpawner.Get()) {
        hearts->StopSpawning();
        hearts->DeleteAllHearts();
    }
    Play("close");
    Player* player = Player::Instance();
    TankManager* tanks = TankManager::Existing();
    if (player && tanks)
        for (const auto& [uid, fish] : tanks->GetFishInTank()) {
            // A new fish already swimming (a clue's, placed at once) is not made twice.
            if (!fish.IsNew || tanks->FindFishObject(uid)) continue;
            tanks->CreateFish(uid, fish, 0.5f, engine::Random::Range(0.8f, 1.2f));
            // The loop's entry is const, so the mark is cleared on the stored fish. Otherwise the
            // fish would still count as new at later closings.
            if (auto* stored = player->OwnedFish.get(uid)) stored->IsNew = false;
        }
    if (BreedingPoller* poller = BreedingPoller::Instance()) poller->PollBreeding();
    // The window counts as open until all of this is done. breedingState is left alone, so a
    // running breeding goes on being timed by Update.
    breedingOpen_ = false;
}
