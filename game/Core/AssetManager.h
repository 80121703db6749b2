#pragma once
// The asset cache: the game's frequently used resources, loaded again at every player load and
// handed out by name. The caches are static; the component only anchors the service in the scene.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "game/Core/Data/OrderedMap.h"

class AssetManager : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    using SpriteList = std::vector<SpritePtr>;
    template <class V>
    using Cache = OrderedMap<std::string, V>;

    static AssetManager* Instance() { return instance_.Get(); }
    void Awake() override;

    // Fills all fifteen caches again, replacing the previous maps.
    static void PreloadAllAssets();
    // Empties the caches that are cheap to fill again; the others stay.
    static void ClearCaches();

    static const SpriteList* GetFishSprites(const std::string& fishType);
    static const SpriteList* GetDecorationSprites(const std::string& decorationType);
    static const SpriteList* GetAnimatedBackgroundSprites(const std::string& backgroundName);
    static SpritePtr GetTankBackgroundSprite(const std::string& backgroundName);
    static SpritePtr GetFishingBackgroundSprite(const std::string& backgroundName);
    static std::shared_ptr<engine::AnimatorController> GetFishAnimatorController(const std::string& fishType);
    static std::shared_ptr<engine::AnimatorController> GetFishingBgAnimatorController(const std::string& location);
    static std::shared_ptr<engine::AnimationClip> GetAnimationClip(const std::string& location);
    static const engine::Prefab* GetExtraFishingBgElement(const std::string& elementName);
    static std::vector<engine::Prefab> GetFishingBgElementsByLocation(const std::string& location);
    static std::shared_ptr<engine::AudioClip> GetMusicClip(const std::string& musicName);
    static std::shared_ptr<engine::AudioClip> GetAmbientClip(const std::string& ambientName);
    static SpritePtr GetFaceSprite(const std::string& faceName);
    static SpritePtr GetHeadSprite(const std::string& headName);
    static SpritePtr GetTopSprite(const std::string& topName);
    static SpritePtr GetBoatSprite(const std::string& boatName);
    // The badge of the rank clamped to 1..12.
    static SpritePtr GetRankSprite(int rank);

    static SpriteList GetAllFishSprites();
    static SpriteList GetAllBackgroundSprites();
    static SpriteList GetAllFishingBackgroundSprites();
    static SpriteList GetAllFacesSprites();
    static SpriteList GetAllHeadSprites();
    static SpriteList GetAllTopSprites();
    static SpriteList GetAllBoatSprites();

    // Back to the empty caches of the start (tests).
    static void ResetForTests();

private:
    static engine::Ref<AssetManager> instance_;
};
