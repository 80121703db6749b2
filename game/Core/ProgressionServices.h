#pragma once
// The services of the breeding and progression screens and of the minigame chooser that the tank
// scene and the player state call. Each is a component reached through its Instance; the screens
// that own them fill in the behaviour. Until then the calls are safe and do little.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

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

class RankUpManager : public engine::Component {
public:
    static RankUpManager* Instance() { return instance_.Get(); }
    void Awake() override { engine::ClaimSingleton(instance_, this); }
    // The rank the next rank-up check starts from.
    void StoreLastKnownRank(int currentRank) { lastKnownRank = currentRank; }
    // Celebrates (through `celebrate`) and stores the new rank when it is above the last known one.
    void CheckIfRankUp(int currentRank);
    int lastKnownRank = 0;
    std::function<void(int from, int to)> celebrate;

private:
    static engine::Ref<RankUpManager> instance_;
};
