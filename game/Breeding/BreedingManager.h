#pragma once
// The tank scene's breeding window and the breeding cycle behind it. The player picks two fish of
// one species in the current tank and starts a breeding that runs on the wall clock (also while
// the game is closed); the window shows its progress and time left, offers to finish it at once
// for pearls, and then shows an egg whose tap hatches a baby or fails. The state is derived from
// the tank's breeding record whenever SetUIState runs; the progress is checked every frame while
// a breeding runs, with the window shown or not.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/Core/Data/Config.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class HeartParticleSpawner;

// A card of the offspring list ("Prefabs/Offspring"): its template binds the fish's picture.
class OffspringCard : public engine::Component {
public:
    engine::Ref<engine::Image> image;
};

class BreedingManager : public engine::Component {
public:
    enum class BreedingState { Idle = 0, Breeding = 1, ReadyToHatch = 2, ReadyToCollect = 3, Failed = 4 };

    // What each state shows.
    struct UIStateConfig {
        bool showChildOptions = false, showBreedingProgress = false, showDuration = false, showSpeedUp = false,
             showBreedButton = false, showSuccessChance = false, showBreedingFailed = false, showEgg = false,
             showOffspringPreview = false, showTimeLeft = false, showReadyToHatch = false, showBoostActive = false;
    };

    using FishEntry = std::pair<std::string, Config::OwnedFishData>;

    static constexpr float FISH_FLOAT_AMPLITUDE = 2.0f;
    static constexpr float FISH_FLOAT_SPEED = 1.0f;
    static constexpr const char* kNoRoom = "You need at least 1 space free \n in this tank";
    static constexpr const char* kNewBabyTitle = "New Baby Fish!";

    static BreedingManager* Instance() { return instance_.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The tapped fish's id, or empty to show this tank's breeding.
    void OpenBreeding(const std::string& uid);
    // Breeding when the current tank has a record, else Idle.
    void SetUIState();
    void SetUIState(int tankNumber);
    // False without a record for the tank; true when `fishUID` is none or one of its parents.
    bool IsBreedingActive(const std::optional<std::string>& fishUID) const;
    bool IsBreedingActive(int tankNumber, const std::optional<std::string>& fishUID) const;
    void StartBreeding();
    void ShowSpeedUpBreedingConfirmation();
    void SpeedUpBreeding(int pearlCost);
    void CloseSpeedUpBreedingConfirmation();
    int CalculateSpeedUpCost() const;
    // Seconds left of the boosted duration (negative once due); 0 when the start cannot be read.
    float GetRemainingBreedingTime(const Config::BreedingData& record) const;
    int GetSuccessChance() const;
    void BtnNextFishPressed(int fishNumber);
    void BtnPrevFishPressed(int fishNumber);
    std::vector<std::string> GetOffspringCombinations();
    std::string AddBabyFishToTank(const std::string& offspringType);
    void CloseBreeding();
    void UpdateUIState(BreedingState state);
    void UpdateFishUI();
    void UpdateFishUI(int fishNum, int index);

    BreedingState State() const { return breedingState; }
    bool BreedingOpen() const { return breedingOpen_; }
    const std::vector<FishEntry>& Candidates() const { return fishInTank; }
    int Fish1Index() const { return fish1Index; }
    int Fish2Index() const { return fish2Index; }
    bool SpeedUpPending() const { return speedUpPending_; }
    // The hatch's draws (success and the offspring) come from their own generator, seeded from
    // the engine's at creation; tests seed it.
    void SeedHatchDraws(uint32_t seed) { hatchRng_.seed(seed); }

    // When set, OpenBreeding hands the fish to it instead of opening the window (callers' tests).
    std::function<void(const std::string& uid)> openBreeding;

    // ---- scene references, set by the window's builder ----
    engine::Ref<engine::GameObject> breedingWindow;
    engine::Ref<engine::Text> titleName1, titleName2;
    engine::Ref<engine::Button> btnNextFish1, btnNextFish2, btnPrevFish1, btnPrevFish2;
    engine::Ref<engine::Image> fish1Img, fish2Img;
    std::array<engine::Ref<engine::Image>, 3> hearts1, hearts2;  // each side's hearts, first to last
    engine::Ref<engine::Button> btnBreed, btnSpeedUp, btnSpeedUpBreeding;
    engine::Ref<engine::Image> breedingProgressFill;
    engine::Ref<engine::Text> timeLeftText, durationText, successChanceTxt;
    engine::Ref<engine::GameObject> ChildOptions, breedingFailed, boostActiveText, readyToHatch;
    engine::Ref<engine::Button> Egg, btnFailedOK, btnClose;
    engine::Ref<engine::GameObject> speedUpBreedingConfirmation;
    engine::Ref<engine::Text> speedUpPriceTxt;
    engine::Ref<engine::Button> speedUpYes, speedUpNo;
    engine::Ref<engine::RectTransform> highlightRect;  // the progress bar's sweep
    engine::Ref<engine::Image> NavBarBreedHeartRed;
    engine::Ref<HeartParticleSpawner> heartSpawner;

    engine::Color baseColor{0.467f, 0.839f, 0.757f, 1};
    engine::Color baseColorBoosted{0.753f, 0.231f, 0.58f, 1};
    engine::Color highlightColor{0.694f, 1, 0.933f, 1};
    engine::Color highlightColorBoosted{1, 0.533f, 0.663f, 1};

    bool hasPlayedCompletionSound = false;
    // The state after the last SetUIState: the tank has a breeding.
    bool breeding = false;

    UIStateConfig idleStateConfig, breedingStateConfig, readyToHatchStateConfig, readyToCollectStateConfig,
        failedStateConfig;

private:
    void InitializeUIStateConfigs();
    void Refresh();
    void UpdateHeart(const std::array<engine::Ref<engine::Image>, 3>& hearts, int index);
    void UpdateFishAnimation(int fishNum, int index);
    void RefreshOffspring();
    void UpdateSuccessChanceTxt();
    void UpdateDurationUI(double seconds);
    void UpdateTimeLeftUI(double seconds);
    void SetBtns(bool interactive);
    void CheckProgress();
    void StartSweep(bool boosted);
    void StopSweep();
    void StopNavHeart();
    void Hatch(int tankNumber, Config::BreedingData record);
    void ShowNewBabyFish(const std::string& uid);
    void CheckBreedingMasterAchievement(const std::string& type);
    int CurrentTank() const;
    float BreedingMinutes(const std::string& fish1UID) const;
    const Config::BreedingData* CurrentRecord() const;
    int IndexOf(const std::string& uid) const;
    bool SameSpecies() const;

    static engine::Ref<BreedingManager> instance_;

    BreedingState breedingState = BreedingState::Idle;
    std::vector<FishEntry> fishInTank;
    int fish1Index = 0, fish2Index = 0;
    std::vector<engine::Ref<engine::GameObject>> instantiatedOffspringObjects;
    engine::CoroutineHandle fishAnimation_[2];
    bool floating_[2] = {false, false};
    float floatPhase_[2] = {0, 0};
    engine::Tween sweep_, navHeartPulse_;
    bool isHighlightPlaying = false;
    bool breedingOpen_ = false;
    bool speedUpPending_ = false;
    bool hatching_ = false;
    std::mt19937 hatchRng_;
};
