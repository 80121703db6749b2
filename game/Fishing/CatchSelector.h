#pragma once
// What is on the line when a bite is hooked: a secret or special catch when its rule applies,
// else a weighted draw among the species living at the location. Pure apart from the generator
// it is handed, so a seeded generator replays the same catches.

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

class CatchSelector {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    using SpriteList = std::vector<SpritePtr>;

    // The player state the rules read.
    struct Angler {
        std::string currentLocationName;
        std::string topName;
        std::string headName;
        std::string tackleName;
        bool isBeginnerMode = false;
        // Collection state Owned (stays so after a sale); none means nothing is owned.
        std::function<bool(const std::string& fishType)> isOwned;
        // The fish that have a bottle riddle.
        std::vector<std::string> bottleFish;
    };

    struct WeightEntry {
        std::string fishType;
        float weight = 0;
    };

    // Rod-dependent factors (written by the rod screen) and the bottle's chance.
    float UniqueFishMultiplier = 1.0f;
    float JellyCatchMultiplier = 1.0f;
    float AngelfishCatchMultiplier = 1.0f;
    float messageInBottleChance = 0.005f;

    // The two armed secrets; a rule that uses one disarms it.
    bool hasWaitedAtLake = false;
    int parrotClickCount = 0;
    bool parrotEasterEggActive = false;

    // The fish's first frame or `bottleSprite`. A rule whose sprite is missing gives way to the
    // next one; nullptr only when no fish lives at the location (nothing bites).
    SpritePtr SelectFishWithProbability(const SpriteList& allFishSprites, const Angler& angler,
                                        const SpritePtr& bottleSprite, std::mt19937& rng);

    // The draw's table for the sprites of the location, one entry per species or rare fish in
    // first-met order.
    std::vector<WeightEntry> BuildWeightTable(const SpriteList& locationSprites) const;

    // Whether the fish of a sprite name ("GoldfishRedStriped_0") lives at the location.
    static bool IsFishValidForLocation(std::string_view spriteName, std::string_view locationName);
    // The sprites whose names end in "_0", in the given order.
    static SpriteList FirstFrames(const SpriteList& allFishSprites);

private:
    static bool IsOwned(const Angler& angler, const std::string& fishType);
    std::vector<WeightEntry> WeightTableOf(const std::vector<std::string>& fishTypes) const;

    SpriteList cachedSprites_;
    SpriteList cachedFirstFrames_;
    std::optional<std::string> cachedLocation_;
    SpriteList cachedValid_;
    std::vector<std::string> cachedValidTypes_;  // fish type of each of cachedValid_
};
