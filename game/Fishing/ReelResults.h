#pragma once
// What follows a reel-in round. A won round records the catch (tanks, collection, "FISH_CAUGHT"),
// pays coins by the catch grade with the grade's pop-up, completes the perfect-catch and rod
// achievements, opens the collected chests, waits for a rank-up celebration and then offers the
// fish in the caught-fish window; keep or sell closes it and saves. A lost round gives nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine
class RewardBehaviour;

class CatchResults : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    static CatchResults* Instance() { return instance_.Get(); }

    struct Grade {
        const char* word;  // the grade word's sprite, "Art/Scene/Txt<word>"
        int coins;
    };
    // Thresholds inclusive: 0.9 Perfect 50, 0.5 Great 10, 0.1 Fair 5, below Bad 1.
    static Grade GradeFor(float score);
    // The one-off achievement of a perfect catch of this species key, or "" for none.
    static std::string PerfectCatchAchievement(const std::string& speciesKey);

    // ---- the scene's pieces ----
    engine::Ref<engine::GameObject> finalScorePopUp;
    engine::Ref<engine::Image> gradeImage;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<RewardBehaviour> rewardBehaviour;
    // The rising catch starts beside it (the fishing scene's character, bound by the reel-in game's
    // maker), else at the world's origin.
    engine::Ref<engine::Transform> character;

    // Shows what follows a round; `done` runs once, when the player may cast again.
    void ShowWon(const SpritePtr& fish, int chestsCollected, float score, std::function<void()> done);
    void ShowLost(int chestsCollected, std::function<void()> done);
    bool IsShowing() const { return showing_; }
    // The caught fish's window (the scene's fish window) is up.
    bool IsCaughtWindowOpen() const { return windowOpen_; }
    // The caught fish's id while its window is up.
    const std::string& caughtFishId() const { return fishId_; }

    // Instead of the riddle window for a caught bottle, when set.
    std::function<void(const SpritePtr& bottle, std::function<void()> done)> showBottle;

    void Awake() override;
    void OnDestroy() override;

    // Records the catch and returns the new fish's id.
    std::string CatchFish(const SpritePtr& fish);
    // The rising, fading catch over the character, removed when it ends.
    engine::GameObject* DoFishAnimation(const SpritePtr& fish);

private:
    engine::Coroutine WonRound(SpritePtr fish, int chestsCollected, float score);
    engine::Coroutine RewardsCollected(std::string fishId);
    engine::Coroutine Rise(engine::Ref<engine::GameObject> go);
    engine::Coroutine PopUp();
    void CloseFishCaughtInfoWindow();
    void ShowFishCaughtInfo(const std::string& fishId);
    void CheckUniqueCollectionAchievement();
    void Finish();

    static engine::Ref<CatchResults> instance_;
    bool showing_ = false;
    bool windowOpen_ = false;
    std::string fishId_;
    std::function<void()> done_;
};
