/*
 * Builds the shown tank from the player's save and keeps its fish, decorations and background
 * current. Awake claims the singleton and gives GameManager and Player their lookups; Start
 * subscribes to the data-loaded event and only then starts the load. HandlePlayerDataLoaded runs
 * its steps once, with SetupTank among them. SetupTank only adds objects, so SwitchTanks empties
 * the groups before calling it again. Wellbeing, breeding positions and achievements read
 * currentTankNumber, so it has to be right before a tank is built.
 */
#include "game/Tanks/TankManager.h"
#include "game/Progression/PlayerRank.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <map>
#include <unordered_set>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineStatic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Backend/GameBackend.h"
#include "game/Core/Save/SaveBackend.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/Core/GameManager.h"
#include "game/Core/ProgressionServices.h"
#include "game/Progression/CompletionWindowBehaviour.h"
#include "game/Core/Save/JsonDoc.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Decorations/ShopBehaviour.h"
#include "game/Fish/FishInfo.h"
#include "game/Fish/Move.h"
#include "game/Fish/SpecialFishBehaviours/JellyBehaviour.h"
#include "game/Fish/SpecialFishBehaviours/PufferfishBehaviour.h"
#include "game/Fish/SpecialFishBehaviours/ShoalingBehaviour.h"
#include "game/Sound/JukeBox.h"
#include "game/Sound/UISoundManager.h"
#include "game/Tanks/TankView.h"
#include "game/UI/Backdrop.h"
#include "game/UI/HintManager.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/UIFunctions.h"
#include "game/Utils/Helpers/Utility.h"

namespace Log = engine::Log;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

engine::Ref<TankManager> TankManager::instance_;

namespace {

// Both preferences are one-time messages to this class: Start reads and deletes the first,
// CreateFish the second.
constexpr const char* kLastTankNumber = "LastTankNumber";
constexpr const char* kLastMiniGameFish = "LastMiniGameFishUID";

std::string Lower(std::string s) {
    // tolower needs a value in the unsigned char range; a plain negative char would be undefined
    // behaviour.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Gives the key for the attribute table and the outline files: the first word of the type. A type
// whose first word is "unique" keeps its full name, since that word alone would be the same for
// such fish.
std::string SpeciesKey(const std::string& type) {
    std::string key = Utility::GetWordFromString(type, 0);
    return Lower(key) == "unique" ? type : key;
}

// One step of the data-loaded handling: a failure is logged and the next step still runs, so
// nothing escapes into the player state's load (which would start a new game over the save).
template <class F>
void Guarded(const char* step, F&& f) {
    // Both handlers are needed: the first can log the message, the second stops exceptions not
    // derived from std::exception.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Error in ") + step + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Error in ") + step);
    }
}

// The traced outline of a species' first frame, read once per species (empty: none).
const std::vector<std::vector<engine::Vector2>>& TracedOutline(const std::string& species) {
    // A species without a usable file is cached as an empty list, so it is not read again. The
    // returned reference stays valid while others are added, because std::map does not move its
    // elements.
    static std::map<std::string, std::vector<std::vector<engine::Vector2>>> cache;
    auto it = cache.find(species);
    if (it != cache.end()) return it->second;
    std::vector<std::vector<engine::Vector2>> paths;
    if (auto text = engine::Resources::ReadText("Colliders/" + species)) {
        JsonDoc doc;
        std::string error;
        if (doc.Parse(*text, 8, &error) && doc.Root().type == JsonDoc::Type::Object)
            if (const JsonDoc::Node* list = doc.Member(doc.Root(), "paths"); list && list->type == JsonDoc::Type::Array)
                for (uint32_t i = 0; i < list->count; ++i) {
                    const JsonDoc::Node& path = doc.Child(*list, i);
                    std::vector<engine::Vector2> points;
                    for (uint32_t j = 0; path.type == JsonDoc::Type::Array && j < path.count; ++j) {
                        const JsonDoc::Node& pt = doc.Child(path, j);
                        // A point has to be a pair; anything else is skipped and the rest of the
                        // path is kept.
                        if (pt.type != JsonDoc::Type::Array || pt.count != 2) continue;
                        points.emplace_back(static_cast<float>(doc.Child(pt, 0).number),
                                            static_cast<float>(doc.Child(pt, 1).number));
                    }
                    // Fewer than three points enclose no area, so such a path is dropped.
                    if (points.size() >= 3) paths.push_back(std::move(points));
                }
    }
    return cache.emplace(species, std::move(paths)).first->second;
}

Player* ThePlayer() { return Player::Instance(); }

void Click() { UISoundManager::Play("click1"); }

}  // namespace

// Optional callbacks shared by the whole class. Any of them may be empty, so the code here tests a
// hook before calling it.
TankManager::Hooks& TankManager::hooks() {
    static engine::EngineStatic<Hooks> slot;
    return *slot;
}

// Ties names to component types. CreateFish hands the names in a species' behaviorScriptNames to
// Utility::AddScriptDynamically, so this belongs before the first fish is made.
void TankManager::RegisterBehaviours() {
    Utility::RegisterBehaviour<ShoalingBehaviour>("ShoalingBehaviour");
    Utility::RegisterBehaviour<JellyBehaviour>("JellyBehaviour");
    Utility::RegisterBehaviour<PufferfishBehaviour>("PufferfishBehaviour");
}

void TankManager::RegisterTemplates() {
    // The lambda builds a new object each time it runs, so no two hearts effects share settings.
    engine::Templates::Register("Prefabs/HeartParticleSystem", [] {
        GameObject* go = GameObject::Create("HeartParticleSystem");
        go->transform()->SetLocalPosition(Vector3(0, 0.4f, -0.01f));
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->sprite = engine::SpriteAssets::Load("Art/Scene/Heart");
        ps->SetSortingLayerName("Fish");
        ps->SetSortingOrder(2);
        // A few small hearts at their picture's own size drift up from the fish and fade, shrinking.
        engine::ParticleSettings& s = ps->settings;
        s.rateOverTime = 1.5f;
        // Minimum and maximum are equal, so the hearts start at one size: the picture's world
        // height, or 0.5 when it did not load.
        s.startSizeMin = s.startSizeMax = ps->sprite ? ps->sprite->worldSize().y : 0.5f;
        s.endSizeFactor = 0.5f;
        s.startLifetimeMin = 1.2f;
        s.startLifetimeMax = 1.6f;
        s.startSpeedMin = 0.4f;
        s.startSpeedMax = 0.7f;
        s.spreadDegrees = 50;
        s.shapeSize = {0.8f, 0.2f};
        s.endColor = engine::Color(1, 1, 1, 0);
        return go;
    });
}

// Searches the scene again whenever the stored reference is empty. It can still return null, after
// logging an error, so callers have to check.
TankManager* TankManager::Instance() {
    if (!instance_) instance_ = engine::FindObjectOfType<TankManager>();
    if (!instance_) Log::Error("No TankManager found in scene!");
    return instance_.Get();
}

void TankManager::Awake() {
    // A duplicate returns before touching the hooks, which therefore keep pointing at the live
    // manager.
    if (!engine::ClaimSingleton(instance_, this)) return;
    // The hooks belong to other objects and can outlive this one. Through the Ref they answer 0,
    // null or nothing once the manager is gone.
    engine::Ref<TankManager> self(this);
    GameManager::hooks().currentTankNumber = [self] { return self ? self->currentTankNumber : 0; };
    GameManager::hooks().findFishObject = [self](const std::string& uid) -> GameObject* {
        return self ? self->FindFishObject(uid) : nullptr;
    };
    if (Player* player = ThePlayer())
        player->hooks.placeFish = [self](const std::string& uid, const Config::OwnedFishData& fish) {
            if (self) self->CreateFish(uid, fish, 0, 1);
        };
}

void TankManager::OnDestroy() {
    // A duplicate must not go further: it would cut the hooks that the live manager installed.
    if (instance_.Get() != this) return;
    instance_ = nullptr;
    if (Player* player = ThePlayer()) {
        // dataLoaded_ means something only after Start has subscribed, and a manager destroyed
        // before that has nothing to remove.
        if (subscribed_) player->OnDataLoaded.Unsubscribe(dataLoaded_);
        player->hooks.placeFish = nullptr;
    }
    GameManager::hooks().currentTankNumber = nullptr;
    GameManager::hooks().findFishObject = nullptr;
}

// Prepares the view and the references, subscribes, picks the tank and only then loads. The order
// matters: the data-loaded handler may build the tank, which needs the camera box, the level and
// the tank number.
void TankManager::Start() {
    if (PlayerBar* bar = PlayerBar::Instance()) {
        if (bar->playerBar) bar->playerBar->SetActive(true);
        bar->ShowCoinsAndPearls();
    }
    if (JukeBox* music = JukeBox::Instance()) music->PlayMusic("Iced Village");
    if (engine::Camera* cam = engine::Camera::main()) {
        cam->SetOrthographicSize(Utility::GetCameraOrthoSize());
        // The swimming box is the resting view.
        if (auto* box = cam->GetComponent<engine::BoxCollider2D>()) box->size = {2 * TankView::HalfWidth(), 2 * TankView::HalfHeight()};
    }
    // A tall screen splits the canvas's scale between width and height, so the bar still fits across.
    if (engine::CanvasScaler* scaler = canvasScaler.Get())
        scaler->matchWidthOrHeight = engine::Screen::width() < engine::Screen::height() ? 0.5f : 1.0f;
    InitializeReferences();
    if (hooks().initializeRewardedAds) hooks().initializeRewardedAds();
    if (Player* player = ThePlayer()) {
        engine::Ref<TankManager> self(this);
        // Subscribed before LoadPlayer below, so that the event of that load finds its handler.
        dataLoaded_ = player->OnDataLoaded.Subscribe([self] {
            if (self) self->HandlePlayerDataLoaded();
        });
        subscribed_ = true;
    }
    // Reopens the tank that was left for this entry. Deleting the key makes it count once; without
    // the key currentTankNumber keeps its present value.
    if (engine::PlayerPrefs::HasKey(kLastTankNumber)) {
        currentTankNumber = engine::PlayerPrefs::GetInt(kLastTankNumber);
        engine::PlayerPrefs::DeleteKey(kLastTankNumber);
    }
    // Entered straight from the start's load, the record is in the state already.
    const bool handedOn = ThePlayer() && ThePlayer()->TakeHandedOnState();
    if (SaveBackend* backend = GameBackend::Saves(); backend && backend->IsClientLoggedIn()) {
        // A state handed on needs no load, so no load event would follow and the handler is called
        // directly. Without a login neither path runs from here.
        if (handedOn)
            HandlePlayerDataLoaded();
        else
            SaveSystem::LoadPlayer();
    }
    if (GameObject* ui = visitingUI.Get()) ui->SetActive(false);
}

// Called from Start and again just before the tank is built, so it may run twice. A level that is
// already set is kept.
void TankManager::InitializeReferences() {
    if (engine::Camera* cam = engine::Camera::main()) bounds = cam->GetComponent<engine::BoxCollider2D>();
    if (!level)
        if (GameManager* gm = GameManager::Instance())
            if (GameObject* l = gm->GetLevel()) level = l->transform();
}

// Reacts to the first loaded state only. Its steps are guarded one by one, so a failure in the
// hints or the rank does not keep the tank from being built or the loading screen from closing.
void TankManager::HandlePlayerDataLoaded() {
    if (hasProcessedPlayerData) return;
    // Set before the steps, so a second event raised while they run returns at once.
    hasProcessedPlayerData = true;
    Guarded("first-time hints", [&] {
        ShowHintIfFirstTime();
        ShowCompatibleFishHint();
        ShowFinalHint();
    });
    Guarded("decoration unlocks", [&] { RetroActivelyUnlockDecs(); });
    Guarded("rank", [&] {
        // The hook, when set, replaces the usual rank lookup.
        const int rank = hooks().currentRank ? hooks().currentRank() : PlayerRank::GetThisPlayerRank();
        if (RankUpManager* ranks = RankUpManager::Instance()) ranks->StoreLastKnownRank(rank);
        if (CompletionWindowBehaviour* completion = CompletionWindowBehaviour::Instance()) completion->SetRankImage();
    });
    if (!isInitialized) {
        isInitialized = true;
        Guarded("building the tank", [&] {
            InitializeReferences();
            SetupTank();
            if (Player* player = ThePlayer()) player->RefreshMoney();
        });
        // Guarded apart from the building step, so the loading screen goes away even if building
        // the tank threw.
        Guarded("hiding the loading screen", [&] {
            if (UIFunctions* ui = UIFunctions::Instance()) ui->HideLoadingScreen();
        });
    }
    Guarded("breeding window", [&] {
        if (BreedingManager* breeding = BreedingManager::Instance()) breeding->SetUIState(currentTankNumber);
    });
    Guarded("friends' boosts and gifts", [&] {
        engine::Ref<TankManager> self(this);
        // Gifts wait for the boost check and are skipped when a boost was applied. The callback
        // may run after this method has returned, outside the outer guard, so it has its own guard
        // and checks self first.
        CheckForBreedingBoosts([self] {
            if (self && !self->appliedBreedingBoost) Guarded("friends' gifts", [&] { self->CheckForGiftedFish(); });
        });
    });
}

// Without a hook, done runs immediately, so the gift check that depends on it is not lost.
void TankManager::CheckForBreedingBoosts(std::function<void()> done) {
    if (hooks().checkForBreedingBoosts) hooks().checkForBreedingBoosts(std::move(done));
    else if (done) done();
}

void TankManager::CheckForGiftedFish() {
    if (hooks().checkForGiftedFish) hooks().checkForGiftedFish();
}

// Offers the hints that are still due and whose conditions hold. More than one may qualify in a
// single call: a player with four fish and nothing seen meets the conditions of all three checks.
void TankManager::ShowHintIfFirstTime() {
    Player* player = ThePlayer();
    HintManager* hints = HintManager::Instance();
    if (!player || !hints) return;
    auto due = [player](const char* key) { return player->IsFirstTime(key); };
    if (due("FirstTimeTank"))
        hints->ShowHint("FirstTimeTank", [] {
            if (GameManager* gm = GameManager::Instance()) gm->FishingButtonPressed();
        });
    if (due("FirstTimeFishOwned") && !player->OwnedFish.empty()) hints->ShowHint("FirstTimeFishOwned", Click);
    // Needs at least four fish. The second and third hints are opened from the closing of the one
    // before.
    if (due("FirstTimeAreYouLostHint1") && player->OwnedFish.size() > 3)
        hints->ShowHint("FirstTimeAreYouLostHint1", [] {
            Click();
            // The closing callback looks both objects up again, because they may be gone by the
            // time the hint is closed.
            Player* p = Player::Instance();
            HintManager* h = HintManager::Instance();
            if (!p || !h || !p->IsFirstTime("FirstTimeAreYouLostHint2")) return;
            h->ShowHint("FirstTimeAreYouLostHint2", [] {
                Click();
                Player* p2 = Player::Instance();
                HintManager* h2 = HintManager::Instance();
                if (p2 && h2 && p2->IsFirstTime("FirstTimeAreYouLostHint3")) h2->ShowHint("FirstTimeAreYouLostHint3", Click);
            });
        });
}

void TankManager::ShowCompatibleFishHint() {
    Player* player = ThePlayer();
    HintManager* hints = HintManager::Instance();
    if (!player || !hints || !player->IsFirstTime("FirstTimeCompatibleFish")) return;
    std::map<std::string, int> perSpecies;
    bool pair = false;
    // Counts fish per species in the current tank and stops counting at the first pair. For
    // species A, B, A the counts are 1, 1, 2, so the third fish sets pair.
    for (const auto& [uid, fish] : GetFishInTank()) pair = pair || ++perSpecies[Utility::GetFishType(fish.Type)] >= 2;
    if (pair) hints->ShowHint("FirstTimeCompatibleFish", Click);
}

// Shown only when no other key in FirstTimeActionKeys is still a first time; a single open one
// ends the method.
void TankManager::ShowFinalHint() {
    Player* player = ThePlayer();
    HintManager* hints = HintManager::Instance();
    if (!player || !hints || !player->IsFirstTime("FinalHint")) return;
    for (const std::string& key : FirstTimeActionKeys::All())
        if (key != "FinalHint" && player->IsFirstTime(key)) return;
    // Closing it records it, so it is not shown again at every entry.
    hints->ShowHint("FinalHint", [] {
        Click();
        if (Player* p = Player::Instance()) p->MarkActionCompleted("FinalHint");
    });
}

const std::vector<std::string>& TankManager::OneOffDecorations() {
    static const std::vector<std::string> decs = {
        "SharkfinPearlsGrey",   "BlobfishPearlsPink",    "SandpaleMdFlat",        "SandpaleMdHilly",
        "SandpaleSmMound",      "SandpaleSmLean",        "AnchorPearlsGrey",      "AnemoneSmPearlsPink",
        "AnemoneSmPearlsGreen", "AnemoneSmPearlsOrange", "AnemoneSmPearlsYellow", "AnemoneSmPearlsBlue",
        "AnemoneSmPearlsBrown", "AnemoneSmPearlsRed",    "CrabMdPearlsOrange",    "CrabMdPearlsRed",
        "CrabMdPearlsBlue",     "CrabMdPearlsPink",      "CrabMdPearlsGreen",     "CrabMdPearlsBlack",
        "SubmarinePearlsYellow", "SubmarinePearlsRed",   "SubmarinePearlsPink",   "SubmarinePearlsGreen",
        "SubmarinePearlsBlack"};
    return decs;
}

void TankManager::RetroActivelyUnlockDecs() {
    Player* player = ThePlayer();
    if (!player) return;
    // Most are in a new game's list already: only the missing ones are unlocked, so a normal load
    // does not warn about each of them.
    const auto& unlocked = player->shopDecorationsUnlocked;
    // The list is searched afresh for each name through a reference, so it may grow while
    // UnlockDecoration runs.
    for (const std::string& dec : OneOffDecorations())
        if (std::find(unlocked.begin(), unlocked.end(), dec) == unlocked.end()) player->UnlockDecoration(dec);
}

// Places the saved fish and decorations on top of whatever is in the groups, so a caller that
// rebuilds has to empty them first. An exception skips the remaining steps, but is logged and
// shown here and does not reach the caller.
void TankManager::SetupTank() {
    Player* player = ThePlayer();
    if (!player) return;
    try {
        PlaceFish(player->OwnedFish);
        PlaceDecorations(player->PlacedDecs);
        ChangeBackground(player->OwnedTanks);
        if (ClueManager* clues = ClueManager::Instance()) clues->CheckClues();
        CheckHappyTankAchievement();
    } catch (const std::exception& e) {
        Log::Error(std::string("Error setting up tank: ") + e.what());
        if (UIFunctions* ui = UIFunctions::Instance()) ui->ShowMessage(e.what(), true, 5);
    }
}

// Raises the pitch evenly from 1 to 1.5. With five fish the step is 0.125, giving 1, 1.125, 1.25,
// 1.375 and 1.5. Fewer than two fish get 1, which also avoids dividing by zero.
float TankManager::CalculatePitch(int fishIndex, int totalFish) {
    if (totalFish < 2) return 1.0f;
    return 1.0f + 0.5f / static_cast<float>(totalFish - 1) * static_cast<float>(fishIndex);
}

// Creates the shown tank's fish. Old ones appear at once; new ones enter one after another with
// rising pitch. Three new fish in this tank, and none elsewhere, get delays 0, 0.5 and 1 and
// pitches 1, 1.25 and 1.5.
void TankManager::PlaceFish(const FishMap& fish) {
    int n = 0;
    for (const auto& [uid, data] : fish) n += data.IsNew ? 1 : 0;
    // A copy is walked, because CreateFish replaces entries in the player's OwnedFish, the very
    // map that SetupTank passes in.
    std::vector<FishEntry> ordered(fish.begin(), fish.end());
    // Stable, so the map's order is kept among the new fish and among the old ones.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const FishEntry& a, const FishEntry& b) { return a.second.IsNew && !b.second.IsNew; });
    const int shown = ShownTankNumber();
    int i = 0;
    float d = 0;
    for (const auto& [uid, data] : ordered) {
        if (data.TankNumber != shown) continue;
        if (!data.IsNew) {
            CreateFish(uid, data, 0, 1);
            continue;
        }
        CreateFish(uid, data, d, CalculatePitch(i, n));
        ++i;
        if (i < n) d += 0.5f;
    }
    CheckSingleSpeciesAchievement();
}

bool TankManager::IsKnownFishType(const std::string& type) {
    // Built once on the first call, so checking a fish does not search the whole type list.
    static const std::unordered_set<std::string> known(Config::AllFishTypes().begin(), Config::AllFishTypes().end());
    return known.count(type) > 0;
}

// Splits the name into a table key and a skin, and both must be known. If "CrabMdPearlsRed" gives
// the key "CrabMdPearls", then "Red" has to be among that row's SkinPrices. A name equal to its
// key has no skin part and is refused.
bool TankManager::IsKnownDecoration(const std::string& decName) {
    const auto& table = Config::DecorationAttributesDict();
    const std::string key = Utility::RemoveLastPascalCasePart(decName);
    auto it = table.find(key);
    if (it == table.end() || decName.size() <= key.size() || decName.compare(0, key.size(), key) != 0) return false;
    return it->second.SkinPrices.contains(decName.substr(key.size()));
}

// Knows three group names. Any other name, a missing manager or an unset group gives null, which
// callers have to handle.
engine::Transform* TankManager::Group(const std::string& name) const {
    GameManager* gm = GameManager::Existing();
    if (!gm) return nullptr;
    GameObject* group = name == "Fish"          ? gm->fishGroup.Get()
                        : name == "Decorations" ? gm->decorationsGroup.Get()
                        : name == "Food"        ? gm->foodGroup.Get()
                                                : nullptr;
    return group ? group->transform() : nullptr;
}

engine::GameObject* TankManager::FindFishObject(const std::string& uid) const {
    Transform* fish = Group("Fish");
    if (!fish || uid.empty()) return nullptr;
    for (Transform* child : fish->children()) {
        GameObject* go = child->gameObject();
        // Fish being destroyed can still be children of the group after a tank switch, and the
        // same uid may already belong to a new object.
        if (go->IsPendingDestroy()) continue;
        if (auto* info = go->GetComponent<FishInfo>(); info && info->uid == uid) return go;
    }
    return nullptr;
}

// Builds a complete fish object: position, components, art, collider, animation and behaviours,
// then the entrance if it is due. Returns null for an unknown type. Missing art or a missing
// attribute row does not stop it; the fish is made without them.
engine::GameObject* TankManager::CreateFish(const std::string& uid, const Config::OwnedFishData& fishData,
                                            float animationDelay, float pitch) {
    // A type from a damaged save or another player's data names no art and no row: leave it out.
    if (!IsKnownFishType(fishData.Type)) {
        Log::Warning("Unknown fish type '" + fishData.Type + "' of fish " + uid + " skipped");
        return nullptr;
    }
    GameObject* go = GameObject::Create(fishData.Type);
    if (Transform* parent = Group("Fish")) go->transform()->SetParent(parent);

    Vector3 pos;
    bool placed = false;
    if (Player* player = ThePlayer()) {
        // A fish of this tank's breeding pair is put near its partner. The first of the two to be
        // created finds no partner object and gets a random place; the second then lands within 2
        // units of it.
        auto it = player->BreedingData.find(currentTankNumber);
        if (it != player->BreedingData.end() && (it->second.Fish1UID == uid || it->second.Fish2UID == uid)) {
            const std::string partner = it->second.Fish1UID == uid ? it->second.Fish2UID : it->second.Fish1UID;
            GameManager* gm = GameManager::Instance();
            if (GameObject* other = gm ? gm->FindFishByUID(partner) : nullptr) {
                pos = GetRandomPositionNearPoint(other->transform()->position(), 2);
                placed = true;
            }
        }
    }
    if (!placed) {
        // The resting view, not the live camera, so a fish made under a zoomed panel lands in the tank.
        const engine::Vector2 p = Utility::GetRandomPosInBounds(engine::Vector2(2 * TankView::HalfWidth(), 2 * TankView::HalfHeight()));
        pos = Vector3(p.x, p.y, 0);
    }
    // Replaces the depth from either branch above with a random one, so fish lie at different
    // depths between 0.5 and 1.
    pos.z = engine::Random::Range(0.5f, 1.0f);
    go->transform()->SetPosition(pos);

    auto* info = go->AddComponent<FishInfo>();
    go->AddComponent<Move>();
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    go->AddComponent<engine::AudioSource>();
    info->Initialize(uid, fishData.Name, fishData.Type, fishData.TankNumber);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingLayerName("Fish");
    auto* animator = go->AddComponent<engine::Animator>();

    const auto sprites = engine::SpriteAssets::LoadAll("Art/Fish/" + fishData.Type);
    if (!sprites.empty()) {
        // The first frame's world size sets the box. It is set before the outline is looked up, so
        // a fish without an outline still has a fitting collider.
        box->size = sprites.front()->worldSize();
        renderer->SetSprite(sprites.front());
    }
    const std::string key = SpeciesKey(fishData.Type);
    // Taps and bites follow the traced body; the box stays as the shoal's measure.
    if (const auto& outline = TracedOutline(key); !outline.empty()) {
        auto* poly = go->AddComponent<engine::PolygonCollider2D>();
        for (size_t p = 0; p < outline.size(); ++p) poly->SetPath(static_cast<int>(p), outline[p]);
        box->SetEnabled(false);
    }
    if (auto controller = engine::AnimationAssets::LoadController("Animators/Fish/" + fishData.Type))
        animator->SetRuntimeAnimatorController(controller);

    const auto& table = Config::FishAttributesDict();
    // A species without a row keeps the animator's default speed and gets neither extra behaviours
    // nor bubbles.
    if (auto it = table.find(key); it != table.end()) {
        animator->speed = it->second.animationSpeed;
        for (const std::string& script : it->second.behaviorScriptNames) Utility::AddScriptDynamically(*go, script);
        // Matches anywhere in the lower-case type name, so each type containing "jelly" or
        // "octopus" is left without bubbles.
        const std::string lower = Lower(fishData.Type);
        if (lower.find("jelly") == std::string::npos && lower.find("octopus") == std::string::npos)
            StartCoroutine(BubbleCoroutine(engine::Ref<GameObject>(go)));
    } else {
        Log::Warning("No attributes configured for " + fishData.Type + ". Using default values.");
    }

    // A friend's fish skip this block, because it writes to the player's own save and preferences.
    if (!isVisitingFriend) {
        const bool fromMiniGame = engine::PlayerPrefs::HasKey(kLastMiniGameFish) &&
                                  engine::PlayerPrefs::GetString(kLastMiniGameFish) == uid;
        if (fishData.IsNew || fromMiniGame) {
            // The fish starts invisible at zero scale; the coroutine below grows it to full size
            // after the delay.
            go->transform()->SetLocalScale(Vector3(0, 0, 1));
            StartCoroutine(DoReturnFishAnimationDelayedCoroutine(engine::Ref<GameObject>(go), animationDelay, pitch));
            if (fishData.IsNew)
                if (Player* player = ThePlayer()) {
                    // The entry is copied before the write, since fishData may refer to the one
                    // being replaced. With IsNew stored as false, the entrance is not played again
                    // for this reason.
                    Config::OwnedFishData stored = fishData;
                    stored.IsNew = false;
                    player->OwnedFish.insert_or_assign(uid, stored);
                }
            if (engine::PlayerPrefs::HasKey(kLastMiniGameFish)) engine::PlayerPrefs::DeleteKey(kLastMiniGameFish);
        }
    }
    return go;
}

// Picks a point between half of maxDistance and maxDistance from the center, then pulls it into
// the resting view. With maxDistance 2 the first pick is 1 to 2 units away; clamping at an edge
// can bring it closer.
engine::Vector3 TankManager::GetRandomPositionNearPoint(Vector3 center, float maxDistance) const {
    const float angle = engine::Random::Range(0.0f, 6.2831855f);
    const float distance = engine::Random::Range(0.5f * maxDistance, maxDistance);
    float x = center.x + std::cos(angle) * distance;
    float y = center.y + std::sin(angle) * distance;
    const float hw = TankView::HalfWidth(), hh = TankView::HalfHeight();
    x = std::clamp(x, -hw, hw);
    y = std::clamp(y, -hh, hh);
    const Vector3 offset(x - center.x, y - center.y, 0);
    const float L = offset.Magnitude();
    // Matters when the center lies outside the view, where clamping can lengthen the offset. A
    // center 5 units past the right edge may give a length of 5, which is cut back to maxDistance.
    // The lower limit keeps the division away from zero.
    if (L > maxDistance && L >= 0.00001f) return center + offset / L * maxDistance;
    return Vector3(x, y, center.z);
}

engine::Coroutine TankManager::DoReturnFishAnimationDelayedCoroutine(engine::Ref<GameObject> fish, float additionalDelay,
                                                                     float pitch) {
    if (additionalDelay > 0) co_await engine::WaitForSeconds(additionalDelay);
    co_await engine::WaitForSeconds(0.1f);
    // The fish may have been destroyed during the waits, for example by a tank switch.
    if (!fish) co_return;
    UISoundManager::Play("MoveFish", 1, pitch);
    engine::Tweens::Scale(fish->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
}

// Runs as long as the fish exists, with a new random pause of up to 60 seconds before each bubble,
// so fish do not bubble in step. Decorator mode ends the loop for good: nothing here starts it
// again.
engine::Coroutine TankManager::BubbleCoroutine(engine::Ref<GameObject> fish) {
    for (;;) {
        if (!fish || (hooks().decoratorMode && hooks().decoratorMode())) co_return;
        co_await engine::WaitForSeconds(engine::Random::Range(0.0f, 60.0f));
        // Checked a second time because the fish can disappear during the pause.
        if (fish) CreateBubble(*fish);
    }
}

void TankManager::CreateBubble(GameObject& fish) {
    // Tested before anything is created, since a bubble without its behaviour would just stay in
    // the level.
    if (!hooks().attachBubble) return;
    auto* r = fish.GetComponent<engine::SpriteRenderer>();
    const float ex = r ? r->bounds().extents.x : 0;
    const Vector3 p = fish.transform()->position();
    GameObject* bubble = GameObject::Create("Bubble");
    if (Transform* parent = level.Get()) bubble->transform()->SetParent(parent);
    // The factors 2 and 0.5 cancel out, so the bubble starts at the sprite's edge: the right one
    // normally, the left one when flipped. Extents of 0.4 move it 0.4 from the middle.
    bubble->transform()->SetPosition(Vector3(p.x + 2 * ex * (r && r->flipX() ? -0.5f : 0.5f), p.y, p.z));
    hooks().attachBubble(*bubble);
}

void TankManager::PlaceDecorations(const DecMap& decs) {
    const int shown = ShownTankNumber();
    for (const auto& [uid, dec] : decs)
        if (dec.TankNumber == shown) PlaceDec(uid, dec);
}

void TankManager::PlaceDec(const std::string& uid, const Config::PlacedDecData& dec) {
    if (!IsKnownDecoration(dec.DecName)) {
        Log::Warning("Unknown decoration '" + dec.DecName + "' of " + uid + " skipped");
        return;
    }
    ShopBehaviour* shop = engine::FindObjectOfType<ShopBehaviour>();
    if (!shop) {
        Log::Error("No ShopBehaviour found in scene!");
        return;
    }
    // Heights are kept above the resting view's floor, whatever the camera does now.
    const float bottom = TankView::Bottom();
    // The saved height is relative to the floor: with a bottom of -5, a stored 1.5 is placed at
    // -3.5.
    shop->PlaceDecoration(dec.DecName, Vector3(dec.Pos.x, bottom + dec.Pos.y, dec.Pos.z), true, false, uid,
                          dec.SortingOrder, dec.Opacity);
}

// Changes the picture only when the tank, the object, a renderer and the art are all found. An
// earlier return leaves both the old picture and currentBackgroundName as they were.
void TankManager::ChangeBackground(const TankMap& ownedTanks) {
    const int key = ShownTankNumber();
    auto it = ownedTanks.find(key);
    if (it == ownedTanks.end()) {
        Log::Warning("Tank " + std::to_string(key) + " not found in ownedTanks dictionary. Using default background.");
        return;
    }
    GameObject* bg = background.Get();
    if (!bg) {
        Log::Error("Background object not found!");
        return;
    }
    auto* image = bg->GetComponent<engine::Image>();
    auto* sprite = bg->GetComponent<engine::SpriteRenderer>();
    if (!image && !sprite) {
        Log::Error("Background Image component not found!");
        return;
    }
    const std::string& name = it->second.BackgroundName;
    auto art = AssetManager::GetTankBackgroundSprite(name);
    // Only a background the tables know is read from the tree: the name may come from a friend's save.
    if (!art && Config::BackgroundPricesDict().contains(name)) art = engine::SpriteAssets::Load("Art/Backgrounds/Tank/" + name);
    if (!art) {
        Log::Error("Failed to load background sprite for '" + name + "'");
        return;
    }
    // The object may carry an Image, a SpriteRenderer or both, and whichever exists gets the new
    // art.
    if (image) image->SetSprite(art);
    if (sprite) {
        sprite->SetSprite(art);
        // Comes after SetSprite, so the cover is refreshed with the new picture in place.
        if (auto* cover = bg->GetComponent<BackdropCover>()) cover->Refresh();
    }
    currentBackgroundName = name;
}

void TankManager::DestroyGroup(const std::string& name) {
    Transform* group = Group(name);
    if (!group) return;
    for (Transform* child : group->children()) engine::Destroy(child->gameObject());
}

void TankManager::UnlockBackground(const std::string& pathToBackground) {
    if (Player* player = ThePlayer()) player->UnlockBackground(pathToBackground);
}

void TankManager::CheckClues() {
    if (ClueManager* clues = ClueManager::Instance()) clues->CheckClues();
}

// Moves to another of the player's tanks. The number is set first because the steps after it read
// it, and the groups are emptied before SetupTank, which would otherwise add the new tank to the
// old one.
void TankManager::SwitchTanks(int tankNumber) {
    currentTankNumber = tankNumber;
    Player* player = ThePlayer();
    if (player) player->CheckPendingFishFeeding();
    // Cleared so that the completion sound may play again for the tank now entered.
    if (BreedingManager* breeding = BreedingManager::Instance()) breeding->hasPlayedCompletionSound = false;
    DestroyGroup("Fish");
    DestroyGroup("Decorations");
    DestroyGroup("Food");
    SetupTank();
    if (BreedingPoller* poller = BreedingPoller::Instance()) poller->PollBreeding();
    Click();
    if (UIFunctions* ui = UIFunctions::Instance()) {
        ui->ToggleBlueScreen(false);
        ui->ToggleUI(true);
    }
    CheckForGiftedFish();
}

// ------------------------------------------------------------------ wellbeing and achievements

std::vector<TankManager::FishEntry> TankManager::GetFishInTank() const {
    // Holds copies, so changing an entry does not change the save; callers write back through the
    // player. Without a player the list is empty.
    std::vector<FishEntry> out;
    if (Player* player = ThePlayer())
        for (const auto& [uid, fish] : player->OwnedFish)
            if (fish.TankNumber == currentTankNumber) out.emplace_back(uid, fish);
    return out;
}

std::vector<TankManager::FishEntry> TankManager::GetFishInTankOfSpecies(const std::string& species) const {
    std::vector<FishEntry> out;
    for (auto& entry : GetFishInTank())
        if (entry.second.Type == species) out.push_back(std::move(entry));
    return out;
}

// Counts decorations in the current tank. With includeShadows false, names that start with
// "Shadow" are left out.
int TankManager::GetTankDecCount(bool includeShadows) const {
    int count = 0;
    if (Player* player = ThePlayer())
        for (const auto& [uid, dec] : player->PlacedDecs)
            if (dec.TankNumber == currentTankNumber && (includeShadows || dec.DecName.rfind("Shadow", 0) != 0)) ++count;
    return count;
}

namespace {

// A full heart for a time just now (or in the future), empty after `limitHours`.
float Heart(const std::string& stored, int limitHours) {
    // Falls evenly from 1 to 0 over the limit: with a limit of 24 hours, 6 hours ago gives 0.75,
    // and 24 hours or more gives 0. An empty or unreadable date also gives 0.
    DateTime when;
    if (stored.empty() || !Utility::TryParseAnyDate(stored, when)) return 0;
    // Both times are compared in UTC, so the device's time zone does not shift the age.
    const float hours = static_cast<float>((DateTime::UtcNow() - when.ToUniversalTime()).TotalHours());
    const float a = hours / static_cast<float>(limitHours);
    return a < 0 ? 1.0f : 1.0f - std::min(a, 1.0f);
}

}  // namespace

// Works out the three hearts of one of the player's fish. An unknown uid or a missing player gives
// the default status. The decoration heart uses the current tank's count, whichever tank the fish
// is in.
Config::WellbeingStatus TankManager::GetFishWellbeing(const std::string& uid) const {
    Config::WellbeingStatus status;
    Player* player = ThePlayer();
    if (!player) return status;
    auto it = player->OwnedFish.find(uid);
    if (it == player->OwnedFish.end()) {
        Log::Error("Fish " + uid + " is not among the player's fish");
        return status;
    }
    status.HungerHearts = Heart(it->second.TimeLastFed, Config::HungerTimeLimit);
    const int c = GetTankDecCount(false);
    status.DecorHearts = c >= 10 ? 1.0f : 0.0f;
    status.PlayHearts = Heart(it->second.TimeLastPlayed, Config::PlayTimeLimit);
    // Counts a partly filled heart as whole. A fish fed recently, never played with, in a tank
    // with 12 decorations has 2.
    status.WholeHearts = (status.HungerHearts > 0 ? 1 : 0) + (status.PlayHearts > 0 ? 1 : 0) + (c >= 10 ? 1 : 0);
    return status;
}

// Needs a full tank, TankLimit fish or more, in which no fish has an empty heart; the first empty
// one ends the check.
void TankManager::CheckHappyTankAchievement() {
    const auto fish = GetFishInTank();
    if (static_cast<int>(fish.size()) < Config::TankLimit) return;
    for (const auto& [uid, data] : fish) {
        const auto w = GetFishWellbeing(uid);
        if (w.HungerHearts == 0 || w.PlayHearts == 0 || w.DecorHearts == 0) return;
    }
    if (Player* player = ThePlayer()) player->CompleteComplexAchievement("HAPPY_TANK");
}

void TankManager::CheckSingleSpeciesAchievement() {
    const auto fish = GetFishInTank();
    // Unlike the happy tank check, this asks for exactly TankLimit fish.
    if (static_cast<int>(fish.size()) != Config::TankLimit) return;
    const std::string t = fish.front().second.Type;
    const std::string s = Utility::GetFishType(t);
    Log::Info("Checking single species achievement for tank " + std::to_string(currentTankNumber) + " with fish " + s);
    Player* player = ThePlayer();
    bool sameSpecies = true, sameType = true;
    for (const auto& [uid, data] : fish) {
        // Two tests run side by side: the species from GetFishType and the full type. Identical
        // types share a species too, so a tank of identical fish completes both achievements,
        // while mixed types of one species complete only the first.
        sameSpecies = sameSpecies && Utility::GetFishType(data.Type) == s;
        sameType = sameType && data.Type == t;
    }
    if (sameSpecies) {
        Log::Info("All fish are the same type, completing achievement");
        if (player) player->CompleteComplexAchievement("SINGLE_SPECIES_TANK");
    }
    if (sameType) {
        Log::Info("All fish are identical, completing achievement");
        if (player) player->CompleteComplexAchievement("SINGLE_FISH_TANK");
    }
}
