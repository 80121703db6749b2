#pragma once
// The chest screen: the chests of a won round open one after the other, two taps each on the
// picture or the window (the first opens it and grants a reward, the second moves on; the caption
// says "Tap to open" and the prompt "Tap to continue"); after the last the screen closes and the
// caller's action runs. A reward is a rod part, a tank background, a decoration, a clothing item
// or coins, each as likely, and falls back to coins when nothing of its kind is left to unlock.
// Rewards change the player state in memory; the caller's next save keeps them.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Data/OrderedMap.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class RewardBehaviour : public engine::Component {
public:
    // What the last opened chest gave.
    enum class Kind { None, RodPart, Background, Decoration, Head, Top, Coins };

    // ---- the scene's pieces ----
    engine::Ref<engine::GameObject> RewardScreen, captionPanel, previewCharacter, rewardPrice;
    engine::Ref<engine::GameObject> continuePrompt;  // shown while an opened chest waits for the tap on
    engine::Ref<engine::Button> windowButton;         // the window's own taps, as the picture's
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Image> rewardImage, borderPanel, previewHead, previewTop, previewEyes, previewFace;
    engine::Ref<engine::RectTransform> mask;

    void Start() override;
    void OpenChests(int chestCount, std::function<void()> onComplete);
    void ChestClicked();
    bool IsOpen() const;

    int currentRewardOpenIndex = 0, totalChests = 0;
    bool chestOpen = false;
    Kind lastKind = Kind::None;
    std::string lastReward;  // the part, background, decoration or item name, or the coin amount

    // The reward frame's scale for a picture of this size (not a background).
    static float BorderScaleFor(float width, float height);
    // The decoration table's key a decoration with its skin belongs to.
    static std::string GetBaseDecorationType(const std::string& decorationName);
    // An item that is neither unlocked from the start nor in `unlocked`; none when all are.
    static std::optional<std::string> GetRandomLockedItem(const OrderedMap<std::string, Config::CustomizationItem>& items,
                                                          const OrderedSet<std::string>& unlocked);

private:
    void ShowChest();
    void GiveReward();
    void GiveRodComponentReward();
    void GiveBackgroundReward();
    void GiveDecorationReward();
    void GiveClothingReward();
    void GiveCoinReward();
    void SetRewardImage(const std::string& imagePath, bool isBackground);
    void SetMask(bool isBackground);

    std::function<void()> onRewardsComplete_;
};
