/*
 * Steps a player through a number of chests, with chestOpen deciding what each tap does.
 * OpenChests stores the count and the closing action and shows a closed chest; ChestClicked then
 * either grants a reward or moves on, and after the last chest hides the screen and runs the
 * action. GiveReward picks one of the Give methods, which change the live player, set the caption
 * and picture and record what was given. Those that find nothing to give end in GiveCoinReward,
 * which needs no player.
 */
#include "game/Progression/RewardBehaviour.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Core/Save/Player.h"
#include "game/Sound/UISoundManager.h"

using namespace engine;

namespace {

std::string WithoutBlanks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

void Show(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}

// The list must not be empty, which both callers check first. The result points into the list, so
// they copy it before the list goes.
template <class T>
const T& Draw(const std::vector<T>& items) {
    return items[static_cast<size_t>(Random::Range(0, static_cast<int>(items.size())))];
}

}  // namespace

void RewardBehaviour::Start() {
    Show(RewardScreen, false);
    // The picture and, so a player need not find the picture, the whole window take the taps.
    Ref<RewardBehaviour> self(this);
    for (Button* button : {rewardImage ? rewardImage->GetComponent<Button>() : nullptr, windowButton.Get()}) {
        if (!button) continue;
        // Clearing first leaves one listener on each button. Two would open a chest and leave it
        // on the same tap.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            if (self) self->ChestClicked();
        });
    }
}

bool RewardBehaviour::IsOpen() const { return RewardScreen && RewardScreen->activeSelf(); }

void RewardBehaviour::OpenChests(int chestCount, std::function<void()> onComplete) {
    // A call while the screen is open starts over and replaces the waiting action. The count is
    // compared only once a chest has been left, so it has to be at least 1.
    onRewardsComplete_ = std::move(onComplete);
    currentRewardOpenIndex = 0;
    totalChests = chestCount;
    Show(RewardScreen, true);
    ShowChest();
    UISoundManager::Play("Playful Keys - Notification 03");
}

void RewardBehaviour::ShowChest() {
    SetRewardImage("Art/MiniGame/Chest", false);
    if (Text* t = rewardText.Get()) t->SetText("Tap to open");
    chestOpen = false;
    // The caption says what to do with a closed chest, and the prompt comes with the reward.
    Show(captionPanel, true);
    Show(continuePrompt, false);
    if (Image* border = borderPanel.Get()) border->transform()->SetLocalPosition(Vector3(0, 0, 0));
    Show(previewCharacter, false);
}

void RewardBehaviour::ChestClicked() {
    Log::Info("Chest clicked at: " + std::to_string(Time::time()));
    Show(captionPanel, true);
    if (Image* border = borderPanel.Get()) border->transform()->SetLocalPosition(Vector3(0, 10.6f, 0));
    // Hidden before the reward is given, because GiveClothingReward turns it on again.
    Show(previewCharacter, false);
    if (GameObject* price = rewardPrice.Get()) Destroy(price);
    rewardPrice = {};
    // With two chests, taps one and three grant rewards, tap two shows the next closed chest and
    // tap four closes the screen.
    if (!chestOpen) {
        UISoundManager::Play("chest discovery");
        chestOpen = true;
        GiveReward();
        Show(continuePrompt, true);
        return;
    }
    ++currentRewardOpenIndex;
    // Also runs after the last chest, which leaves chestOpen false and the picture closed before
    // the screen is hidden.
    ShowChest();
    UISoundManager::Play("chest");
    if (currentRewardOpenIndex < totalChests) return;
    currentRewardOpenIndex = 0;
    Show(RewardScreen, false);
    // Runs once: a later tap on a closed screen finds no action.
    std::function<void()> done = std::move(onRewardsComplete_);
    // A moved-from function has no guaranteed value, so it is emptied by hand, and before the
    // call, so that an action that opens new chests keeps the one it stores.
    onRewardsComplete_ = nullptr;
    if (done) done();
}

void RewardBehaviour::GiveReward() {
    // Draws 0 to 9, two numbers to a kind, so each has a 20 % chance; 4 or 5 gives a decoration.
    // Kinds that have run out hand their share to coins.
    const int draw = Random::Range(0, 10);
    if (draw <= 1)
        GiveRodComponentReward();
    else if (draw <= 3)
        GiveBackgroundReward();
    else if (draw <= 5)
        GiveDecorationReward();
    else if (draw <= 7)
        GiveClothingReward();
    else
        GiveCoinReward();
}

void RewardBehaviour::GiveRodComponentReward() {
    Player* player = Player::Instance();
    if (!player) return GiveCoinReward();
    std::vector<std::string> candidates;
    const auto& prerequisites = Config::RodComponentPrerequisites();
    for (const auto& [name, part] : Config::RodComponentDict()) {
        (void)part;
        if (player->FishingGear.contains(name)) continue;
        bool ready = true;
        // A part can be won only when every part it needs is owned; one without an entry needs
        // nothing.
        if (const auto* needs = prerequisites.get(name))
            for (const std::string& need : *needs) ready = ready && player->FishingGear.contains(need);
        if (ready) candidates.push_back(name);
    }
    if (candidates.empty()) return GiveCoinReward();
    const std::string name = Draw(candidates);
    if (Text* t = rewardText.Get()) t->SetText(name + " unlocked!");
    // Grip is looked for first, then Blank, and any other name counts as tackle. The spaces go
    // from the file name, so Long Grip loads Grips/LongGrip.
    const char* folder = name.find("Grip") != std::string::npos    ? "Grips/"
                         : name.find("Blank") != std::string::npos ? "Blanks/"
                                                                   : "Tackles/";
    SetRewardImage(std::string("Art/RodCustomization/Components/") + folder + WithoutBlanks(name), false);
    player->UnlockFishingGear(name);
    lastKind = Kind::RodPart;
    lastReward = name;
}

void RewardBehaviour::GiveBackgroundReward() {
    Player* player = Player::Instance();
    const std::optional<std::string> name = player ? player->GetRandomUnlockedBackground() : std::nullopt;
    if (!name) return GiveCoinReward();
    if (Text* t = rewardText.Get()) t->SetText("New background unlocked!");
    SetRewardImage("Art/Backgrounds/Tank/" + *name, true);
    player->UnlockBackground(*name);
    lastKind = Kind::Background;
    lastReward = *name;
}

// Compares whole names against each key and skin pair, since a name alone does not show where its
// key ends. Key Castle with skin Red matches CastleRed and gives Castle; an unmatched name comes
// back unchanged.
std::string RewardBehaviour::GetBaseDecorationType(const std::string& decorationName) {
    for (const auto& [key, row] : Config::DecorationAttributesDict())
        for (const auto& [skin, price] : row.SkinPrices) {
            (void)price;
            if (key + skin == decorationName) return key;
        }
    return decorationName;
}

void RewardBehaviour::GiveDecorationReward() {
    Player* player = Player::Instance();
    const std::optional<std::string> name = player ? player->GetRandomUnlockedDecoration() : std::nullopt;
    if (!name) return GiveCoinReward();
    if (Text* t = rewardText.Get()) t->SetText("New decoration unlocked!");
    SetRewardImage("Art/Decorations/" + *name, false);
    player->UnlockDecoration(*name);
    // The pearl variant of the won decoration comes with it, every skin.
    const std::string base = GetBaseDecorationType(*name);
    // For the base Castle this looks up CastlePearls; a decoration without such a row adds nothing
    // more.
    if (const auto* pearls = Config::DecorationAttributesDict().get(base + "Pearls"))
        for (const auto& [skin, price] : pearls->SkinPrices) {
            (void)price;
            player->UnlockDecoration(base + "Pearls" + skin);
        }
    lastKind = Kind::Decoration;
    lastReward = *name;
}

std::optional<std::string> RewardBehaviour::GetRandomLockedItem(const OrderedMap<std::string, Config::CustomizationItem>& items,
                                                                const OrderedSet<std::string>& unlocked) {
    std::vector<std::string> locked;
    for (const auto& [name, item] : items)
        if (!item.IsUnlocked && !unlocked.contains(name)) locked.push_back(name);
    if (locked.empty()) return std::nullopt;
    return Draw(locked);
}

void RewardBehaviour::GiveClothingReward() {
    Player* player = Player::Instance();
    if (!player) return GiveCoinReward();
    Show(previewCharacter, true);
    // A head or a top is equally likely. The preview first wears the player's current outfit, then
    // the slot of the piece won is hidden so that the reward picture stands in for it.
    const bool head = Random::Range(0, 2) == 1;
    const Config::CharacterCustomizationData& look = player->CurrentCustomization;
    auto dress = [](const Ref<Image>& part, const std::string& path) {
        if (Image* image = part.Get()) {
            image->gameObject()->SetActive(true);
            image->SetSprite(SpriteAssets::Load(path));
            image->SetNativeSize();
        }
    };
    dress(previewHead, "Art/CharacterCustomization/Heads/" + look.HeadName);
    dress(previewTop, "Art/CharacterCustomization/Tops/" + look.TopName);
    dress(previewFace, "Art/CharacterCustomization/Faces/" + look.FaceName);
    dress(previewEyes, "Art/Character/Eyes");
    if (Image* eyes = previewEyes.Get()) {
        eyes->SetColor(look.EyeColor);
        Vector3 p = eyes->transform()->localPosition();
        p.x = 1;
        eyes->transform()->SetLocalPosition(p);
    }
    std::string caption, image;
    if (head) {
        if (auto name = GetRandomLockedItem(Config::HeadCustomizationDict(), player->UnlockedHeads)) {
            const Config::CustomizationItem& item = *Config::HeadCustomizationDict().get(*name);
            caption = "New cosmetic unlocked:\n" + item.Description + "!";
            image = item.ImagePath;
            player->UnlockHead(*name);
            if (Image* h = previewHead.Get()) h->gameObject()->SetActive(false);
            lastKind = Kind::Head;
            lastReward = *name;
        }
    } else {
        auto name = GetRandomLockedItem(Config::TopCustomizationDict(), player->UnlockedTops);
        Log::Info("itemName: " + name.value_or(""));
        if (name) {
            const Config::CustomizationItem& item = *Config::TopCustomizationDict().get(*name);
            caption = "New top unlocked:\n" + item.Description + "!";
            image = item.ImagePath;
            player->UnlockTop(*name);
            if (Image* t = previewTop.Get()) t->gameObject()->SetActive(false);
            lastKind = Kind::Top;
            lastReward = *name;
        }
    }
    // Empty when the drawn table had nothing left; the other table is not tried.
    if (image.empty()) return GiveCoinReward();
    if (Text* t = rewardText.Get()) t->SetText(caption);
    SetRewardImage(image, false);
}

void RewardBehaviour::GiveCoinReward() {
    // The factor runs from 1 to 12, so the amount is 25 to 300 in steps of 25; 7 gives 175.
    const int amount = 25 * Random::Range(1, 13);
    if (Text* t = rewardText.Get()) t->SetText("You got " + std::to_string(amount) + " coins!");
    UISoundManager::Play("money");
    SetRewardImage("Art/UI/Currency/CoinMed", false);
    if (Player* player = Player::Instance()) player->AddMoney(amount);
    lastKind = Kind::Coins;
    lastReward = std::to_string(amount);
}

// Small pictures are scaled so that their shorter side reaches 32: 32 by 16 gives 2. Otherwise a
// height of 64 or more gives 0.75 and the rest 1. Both sides must be above zero, which
// SetRewardImage checks.
float RewardBehaviour::BorderScaleFor(float width, float height) {
    if (width <= 32 && height <= 16) return 32 / std::min(width, height);
    return height >= 64 ? 0.75f : 1.0f;
}

void RewardBehaviour::SetRewardImage(const std::string& imagePath, bool isBackground) {
    Image* image = rewardImage.Get();
    Image* border = borderPanel.Get();
    if (!image) return;
    image->SetSprite(SpriteAssets::Load(imagePath));
    // Gives the rect the sprite's own size, which the frame below is measured from.
    image->SetNativeSize();
    auto* rt = image->GetComponent<RectTransform>();
    auto* borderRect = border ? border->GetComponent<RectTransform>() : nullptr;
    if (isBackground) {
        if (borderRect) borderRect->SetSizeDelta({80, 45});
        // Both branches set the same scales, sizes and picture position, as the picture before may
        // have left other values.
        if (border) border->transform()->SetLocalScale(Vector3(1, 1, 1));
        if (rt) rt->SetAnchoredPosition({0, 21});
        image->transform()->SetLocalScale(Vector3(0.4f, 0.4f, 1));
    } else {
        if (rt) rt->SetAnchoredPosition({0, 0});
        image->transform()->SetLocalScale(Vector3(1, 1, 1));
        const Vector2 size = rt ? rt->sizeDelta() : Vector2(32, 32);
        const float s = size.x > 0 && size.y > 0 ? BorderScaleFor(size.x, size.y) : 1.0f;
        if (border) border->transform()->SetLocalScale(Vector3(s, s, s));
        if (borderRect) borderRect->SetSizeDelta(size);
    }
    // The frame shows only around a background; for other pictures it is transparent yet still
    // sized.
    if (border) border->SetColor(Color(1, 1, 1, isBackground ? 1.0f : 0.0f));
    SetMask(isBackground);
}

void RewardBehaviour::SetMask(bool isBackground) {
    RectTransform* m = mask.Get();
    if (!m) return;
    // Stretches the mask over its parent first, since the offsets are measured from the anchors.
    // An inset of 1 leaves 78 by 43 inside an 80 by 45 parent.
    m->SetAnchors({0, 0}, {1, 1});
    const float inset = isBackground ? 1.0f : 0.0f;
    m->SetOffsetMin({inset, inset});
    m->SetOffsetMax({-inset, -inset});
}
