/*
 * Drives the rod screen, where the player picks a kind of part, browses, buys and equips, and
 * turns the equipped rod into values for the reel-in game and the fishing manager. The selected
 * kind and one browse index per kind hold the position; an index refers to the list from
 * GetAllComponents, which is rebuilt at each use. Browsing changes only indexes and what is shown,
 * while purchase and equip write to the player. The game's values and the character's rod are
 * refreshed at Start and on closing, so a newly equipped part counts once the screen is closed.
 */
#include "game/Fishing/RodCustomiser.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/Core/Save/Player.h"
#include "game/Fishing/FishingManager.h"
#include "game/Fishing/FishingScoreUI.h"
#include "game/Fishing/ReelGame.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/HintManager.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/UIFunctions.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;
using Kind = RodCustomiser::SelectedComponent;

Ref<RodCustomiser> RodCustomiser::instance_;

namespace {

constexpr const char* kOverviewTitle = "TAP A PART OF THE ROD";
constexpr const char* kOverviewDescription = "Select a component to customise your rod";
constexpr Vector3 kOverviewScale(1.5f, 1.5f, 1);
constexpr Vector3 kPartScale(2.5f, 2.5f, 2.5f);
constexpr float kZoomSeconds = 0.5f;
constexpr float kDimmed = 0.3f;

std::string Lower(std::string s) {
    // The cast to unsigned char is needed: std::tolower is undefined for a negative char other
    // than EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The spelling matters: these words go into the mini sprite paths and, in lower case, have to
// equal the words of KindArgument, or the part lists come out empty.
const char* KindName(Config::RodComponent::Type type) {
    switch (type) {
        case Config::RodComponent::Type::Grip: return "Grip";
        case Config::RodComponent::Type::Blank: return "Blank";
        case Config::RodComponent::Type::Tackle: return "Tackle";
    }
    return "";
}

// What each grip gives the reel-in bar.
struct GripValues {
    const char* part;
    float acceleration, maxVelocity;
    bool boost;
};
// The names are compared exactly with the equipped grip. A new grip needs a row here, because
// without a match UpdateGameVariables leaves acceleration and top speed at their previous values.
constexpr GripValues kGrips[] = {{"Makeshift Grip", 100, 50, false}, {"Basic Grip", 125, 75, false},
                                 {"Pro Grip", 150, 100, false},      {"Boost Grip", 150, 100, true},
                                 {"Speedy Grip", 175, 125, false},   {"Turbo Grip", 200, 150, false},
                                 {"Expert Grip", 225, 175, false},   {"Danger Grip", 1000, 400, false}};

Player* CurrentPlayer() { return Player::Instance(); }

// Found and purchased are two separate steps: a found part shows its name and can be bought, and
// only a purchased one can be equipped.
bool IsFound(const std::string& part) {
    Player* player = CurrentPlayer();
    return player && player->FishingGear.contains(part);
}

// Gives an empty string without a player or for None; callers then find no table row and show no
// picture.
std::string Equipped(Kind kind) {
    Player* player = CurrentPlayer();
    if (!player) return {};
    const auto [grip, blank, tackle] = player->GetRodConfiguration();
    switch (kind) {
        case Kind::Grip: return grip;
        case Kind::Blank: return blank;
        case Kind::Tackle: return tackle;
        case Kind::None: break;
    }
    return {};
}

std::string KindArgument(Kind kind) {
    switch (kind) {
        case Kind::Grip: return "grip";
        case Kind::Blank: return "blank";
        case Kind::Tackle: return "tackle";
        case Kind::None: break;
    }
    return {};
}

// The part's large picture for the screen, from its table path.
RodCustomiser::SpritePtr LargeSprite(const std::string& part) {
    const Config::RodComponent* row = Config::RodComponentDict().get(part);
    return row ? SpriteAssets::Load(row->imagePath) : nullptr;
}

// Turns counter-clockwise with y pointing up: (1, 0) by 90 degrees becomes (0, 1).
Vector2 Rotated(Vector2 v, float degrees) {
    const float rad = degrees * 3.14159265f / 180.0f;
    return {v.x * std::cos(rad) - v.y * std::sin(rad), v.x * std::sin(rad) + v.y * std::cos(rad)};
}

}  // namespace

// ---------------------------------------------------------------- lifetime

void RodCustomiser::Awake() { ClaimSingleton(instance_, this); }

// Applies the saved rod to the character and the game before the screen has been opened. An
// instance that is not the registered one leaves early, so it does not write the values a second
// time.
void RodCustomiser::Start() {
    if (instance_.Get() != this) return;
    ResetToEquipped();
    UpdateCharacterRod();
    UpdateGameVariables();
}

bool RodCustomiser::IsCustomizerActive() const { return rodCustomizerUI && rodCustomizerUI->activeSelf(); }

int RodCustomiser::CurrentIndex(SelectedComponent kind) const {
    switch (kind) {
        case Kind::Grip: return currentGripIndex;
        case Kind::Blank: return currentBlankIndex;
        case Kind::Tackle: return currentTackleIndex;
        case Kind::None: break;
    }
    return 0;
}

// The range test also covers an empty list, where index 0 points at nothing; the result is then an
// empty name.
std::string RodCustomiser::CurrentPart(SelectedComponent kind) const {
    const std::vector<std::string> list = GetAllComponents(KindArgument(kind));
    const int i = CurrentIndex(kind);
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : std::string();
}

// ---------------------------------------------------------------- part lists

std::vector<std::string> RodCustomiser::GetAllComponents(const std::string& kind) {
    // Found parts come first, and each group keeps the table's order: with A, B and C in the table
    // and only B found, the list is B, A, C. Finding a part can therefore shift positions, so an
    // index must not be kept across such a change without looking the part up again.
    std::vector<std::string> found, unfound;
    const std::string wanted = Lower(kind);
    for (const auto& [name, row] : Config::RodComponentDict()) {
        if (Lower(KindName(row.type)) != wanted) continue;
        (IsFound(name) ? found : unfound).push_back(name);
    }
    found.insert(found.end(), unfound.begin(), unfound.end());
    return found;
}

std::string RodCustomiser::PartFileName(const std::string& partName) {
    std::string out;
    for (char c : partName)
        if (c != ' ') out += c;
    return out;
}

RodCustomiser::SpritePtr RodCustomiser::MiniComponentSprite(const std::string& partName) {
    const Config::RodComponent* row = Config::RodComponentDict().get(partName);
    if (!row) return nullptr;
    // A grip called "Pro Grip" gives Art/RodCustomization/MiniComponents/Grips/ProGrip: the folder
    // is the kind with an s, the file the name without spaces.
    return SpriteAssets::Load(std::string("Art/RodCustomization/MiniComponents/") + KindName(row->type) + "s/" +
                              RodCustomiser::PartFileName(partName));
}

// ---------------------------------------------------------------- opening, states and the zoom

void RodCustomiser::OpenRodCustomizer() {
    if (rodCustomizerUI) rodCustomizerUI->SetActive(true);
    // The world camera stays off while the screen is open; CloseRodCustomizer is what turns it on
    // again.
    if (worldCamera) worldCamera->SetEnabled(false);
    ResetToEquipped();
    TransitionToState(CustomizerState::Overview);
    // Has to follow the transition, which clears the selected kind; before it, the text could
    // still describe a part chosen earlier.
    UpdateTitleAndDescription();
    PlayToolAnimation();
    Player* player = CurrentPlayer();
    if (player && player->IsFirstTime(FirstTimeActionKeys::FirstTimeRodCustomization))
        if (HintManager* hints = HintManager::Instance())
            hints->ShowHint(FirstTimeActionKeys::FirstTimeRodCustomization);
    UISoundManager::Play("Vacuum - Adjust");
}

// The equipped parts' pictures, in their own colours, none dimmed; the browse positions on them.
void RodCustomiser::ResetToEquipped() {
    for (Kind kind : {Kind::Grip, Kind::Blank, Kind::Tackle}) {
        const std::string part = Equipped(kind);
        const std::vector<std::string> list = GetAllComponents(KindArgument(kind));
        const auto at = std::find(list.begin(), list.end(), part);
        // A part missing from the list, such as the empty name given without a player, falls back
        // to the first entry.
        const int index = at == list.end() ? 0 : static_cast<int>(at - list.begin());
        (kind == Kind::Grip ? currentGripIndex : kind == Kind::Blank ? currentBlankIndex : currentTackleIndex) = index;
    }
    ShowEquippedParts();
}

void RodCustomiser::ShowEquippedParts() {
    for (Kind kind : {Kind::Grip, Kind::Blank, Kind::Tackle}) {
        // The kind's enum value doubles as the index into `parts`, so the order of the enum and of
        // the bound views must agree.
        PartView& view = parts[static_cast<size_t>(kind)];
        const SpritePtr sprite = LargeSprite(Equipped(kind));
        if (view.image) {
            view.image->SetSprite(sprite);
            // Colours and alpha are set again as well as the sprites, because browsing may have
            // left a black silhouette and choosing a part dims the others.
            view.image->SetColor(Color::White());
        }
        if (view.shadow) {
            view.shadow->SetSprite(sprite);
            view.shadow->SetColor(Color(0, 0, 0, 0.5f));
        }
        if (view.group) view.group->SetAlpha(1);
    }
}

// For ComponentSelection the caller sets selectedComponent_ first, since the zoom started at the
// end reads it. For the overview it is cleared here before the zoom, which then heads back to the
// whole rod. The parts' buttons are locked during a selection, so another part is reached through
// the overview.
void RodCustomiser::TransitionToState(CustomizerState state) {
    currentState_ = state;
    const bool selecting = state == CustomizerState::ComponentSelection;
    if (componentSelectedUI) componentSelectedUI->SetActive(selecting);
    for (PartView& view : parts)
        if (view.button) view.button->SetInteractable(!selecting);
    if (overviewUI) overviewUI->SetActive(!selecting);
    if (!selecting) selectedComponent_ = Kind::None;
    StartZoom();
}

void RodCustomiser::StartZoom() {
    // The running zoom is stopped first, or two coroutines would move the same picture. The new
    // one starts from wherever the picture stands, so a change halfway does not jump.
    if (zoom_) StopCoroutine(zoom_);
    zoom_ = {};
    Vector3 scale = kOverviewScale, position;
    if (selectedComponent_ != Kind::None) {
        scale = kPartScale;
        if (Image* shadow = parts[static_cast<size_t>(selectedComponent_)].shadow.Get()) {
            const Vector3 local = shadow->transform()->localPosition();
            // The picture moves opposite to the part's offset, which brings the part toward the
            // middle. A shadow at (100, 0) becomes (-200, 0) and, after the turn, about (-188,
            // -68).
            const Vector2 p = Rotated(Vector2(local.x, local.y) * -2.0f, 20);
            position = Vector3(p.x, p.y, 0);
        }
    }
    // A coroutine is started only while this object is active in the hierarchy; otherwise the
    // picture stays where it is.
    if (scenePicture && gameObject()->activeInHierarchy()) zoom_ = StartCoroutine(Zoom(scale, position));
}

Coroutine RodCustomiser::Zoom(Vector3 toScale, Vector3 toPosition) {
    Ref<RectTransform> picture = scenePicture;
    if (!picture) co_return;
    const Vector3 fromScale = picture->transform()->localScale();
    const Vector3 fromPosition = picture->transform()->localPosition();
    float elapsed = 0;
    while (picture) {
        elapsed += Time::deltaTime();
        const float t = std::clamp(elapsed / kZoomSeconds, 0.0f, 1.0f);
        // Smoothstep, slow at both ends: 0.125 seconds into the half second, t is 0.25 and eased
        // about 0.156.
        const float eased = t * t * (3 - 2 * t);
        picture->transform()->SetLocalScale(Vector3::Lerp(fromScale, toScale, eased));
        picture->SetAnchoredPosition({fromPosition.x + (toPosition.x - fromPosition.x) * eased,
                                      fromPosition.y + (toPosition.y - fromPosition.y) * eased});
        if (t >= 1) break;
        co_await NextFrame();
    }
    // The picture may have been destroyed during a wait, which also ends the loop. If it is still
    // there it gets the exact targets, free of rounding from the interpolation.
    if (picture) {
        picture->transform()->SetLocalScale(toScale);
        picture->SetAnchoredPosition({toPosition.x, toPosition.y});
    }
}

void RodCustomiser::PlayToolAnimation() {
    struct Tool {
        RectTransform* rect;
        Vector2 rest, away;
    };
    const Tool tools[] = {{tape.Get(), tapeRest, {50, 0}},
                          {reel.Get(), reelRest, {0, 50}},
                          {measure.Get(), measureRest, {0, -50}},
                          {pliers.Get(), pliersRest, {-50, 0}}};
    float delay = 0;
    for (const Tool& tool : tools) {
        if (tool.rect) {
            // A tween left from an earlier opening would pull against the new one, so it is
            // removed before the tool is moved off its resting place.
            Tweens::Kill(tool.rect);
            tool.rect->SetAnchoredPosition(tool.rest + tool.away);
            Tweens::AnchorPos(tool.rect, tool.rest, toolAnimationDuration).SetDelay(delay).SetEase(toolAnimationEase);
        }
        // Grows even when a tool is not bound, so the others keep their turn: the four start after
        // 0, 1, 2 and 3 times the delay.
        delay += toolAnimationDelay;
    }
}

// ---------------------------------------------------------------- choosing and browsing

void RodCustomiser::UpdateTitleAndDescription() {
    std::string title = kOverviewTitle, description = kOverviewDescription;
    if (selectedComponent_ != Kind::None) {
        const std::string part = CurrentPart(selectedComponent_);
        const Config::RodComponent* row = Config::RodComponentDict().get(part);
        // A part not yet found keeps its name and description hidden, although browsing does show
        // its silhouette and price.
        const bool found = IsFound(part);
        title = found ? Upper(part) : "???";
        description = found && row ? row->description : "Find in chests!";
    }
    if (titleText) titleText->SetText(title);
    if (descriptionText) descriptionText->SetText(description);
}

void RodCustomiser::HandleComponentClick(SelectedComponent kind) {
    if (kind == Kind::None) {
        Log::Error("Unexpected component type: None");
        return;
    }
    // Set before the transition, because StartZoom takes its target from this field.
    selectedComponent_ = kind;
    TransitionToState(CustomizerState::ComponentSelection);
    UpdateTitleAndDescription();
    // All groups go back to full first; otherwise a part dimmed by an earlier choice would stay
    // dimmed when it is chosen itself.
    for (PartView& view : parts)
        if (view.group) view.group->SetAlpha(1);
    for (Kind other : {Kind::Grip, Kind::Blank, Kind::Tackle})
        if (other != kind)
            if (CanvasGroup* group = parts[static_cast<size_t>(other)].group.Get()) group->SetAlpha(kDimmed);
    UpdatePurchaseState(CurrentPart(kind));
    UISoundManager::Play("click2");
}

void RodCustomiser::PressAnimation(Button* button) {
    if (!button) return;
    Transform* t = button->transform();
    Tweens::Kill(t, TweenProperty::Scale);
    // Keeps a mirrored button mirrored: an x scale of -1 goes to -0.9 and back to -1. The sequence
    // ends at size 1, so it suits buttons that rest at that size.
    const float m = t->localScale().x < 0 ? -1.0f : 1.0f;
    Tweens::NewSequence()
        .Append(Tweens::Scale(t, Vector3(0.9f * m, 0.9f, 0.9f), 0.1f))
        .Append(Tweens::Scale(t, Vector3(m, 1, 1), 0.1f).SetEase(Ease::OutBack));
}

void RodCustomiser::NextComponent() { Browse(1); }
void RodCustomiser::PrevComponent() { Browse(-1); }

void RodCustomiser::Browse(int step) {
    if (selectedComponent_ == Kind::None) return;
    const std::vector<std::string> list = GetAllComponents(KindArgument(selectedComponent_));
    const int n = static_cast<int>(list.size());
    if (n < 2) {
        const std::string kinds = KindArgument(selectedComponent_) + "s";
        if (UIFunctions* ui = UIFunctions::Instance())
            ui->ShowMessage("No " + kinds + " unlocked.\nFind them in chests!", true, 5);
        return;
    }
    // A reference, so that the step below changes the member of the selected kind and not a copy.
    int& index = selectedComponent_ == Kind::Grip    ? currentGripIndex
                 : selectedComponent_ == Kind::Blank ? currentBlankIndex
                                                     : currentTackleIndex;
    // The second remainder handles stepping back past the start, since % keeps the sign in C++:
    // with 8 parts, index 0 and step -1 give -1, then 7. Index 7 and step 1 give 0.
    index = ((index + step) % n + n) % n;
    ShowBrowsedPart(selectedComponent_);
    UISoundManager::Play("click1");
    // Reads the index again through CurrentPart, so it has to come after the step.
    UpdateTitleAndDescription();
}

void RodCustomiser::ShowBrowsedPart(SelectedComponent kind) {
    const std::string part = CurrentPart(kind);
    PartView& view = parts[static_cast<size_t>(kind)];
    const SpritePtr sprite = LargeSprite(part);
    if (view.image) view.image->SetSprite(sprite);
    if (view.shadow) view.shadow->SetSprite(sprite);
    const Config::RodComponent* row = Config::RodComponentDict().get(part);
    if (IsFound(part)) {
        // Undoes what an unfound part shown just before has changed: the dimmed and locked buy
        // button and the silhouette colours. UpdatePurchaseState then decides which control is
        // visible.
        if (buyGroup) buyGroup->SetAlpha(1);
        if (btnBuy) btnBuy->SetInteractable(true);
        if (view.image) view.image->SetColor(Color::White());
        if (view.shadow) view.shadow->SetColor(Color(0, 0, 0, 0.5f));
        UpdatePurchaseState(part);
        return;
    }
    // Not found yet: its silhouette, and its price on a button that cannot be pressed.
    if (btnBuy) {
        btnBuy->gameObject()->SetActive(true);
        btnBuy->SetInteractable(false);
    }
    if (buyGroup) buyGroup->SetAlpha(kDimmed);
    if (buyPriceText) buyPriceText->SetText(Utility::FormatPriceNumber(row ? row->cost : 0));
    if (view.image) view.image->SetColor(Color(0, 0, 0, 0.8f));
    if (view.shadow) view.shadow->SetColor(Color(0, 0, 0, 0));
    // This path does not go through UpdatePurchaseState, so the controls of the part shown before
    // are hidden here.
    if (btnEquip) btnEquip->gameObject()->SetActive(false);
    if (panelEquipped) panelEquipped->SetActive(false);
}

// Leaves one of three controls visible: buy when the part is not owned, equip when it is owned but
// not on the rod, the equipped panel when it is both. Without a player nothing counts as owned, so
// buy is shown.
void RodCustomiser::UpdatePurchaseState(const std::string& part) {
    Player* player = CurrentPlayer();
    const bool owned = player && player->IsGearPurchased(part);
    bool equipped = false;
    if (player) {
        const auto [grip, blank, tackle] = player->GetRodConfiguration();
        // Comparing with all three slots needs no kind, as long as part names are not shared
        // between kinds.
        equipped = part == grip || part == blank || part == tackle;
    }
    if (btnBuy) btnBuy->gameObject()->SetActive(!owned);
    if (btnEquip) btnEquip->gameObject()->SetActive(owned && !equipped);
    if (panelEquipped) panelEquipped->SetActive(owned && equipped);
    if (!owned && buyPriceText) {
        const Config::RodComponent* row = Config::RodComponentDict().get(part);
        buyPriceText->SetText(Utility::FormatPriceNumber(row ? row->cost : 0));
    }
}

// ---------------------------------------------------------------- buying and equipping

void RodCustomiser::PurchaseComponent() {
    if (selectedComponent_ == Kind::None) {
        Log::Error("Unexpected component type: None");
        return;
    }
    Player* player = CurrentPlayer();
    if (!player) return;
    const std::string part = CurrentPart(selectedComponent_);
    const Config::RodComponent* row = Config::RodComponentDict().get(part);
    if (!row) {
        Log::Error("Component " + part + " not found in config dictionary");
        return;
    }
    // Only a part found in a chest (or given) is for sale.
    if (!IsFound(part) || player->IsGearPurchased(part)) return;
    // Exactly the price is enough: 100 coins buy a part that costs 100.
    if (player->Coins < row->cost) {
        Log::Info("Insufficient funds for " + part + ". Required: " + std::to_string(row->cost) +
                  ", Available: " + std::to_string(player->Coins));
        if (PlayerBar* bar = PlayerBar::Instance()) bar->ShakeCoinsText();
        return;
    }
    player->SpendMoney(row->cost);
    player->PurchaseFishingGear(part);
    // Buying does not equip: the buy button gives way to the equip button, and the rod stays as it
    // was.
    UpdatePurchaseState(part);
}

void RodCustomiser::EquipComponent() {
    if (selectedComponent_ == Kind::None) {
        Log::Error("Invalid component selection");
        return;
    }
    Player* player = CurrentPlayer();
    if (!player) return;
    const std::string part = CurrentPart(selectedComponent_);
    // Owning the part is the condition; merely having found it is not enough, and the call then
    // ends without a message.
    if (!player->IsGearPurchased(part)) return;
    // The rod is written back whole, so the other two parts are read first and passed on
    // unchanged; only the selected slot is replaced.
    auto [grip, blank, tackle] = player->GetRodConfiguration();
    (selectedComponent_ == Kind::Grip ? grip : selectedComponent_ == Kind::Blank ? blank : tackle) = part;
    player->SetRodConfiguration(grip, blank, tackle);
    UpdatePurchaseState(part);
    UISoundManager::Play("equip");
}

// ---------------------------------------------------------------- back and close

void RodCustomiser::BackBtnClicked() {
    // Drops a part that was only browsed: pictures and indexes return to what is equipped, and
    // purchases already made stay.
    ResetToEquipped();
    TransitionToState(CustomizerState::Overview);
    UpdateTitleAndDescription();
    UISoundManager::Play("close");
}

void RodCustomiser::CloseRodCustomizer() {
    UpdateCharacterRod();
    // The zoom is ended and the picture put straight into its overview pose, so the next opening
    // does not start from a half-finished zoom.
    if (zoom_) StopCoroutine(zoom_);
    zoom_ = {};
    if (scenePicture) {
        scenePicture->transform()->SetLocalScale(kOverviewScale);
        scenePicture->SetAnchoredPosition({0, 0});
    }
    // Reads the player's rod configuration and not the browse indexes, so a part left on show
    // without being equipped has no effect.
    UpdateGameVariables();
    if (rodCustomizerUI) rodCustomizerUI->SetActive(false);
    if (worldCamera) worldCamera->SetEnabled(true);
    UISoundManager::Play("close");
}

// ---------------------------------------------------------------- the rod's values

void RodCustomiser::UpdateGameVariables() {
    FishingManager* manager = fishingManager.Get();
    Player* player = CurrentPlayer();
    if (!manager || !player) {
        Log::Error(std::string("Error updating game variables: ") + (manager ? "no player" : "no fishing manager"));
        return;
    }
    // The stand-in round has no values of its own; the fishing manager's still count.
    ReelSettings unused;
    // A reference to the game's own settings part, so the writes below reach the running game
    // object and not a copy.
    ReelSettings& reel = fishingMinigame ? static_cast<ReelSettings&>(*fishingMinigame.Get()) : unused;
    const auto [grip, blank, tackle] = player->GetRodConfiguration();

    // Cleared before the loop, so the boost of a former grip does not survive a change to one
    // without a matching row.
    reel.BoostGripActive = false;
    for (const GripValues& g : kGrips) {
        if (grip != g.part) continue;
        reel.Acceleration = g.acceleration;
        reel.MaxVelocity = g.maxVelocity;
        reel.BoostGripActive = g.boost;
        Log::Info("Changing vars for " + Lower(grip));
    }

    // The settings object outlives a change of rod, so the values a blank can alter go back to
    // their defaults before the equipped one is applied. A new blank that touches another field
    // needs that field reset here too; otherwise its effect would stay after it is taken off.
    reel.BounceMultiplier = 0.8f;
    reel.PlayerBarSizeMultiplier = 1;
    reel.ProgressIncreaseRate = 0.1f;
    reel.ProgressDecreaseRate = 0.1f;
    reel.GhostlyBlankActive = false;
    reel.SteadyBlankActive = false;
    reel.SetChestSpawnProbability(0.1f);
    reel.MineIntervalFactor = 1;
    if (blank == "Makeshift Blank") reel.PlayerBarSizeMultiplier = 0.95f;
    if (blank == "Basic Blank") reel.PlayerBarSizeMultiplier = 1;
    if (blank == "Sleek Blank") reel.ProgressIncreaseRate = 0.11f;
    if (blank == "Sturdy Blank") reel.BounceMultiplier = 0;
    if (blank == "Risky Blank") reel.ProgressIncreaseRate = reel.ProgressDecreaseRate = 0.12f;
    if (blank == "Oversize Blank") reel.PlayerBarSizeMultiplier = 1.1f;
    if (blank == "Ghostly Blank") reel.GhostlyBlankActive = true;
    // Half the mines: the pause the location gives between mines, half as long again.
    if (blank == "Safety Blank") reel.MineIntervalFactor = 1.5f;
    if (blank == "Lucky Blank") reel.SetChestSpawnProbability(0.15f);

    reel.WeightedTackleActive = false;
    reel.FishJumpMinWaitTime = 20;
    reel.FishJumpMaxWaitTime = 30;
    // Back to 1 before the tackle multiplies them; otherwise each closing of the screen with a
    // Jelly Tackle would double the value again, 2, then 4, then 8.
    manager->SetUniqueFishMultiplier(1);
    manager->SetJellyCatchMultiplier(1);
    manager->SetAngelfishCatchMultiplier(1);
    manager->SetMaxBiteWaitTime(10);
    float scoreSpeed = 0.05f;
    if (tackle == "Enticing Tackle") manager->SetMaxBiteWaitTime(5);
    if (tackle == "Weighted Tackle") reel.WeightedTackleActive = true;
    if (tackle == "Shiny Tackle") {
        // The default waits of 20 and 30 seconds become about 13.3 and 20, so leaps come more
        // often.
        reel.FishJumpMinWaitTime /= 1.5f;
        reel.FishJumpMaxWaitTime /= 1.5f;
    }
    if (tackle == "Specialty Tackle") manager->SetUniqueFishMultiplier(manager->UniqueFishMultiplier() * 1.5f);
    if (tackle == "Jelly Tackle") manager->SetJellyCatchMultiplier(manager->JellyCatchMultiplier() * 2);
    if (tackle == "Angelfish Tackle") manager->SetAngelfishCatchMultiplier(manager->AngelfishCatchMultiplier() * 2);
    if (tackle == "Crude Tackle") scoreSpeed = 0.025f;
    // Written outside the minigame settings because the score bar keeps its own speed; the Crude
    // Tackle halves it from 0.05 to 0.025.
    if (FishingScoreUI* bar = scoreBar.Get()) bar->SetIndicatorMoveSpeed(scoreSpeed);
}

void RodCustomiser::UpdateCharacterRod() {
    Player* player = CurrentPlayer();
    if (!player) return;
    const auto [grip, blank, tackle] = player->GetRodConfiguration();
    // The parts are handled one by one, and a problem with one only skips that one: its old
    // picture stays and the others are still updated.
    for (const std::string& part : {grip, blank, tackle}) {
        const std::string lower = Lower(part);
        const char* kind = lower.find("grip") != std::string::npos     ? "Grip"
                           : lower.find("blank") != std::string::npos  ? "Blank"
                           : lower.find("tackle") != std::string::npos ? "Tackle"
                                                                       : nullptr;
        // Only parts of the table have pictures: a saved name is never made into a path.
        const Config::RodComponent* row = Config::RodComponentDict().get(part);
        // The kind read from the name has to agree with the table's type, since the name chooses
        // the renderer and the type chooses the sprite folder.
        if (!kind || !row || std::string(KindName(row->type)) != kind) {
            Log::Error("Invalid mini component name: " + part);
            continue;
        }
        SpriteRenderer* display = std::string(kind) == "Grip"    ? rodGrip.Get()
                                  : std::string(kind) == "Blank" ? rodBlank.Get()
                                                                 : rodTackle.Get();
        if (!display) {
            Log::Error(std::string("Could not find ") + kind + " in character rod");
            continue;
        }
        SpritePtr sprite = MiniComponentSprite(part);
        // Tested before the assignment, so a failed load keeps the former sprite instead of
        // blanking that part of the rod.
        if (!sprite) {
            Log::Error(std::string("Could not load sprite at path: Art/RodCustomization/MiniComponents/") + kind +
                       "s/" + RodCustomiser::PartFileName(part));
            continue;
        }
        display->SetSprite(std::move(sprite));
        Log::Info(std::string("Successfully updated ") + kind + " sprite to " + part);
    }
}
