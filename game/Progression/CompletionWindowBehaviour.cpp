/*
 * Fills and shows the window that sums up the player's progress, and starts the end credits when
 * everything is complete. OpenWindow recounts from the current player each time through
 * CompletionRules, writes the texts, fill and badge, and only then activates the window. Without a
 * player the counts are zero and the window still opens. The rank badge on the open button is
 * separate: it is set in Start, and opening the window does not refresh it.
 */
#include "game/Progression/CompletionWindowBehaviour.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteAssets.h"
#include "engine/ui/Ui.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Save/Player.h"
#include "game/Progression/CompletionRules.h"
#include "game/Progression/PlayerRank.h"
#include "game/Scenes/GameScenes.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/HintManager.h"
#include "game/UI/UIFunctions.h"
#include "game/UI/UiPlayer.h"
#include "game/UI/UiWindows.h"

using namespace engine;

Ref<CompletionWindowBehaviour> CompletionWindowBehaviour::instance_;

namespace {

// Skips a text that is not bound, so the callers need no checks of their own.
void Write(const Ref<Text>& text, const std::string& s) {
    if (text) text->SetText(s);
}

}  // namespace

void CompletionWindowBehaviour::Awake() {
    // An instance that is refused the claim stops here and is never registered as a window.
    if (!ClaimSingleton(instance_, this)) return;
    Ref<CompletionWindowBehaviour> self(this);
    UiWindows::Register(this, [self] { return self && self->IsOpen(); });
}

void CompletionWindowBehaviour::Start() {
    // The open button reaches OpenWindow through the tank's navigation (TankSceneLayout).
    Ref<CompletionWindowBehaviour> self(this);
    if (closeButton) closeButton->onClick.AddListener([self] {
        if (self) self->CloseWindow();
    });
    SetRankImage();
}

// Reads the window object itself, so there is no separate flag to keep in step with OpenWindow and
// CloseWindow.
bool CompletionWindowBehaviour::IsOpen() const { return window && window->activeSelf(); }

// Counts everything again on each call. The value is a float but always whole and rounded down:
// 99.9 gives 99, so a nearly complete player does not pass the test for 100 in OpenWindow.
float CompletionWindowBehaviour::GetTotalCompletion() const {
    const Player* player = UiPlayer::Current();
    return player ? static_cast<float>(CompletionRules::TotalCompletion(CompletionRules::Count(*player))) : 0.0f;
}

void CompletionWindowBehaviour::SetRankImage() {
    Image* image = openButton ? openButton->gameObject()->GetComponent<Image>() : nullptr;
    if (!image) return;
    // The rank becomes part of an art path below, so it is held to 1 to 12: a rank of 0 would load
    // "Rank1".
    const int rank = std::clamp(PlayerRank::GetThisPlayerRank(), 1, 12);
    auto sprite = AssetManager::GetRankSprite(rank);
    // Before the first player load fills the cache, the badge comes from the art itself.
    if (!sprite) sprite = SpriteAssets::Load("Art/RankBadges/Rank" + std::to_string(rank));
    if (sprite) image->SetSprite(sprite);
}

void CompletionWindowBehaviour::ToggleCompletionBtn(bool state) {
    if (openButton) openButton->gameObject()->SetActive(state);
}

void CompletionWindowBehaviour::SetUpFishCollected() {
    const Player* player = UiPlayer::Current();
    // Without a player this is 0 of 0, and the rank helpers are still called with those zeros.
    const CompletionRules::Category fish = player ? CompletionRules::Count(*player).fish : CompletionRules::Category{};
    Write(totalFishCollectedText, CompletionRules::CountLine("FISH", fish));
    // The fill, the remaining count and the badge all use the same pair of numbers, so they cannot
    // disagree about the rank.
    if (progressToNextRankImageFill)
        progressToNextRankImageFill->SetFillAmount(PlayerRank::GetProgressToNextRank(fish.owned, fish.total));
    Write(fishUntilNextRankText, CompletionRules::FishUntilNextRankText(fish.owned, fish.total));
    if (rankImage) {
        auto badge = AssetManager::GetRankSprite(PlayerRank::GetPlayerRank(fish.owned, fish.total));
        // When no badge is cached, the image keeps the sprite it has.
        if (badge) rankImage->SetSprite(badge);
    }
}

void CompletionWindowBehaviour::SetUpOtherStats() {
    const Player* player = UiPlayer::Current();
    // One count serves all six lines, so they describe the same moment.
    const CompletionRules::Counts c = player ? CompletionRules::Count(*player) : CompletionRules::Counts{};
    Write(totalDecorationsCoinsText, CompletionRules::CountLine("DECORATIONS", c.decorations));
    Write(totalLocationsText, CompletionRules::CountLine("LOCATIONS", c.locations));
    Write(totalRodComponentsText, CompletionRules::CountLine("ROD COMPONENTS", c.rodComponents));
    Write(totalCosmeticsText, CompletionRules::CountLine("COSMETICS", c.cosmetics));
    Write(totalBackgroundsText, CompletionRules::CountLine("BACKGROUNDS", c.backgrounds));
    Write(totalAchievementsText, CompletionRules::CountLine("ACHIEVEMENTS", c.achievements));
}

void CompletionWindowBehaviour::SetUpTotalCompletion() {
    // The cast drops the decimals, since to_string would write a float as "42.000000".
    Write(totalCompletionText, "TOTAL COMPLETION: " + std::to_string(static_cast<int>(GetTotalCompletion())) + "%");
}

void CompletionWindowBehaviour::OpenWindow() {
    UISoundManager::Play("open");
    if (UIFunctions* ui = UIFunctions::Instance()) ui->TogglePlayerBar(false);
    // The contents are written before the window is activated, so it does not appear with the
    // figures of its last opening.
    SetUpFishCollected();
    SetUpOtherStats();
    SetUpTotalCompletion();
    if (window) window->SetActive(true);
    // The credits roll once per player: the key is marked now and saved by the credits' own save.
    if (GetTotalCompletion() >= 100 && UiPlayer::IsFirstTime("FirstTimeEndCredits")) {
        UiPlayer::MarkActionCompleted("FirstTimeEndCredits");
        SceneManager::LoadScene(GameScenes::kEndCredits);
    }
    // Still reached after the credits scene was requested, as nothing above returns.
    if (HintManager* hints = HintManager::Instance(); hints && UiPlayer::IsFirstTime("FirstTimeCompletionWindow"))
        hints->ShowHint("FirstTimeCompletionWindow", [] { UISoundManager::Play("click1"); });
}

void CompletionWindowBehaviour::CloseWindow() {
    UISoundManager::Play("close");
    if (window) window->SetActive(false);
    // Undoes the hiding in OpenWindow; any other way of closing the window has to bring the player
    // bar back as well.
    if (UIFunctions* ui = UIFunctions::Instance()) ui->TogglePlayerBar(true);
}
