/*
 * Dresses the loading screen once and then keeps its label moving until the bar is full. Awake
 * publishes the instance and empties the bar; Start then picks the background and the fish and
 * launches the message coroutine. That coroutine looks every half second at the bar's fill and the
 * error flag, which UpdateProgress and ShowConnectionError set from outside. The fill amount is
 * itself the stored progress, with no second copy to keep in step.
 */
#include "game/Backend/LoadingUI.h"

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAssets.h"
#include "game/Core/AssetManager.h"
#include "game/UI/UIAnimationUtility.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

Ref<LoadingUI> LoadingUI::instance_;

// The header fixes the count, so it has to change with the list: a shorter list would leave null
// entries for the random pick to hit. A message must not contain a percent sign, which would stop
// its dots.
const std::array<const char*, 36> LoadingUI::loadingMessages = {
    "Sharpening scales",        "Locating clownfish",       "Polishing pearls",
    "Training pufferfish",      "Untangling seaweed",       "Warming up the coral",
    "Feeding the sharks",       "Counting bubbles",         "Tuning fish harmonies",
    "Waxing the dolphins",      "Organizing the school",    "Cleaning up the anemones",
    "Rehearsing with the fish choir", "Measuring water pressure", "Sorting starfish",
    "Preparing fish food",      "Checking fish licenses",   "Syncing swim patterns",
    "Buffing coral reefs",      "Testing water quality",    "Aligning fish formations",
    "Calibrating coral colors", "Debugging fish routines",  "Filling fish tanks",
    "Gathering seahorses",      "Installing bubble machines", "Mapping ocean currents",
    "Negotiating with mermaids", "Oiling fish joints",      "Patching underwater leaks",
    "Programming jellyfish",    "Setting up fish WiFi",     "Teaching fish to swim",
    "Updating fish firmware",   "Validating fish passports", "Waking up sleepy fish",
};

void LoadingUI::Awake() {
    instance_ = this;
    if (progressBar) progressBar->SetFillAmount(0);
}

void LoadingUI::Start() {
    loadingText = gameObject()->GetComponentInChildren<Text>(true);
    // Before the first player load the cache is empty and the template's background stays.
    if (bgImage) {
        const auto backgrounds = AssetManager::GetAllFishingBackgroundSprites();
        // The index relies on Range leaving out its upper end: three backgrounds give 0, 1 or 2.
        if (!backgrounds.empty()) bgImage->SetSprite(backgrounds[size_t(Random::Range(0, int(backgrounds.size())))]);
    }
    PickFish();
    StartCoroutine(MessageSequence());
}

// Picks a species and not a picture. Names lose their numbers and the set merges them, so Guppy1,
// Guppy2 and Shark1 leave Guppy and Shark, each counted once however many frames it has.
void LoadingUI::PickFish() {
    if (!fishImage) return;
    const auto cachedSprites = AssetManager::GetAllFishSprites();
    const bool cached = !cachedSprites.empty();
    std::set<std::string> types;
    if (cached) {
        for (const auto& sprite : cachedSprites) types.insert(Utility::RemoveNumbers(sprite->name()));
    } else {
        for (const auto& e : Resources::List("Art/Fish"))
            if (e.extension == ".png") types.insert(Utility::RemoveNumbers(e.name));
    }
    // A name made of digits alone ends up empty and names no species.
    types.erase("");
    if (types.empty()) return;
    auto it = types.begin();
    std::advance(it, Random::Range(0, int(types.size())));

    std::vector<std::shared_ptr<Sprite>> frames;
    if (const auto* list = cached ? AssetManager::GetFishSprites(*it) : nullptr) frames = *list;
    // Reached without a cache, and also when the cache has no frames for the chosen species.
    if (frames.empty()) frames = SpriteAssets::LoadAll("Art/Fish/" + *it);
    if (frames.empty()) return;
    fishImage->SetSprite(frames.front());
    fishImage->SetNativeSize();
    // A single frame stays a still picture. The list is given away here, so it must not be used
    // afterwards.
    if (frames.size() >= 2) UIAnimationUtility::AnimateFish(this, fishImage.Get(), std::move(frames), 1);
}

// Ends at the first pass that finds the bar full; without a bar progress() stays 0 and the loop
// goes on.
Coroutine LoadingUI::MessageSequence() {
    static constexpr const char* kDots[] = {".", "..", "..."};
    int dot = 0;
    const std::string base = loadingMessages[size_t(Random::Range(0, int(loadingMessages.size())))];
    // Replaces the template's text first, since a percent sign left in it would hold back the
    // dots.
    if (loadingText) loadingText->SetText(base);
    for (;;) {
        if (progress() >= 1) co_return;
        if (loadingText) {
            // The error is written again on each pass and so wins over other text. A label that
            // holds a percent sign is left as it is.
            if (isErrorState) {
                loadingText->SetText(errorMessage);
            } else if (loadingText->text().find('%') == std::string::npos) {
                loadingText->SetText(base + kDots[dot]);
                dot = (dot + 1) % 3;
            }
        }
        co_await WaitForSeconds(0.5f);
    }
}

float LoadingUI::progress() const { return progressBar ? progressBar->fillAmount() : 0; }

// Out-of-range values are clamped: 1.2 is stored as 1, which ends the message loop at its next
// pass.
void LoadingUI::UpdateProgress(float value) {
    if (!progressBar) return;
    progressBar->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

// Writes the label at once as well as setting the flag, because the loop may be half a second away
// or already over.
void LoadingUI::ShowConnectionError() {
    isErrorState = true;
    errorMessage = kConnectionError;
    if (loadingText) loadingText->SetText(errorMessage);
}
