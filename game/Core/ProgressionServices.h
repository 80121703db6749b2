#pragma once
// The rank service, which the tank scene and the fishing and breeding roads call (the breeding
// window, its poller and the clue service live in game/Breeding; the completion window in
// game/Progression).

#include <functional>
#include <optional>
#include <string>

#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/Breeding/BreedingManager.h"
#include "game/Breeding/BreedingPoller.h"
#include "game/Breeding/ClueManager.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// The rank service: survives scene changes. A rise in rank since the last one stored plays the
// celebration ("Prefabs/RankUpScreen": the badge "RankImg" and the burst "RankUpBurstVFX") over
// any scene; screens that must not show over it wait while IsAnimating.
// The rank-up screen's badge and the burst behind it, bound by its template ("Prefabs/RankUpScreen").
class RankUpScreenParts : public engine::Component {
public:
    engine::Ref<engine::Image> badge, burst;
};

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
    // True while any celebration shows: two rises close together overlap, and the wait is for the last.
    bool IsAnimating() const { return celebrationsShowing_ > 0; }

    int lastKnownRank = 0;
    std::vector<std::shared_ptr<engine::Sprite>> burstAnimationFrames;
    float burstAnimationFrameRate = 0.1f;
    // Instead of the celebration, when set (the rank is still stored).
    std::function<void(int from, int to)> celebrate;

private:
    engine::Coroutine PlayRankUpAnimation(int oldRank, int newRank);
    engine::Coroutine AnimateBurstVFX(engine::Ref<engine::GameObject> screen, engine::Ref<engine::Image> burst);
    int celebrationsShowing_ = 0;
    static engine::Ref<RankUpManager> instance_;
};
