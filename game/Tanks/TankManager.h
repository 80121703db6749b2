#pragma once
// The tank scene's manager: turns the player state into the living tank (fish, decorations,
// background), answers which fish and decorations the tank on show holds and how well a fish
// is, and switches between the player's tanks. A friend's tank is shown by the same building.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Data/OrderedMap.h"
#include "game/Core/Save/PlayerData.h"

namespace engine {
class CanvasScaler;
class BoxCollider2D;
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

// A row of the tank switcher ("Prefabs/TankRow"): its template binds each part under the name the
// switcher asks for ("TankName", "UnlockCover", "PopTextBg/PopText", ...).
class TankRowParts : public engine::Component {
public:
    std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> parts;
};

class TankManager : public engine::Component {
public:
    using FishMap = OrderedMap<std::string, Config::OwnedFishData>;
    using DecMap = OrderedMap<std::string, Config::PlacedDecData>;
    using TankMap = OrderedMap<int, Config::TankData>;
    using FishEntry = std::pair<std::string, Config::OwnedFishData>;

    // The live instance, else the first in the scene; logs "No TankManager found in scene!" when none.
    static TankManager* Instance();
    // The live instance or null, without a log (for callers that also run outside the tank scene).
    static TankManager* Existing() { return instance_.Get(); }
    // The decorations every tank load makes sure are unlocked (later additions to the new game's list).
    static const std::vector<std::string>& OneOffDecorations();

    // What the later screens provide; unset members do nothing (a boost check then reports at once
    // that it applied nothing).
    struct Hooks {
        std::function<void(std::function<void()> done)> checkForBreedingBoosts;
        std::function<void()> checkForGiftedFish;
        std::function<void()> initializeRewardedAds;
        std::function<bool()> decoratorMode;
        // Gives a new "Bubble" object its motion; without it no bubble is made.
        std::function<void(engine::GameObject& bubble)> attachBubble;
        std::function<int()> currentRank;
    };
    static Hooks& hooks();

    // The three species behaviours, by the class names the species table uses.
    static void RegisterBehaviours();
    // "Prefabs/HeartParticleSystem".
    static void RegisterTemplates();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void HandlePlayerDataLoaded();
    void InitializeReferences();
    void SetupTank();
    void SwitchTanks(int tankNumber);
    void PlaceFish(const FishMap& fish);
    engine::GameObject* CreateFish(const std::string& uid, const Config::OwnedFishData& fishData, float animationDelay,
                                   float pitch);
    static float CalculatePitch(int fishIndex, int totalFish);
    engine::Vector3 GetRandomPositionNearPoint(engine::Vector3 centerPoint, float maxDistance) const;
    engine::Coroutine DoReturnFishAnimationDelayedCoroutine(engine::Ref<engine::GameObject> fish, float additionalDelay,
                                                            float pitch);
    engine::Coroutine BubbleCoroutine(engine::Ref<engine::GameObject> fish);
    void CreateBubble(engine::GameObject& fish);
    void PlaceDecorations(const DecMap& decs);
    void PlaceDec(const std::string& uid, const Config::PlacedDecData& ownedDecData);
    void ChangeBackground(const TankMap& ownedTanks);
    void DestroyGroup(const std::string& name);
    void UnlockBackground(const std::string& pathToBackground);
    void CheckClues();
    void CheckForBreedingBoosts(std::function<void()> done);
    void CheckForGiftedFish();

    // ---- the player's own current tank ----
    std::vector<FishEntry> GetFishInTank() const;
    std::vector<FishEntry> GetFishInTankOfSpecies(const std::string& species) const;
    int GetTankDecCount(bool includeShadows) const;
    Config::WellbeingStatus GetFishWellbeing(const std::string& uid) const;
    void CheckHappyTankAchievement();
    void CheckSingleSpeciesAchievement();

    // The fish object of a uid among the tank's fish, else null.
    engine::GameObject* FindFishObject(const std::string& uid) const;
    // Names the tables know: a fish type, a decoration item (key + skin).
    static bool IsKnownFishType(const std::string& type);
    static bool IsKnownDecoration(const std::string& decName);

    // ---- the tank switcher (TankManagerSwitcher.cpp): three tanks a page; switching, renaming, buying
    // the next tank, and moving a fish into another tank ----
    void OpenTankSwitcher(bool isMovingFish);
    // Opens the switcher to move this fish (the fish panel's move action).
    void MoveFishToTank(const std::string& uid);
    void PopulateTankList(bool isMovingFish);
    void SetUpTankRow(int tankIndex, engine::GameObject& row, bool isMovingFish);
    void UpdateNavigationButtons();
    void NextPage();
    void PrevPage();
    // 0 for tank 0, else trunc(1.35^(n-1)) x 100 in single precision; past int's range the
    // highest int, so the price never wraps round.
    static int CalculateTankCost(int tankNumber);
    void PurchaseTank(int price, int index);
    // The buy row's cover: the first tap asks to confirm, the second buys when the coins suffice.
    void OnBuyRowClicked();
    void OnRenameBtnClicked(int tankIndex, engine::GameObject& row);
    void OnTankRowClicked(int tankNumber, bool isMovingFish);
    void CloseTankSwitcher(bool playSFX);
    void DestroyInstantiatedObjects();
    // The buy row of the page on show (the next tank); reset with every page built.
    struct BuyRow {
        int price = 0;
        std::string priceText;
        bool confirming = false;
        engine::Ref<engine::Image> cover;
        std::shared_ptr<engine::Sprite> builtSprite, redSprite;
        engine::Ref<engine::Text> coverText;
    };
    BuyRow buyRow;
    // The window's title, which names the mode; "TankSwitcherRows", the rows' parent.
    engine::Ref<engine::Text> tankSwitcherTitle;
    engine::Ref<engine::Transform> tankSwitcherRows;

    // ---- visiting a friend's tank (TankManagerVisit.cpp): the friend's save shown tank by tank,
    // read-only, with the visit bar; the way home is there before anything of the friend's is built ----
    // `wrapper` is the answer of "GetFriendSaveData": {"SaveData": the save record's JSON text}.
    void LoadFriendTank(const nlohmann::json& wrapper, const std::string& friendId);
    void LoadCurrentFriendTank();
    void UpdateFriendTankUI();
    bool HasNextFriendTank() const;
    void NextFriendTank();
    void PrevFriendTank();
    void ReturnToMyTank();
    void SendBreedingBoost();
    // What a friend's save may put on show: fish and decorations a tank of the player could hold.
    static constexpr size_t kMaxFriendFishShown = 50, kMaxFriendDecsShown = 200;
    static constexpr int kMaxFriendTankNumber = 99;

    bool IsVisitingFriend() const { return isVisitingFriend; }
    int CurrentFriendTankNumber() const { return currentFriendTankNumber; }
    const std::string& VisitingFriendId() const { return visitingFriendId; }
    int GetCurrentTankNumber() const { return currentTankNumber; }
    int GetTankNumber() const { return currentTankNumber; }
    int ShownTankNumber() const { return isVisitingFriend ? currentFriendTankNumber : currentTankNumber; }

    bool isInitialized = false;
    bool hasProcessedPlayerData = false;
    engine::Ref<engine::Transform> level;
    engine::Ref<engine::BoxCollider2D> bounds;
    int currentTankNumber = 0;
    int currentPageNumber = 0, lastSwitchPageNumber = 0, lastMovePageNumber = 0;
    engine::Ref<engine::GameObject> tankSwitcher;
    engine::Ref<engine::Button> nextPageBtn, prevPageBtn;
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::CanvasScaler> canvasScaler;  // the scene's canvas's, set with it
    engine::Ref<engine::Text> tankNumberText;
    engine::Ref<engine::GameObject> fishGiftMessage;
    bool tankSwitcherOpen = false;
    std::string currentFishToMove;
    bool isMovingFish = false;
    std::vector<engine::Ref<engine::GameObject>> instantiatedObjects;
    bool isVisitingFriend = false;
    std::string visitingFriendId;
    std::shared_ptr<PlayerData> friendTankData;
    int currentFriendTankNumber = 0;
    engine::Ref<engine::GameObject> visitingUI;
    engine::Ref<engine::Button> breedingBoostButton;
    // The visit bar's parts, bound as the scene builds it.
    engine::Ref<engine::Text> friendNameText;
    engine::Ref<engine::Button> returnToMyTankBtn, nextTankBtn, prevTankBtn;
    std::shared_ptr<engine::Sprite> boostBtnUpstateSprite, boostBtnDownstateSprite;
    std::optional<std::pair<std::string, std::string>> currentGift;  // user-data key, gift JSON
    std::string currentBackgroundName;
    bool appliedBreedingBoost = false;

private:
    void ShowHintIfFirstTime();
    void ShowCompatibleFishHint();
    void ShowFinalHint();
    void RetroActivelyUnlockDecs();
    engine::Transform* Group(const std::string& name) const;

    static engine::Ref<TankManager> instance_;
    engine::Event<>::Token dataLoaded_ = 0;
    bool subscribed_ = false;
};
