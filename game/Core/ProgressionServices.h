#pragma once
// The services of the breeding and progression screens and of the minigame chooser that the tank
// scene and the player state call. Each is a component reached through its Instance; the screens
// that own them fill in the behaviour. Until then the calls are safe and do little.

#include <functional>
#include <optional>
#include <string>

#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// The clue service: survives scene changes; found in the scene on first use.
class ClueManager : public engine::Component {
public:
    // Logs "No ClueManager found in scene!" when there is none.
    static ClueManager* Instance();
    void Awake() override;
    // Checks the tank clues against the tank on show (filled by the clue screens).
    void CheckClues();
    std::function<void()> checkClues;

private:
    static engine::Ref<ClueManager> instance_;
};

// The tank scene's breeding window.
class BreedingManager : public engine::Component {
public:
    static BreedingManager* Instance() { return instance_.Get(); }
    void Awake() override { engine::ClaimSingleton(instance_, this); }
    // Breeding when the player has a pair in `tankNumber`, else Idle.
    void SetUIState(int tankNumber);
    // True when the tank has a pair and `fishUID` is none or one of its parents.
    bool IsBreedingActive(int tankNumber, const std::optional<std::string>& fishUID) const;
    void OpenBreeding(const std::string& uid);
    bool hasPlayedCompletionSound = false;
    bool breeding = false;  // the window's state after SetUIState
    std::function<void(const std::string& uid)> openBreeding;

private:
    static engine::Ref<BreedingManager> instance_;
};

class BreedingPoller : public engine::Component {
public:
    static BreedingPoller* Instance() { return instance_.Get(); }
    void Awake() override { engine::ClaimSingleton(instance_, this); }
    void PollBreeding() {
        if (poll) poll();
    }
    std::function<void()> poll;

private:
    static engine::Ref<BreedingPoller> instance_;
};

class CompletionWindowBehaviour : public engine::Component {
public:
    static CompletionWindowBehaviour* Instance() { return instance_.Get(); }
    void Awake() override { engine::ClaimSingleton(instance_, this); }
    void SetRankImage() {
        if (setRankImage) setRankImage();
    }
    void ToggleCompletionBtn(bool state) { buttonShown = state; }
    bool buttonShown = true;
    std::function<void()> setRankImage;

private:
    static engine::Ref<CompletionWindowBehaviour> instance_;
};

// The rank service: survives scene changes. A rise in rank since the last one stored plays the
// celebration ("Prefabs/RankUpScreen": the badge "RankImg" and the burst "RankUpBurstVFX") over
// any scene; screens that must not show over it wait while IsAnimating.
class RankUpManager : public engine::Component {
public:
    static RankUpManager* Instance() { return instance_.Get(); }
    // The live service, made on its own lasting object "RankUpManager" (with the burst's frames)
    // when there is none.
    static RankUpManager* Ensure();
    void Awake() override;
    // The player's rank now becomes the one the next check starts from; no celebration.
    void StoreLastKnownRank();
    void StoreLastKnownRank(int currentRank) { lastKnownRank = currentRank; }
    // Celebrates when the player's rank is above the last known one, and stores it.
    void CheckIfRankUp();
    void CheckIfRankUp(int currentRank);
    bool IsAnimating() const { return isAnimating; }

    int lastKnownRank = 0;
    bool isAnimating = false;
    std::vector<std::shared_ptr<engine::Sprite>> burstAnimationFrames;
    float burstAnimationFrameRate = 0.1f;
    // Instead of the celebration, when set (the rank is still stored).
    std::function<void(int from, int to)> celebrate;

private:
    engine::Coroutine PlayRankUpAnimation(int oldRank, int newRank);
    engine::Coroutine AnimateBurstVFX(engine::Ref<engine::GameObject> screen, engine::Ref<engine::Image> burst);
    static engine::Ref<RankUpManager> instance_;
};
