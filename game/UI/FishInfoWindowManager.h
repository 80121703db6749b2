#pragma once
// The fish detail windows of a scene: the caught-fish window, shown right after the player gains a
// fish (caught or hatched) with its facts, a badge for the first of its type and keep/sell, and the
// collection window, which shows a fish type's facts, whether it was caught and where it was last
// seen. Both show the fish's picture as a flip-book. One per scene (`Instance`).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

class FishInfoWindowManager : public engine::Component {
public:
    static FishInfoWindowManager* Instance() { return instance_.Get(); }

    // What one window shows: its panel, the fish's picture and one text a fact ("Species", "Age", ...).
    struct WindowParts {
        engine::Ref<engine::Image> panel, fishImg;
        std::vector<std::pair<std::string, engine::Ref<engine::Text>>> facts;
    };
    // Set by the windows' builder.
    engine::Ref<engine::GameObject> fishInfoWindow, fishCollectionInfoWindow, newDiscovery;
    WindowParts fishInfoParts, collectionParts;
    engine::Ref<engine::Button> keepButton, sellButton, collectionFishInfoCloseBtn;
    std::shared_ptr<engine::Sprite> panelBlue, panelGold;

    struct FishAnimationData {
        std::vector<std::shared_ptr<engine::Sprite>> Frames;
        engine::CoroutineHandle AnimationCoroutine;
        std::string CurrentFishType;
    };
    // One entry per window picture that animates.
    struct AnimationEntry {
        engine::Ref<engine::Image> image;
        FishAnimationData data;
    };
    std::vector<AnimationEntry> fishAnimations;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The caught-fish window for an owned fish. Keep runs `keepAction`, sell pays the species'
    // base price and runs `sellAction` (which takes the fish away); both then close the window.
    // `windowTitle` names the occasion ("New Fish!", "New Baby Fish!") for the caller's records.
    // A fish that cannot be shown (not owned, or a type the tables lack) is kept at once.
    void ShowFishInfo(const std::string& uid, std::function<void()> keepAction, std::function<void()> sellAction,
                      const std::string& windowTitle);
    void CloseWindow();
    bool IsFishInfoWindowActive() const;
    // The collection window for a fish type.
    void ShowFishCollectionInfo(const std::string& fishType);
    void CloseCollectionFishInfoWindow();
    bool IsAnyWindowOpen() const;

    void UpdateFishAnimation(engine::GameObject* window, const std::string& fishType);
    void SetFishCaughtAttributes(const std::string& fishType);
    void SetFishCollectionAttributes(const std::string& fishType);
    static std::vector<std::shared_ptr<engine::Sprite>> LoadFishAnimationFrames(const std::string& fishType);
    engine::Coroutine AnimateNewDiscoveryRotation(engine::Ref<engine::GameObject> badge);
    void StopAllAnimations();

    // Each word's first letter upper-case, the rest lower-case ("river" -> "River").
    static std::string TitleCase(const std::string& text);

private:
    AnimationEntry* EntryFor(const engine::Image* image);
    const WindowParts* PartsOf(const engine::GameObject* window) const;
    static engine::Ref<FishInfoWindowManager> instance_;
    engine::CoroutineHandle wobble_;
};
