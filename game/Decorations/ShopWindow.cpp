// The shop window: the three tabs of unlocked decorations, their tiles on pages, the tiles'
// colours for what the player can afford, the skin previews, and the way to the pearl window.
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAssets.h"
#include "engine/ui/Ui.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Save/Player.h"
#include "game/Decorations/DecoratorModeManager.h"
#include "game/Decorations/ShopBehaviour.h"
#include "game/Prefabs/PearlWindow.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/HintManager.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/UIFunctions.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

namespace {

// Ends the tile's preview with the tile.
class ShopItemAnimationManager : public Component {
public:
    // The preview coroutine is started on the shop, not on the tile, so the tile's destruction
    // does not by itself end it. The shop reference is kept here so that the stop call goes to the
    // object that runs it.
    Ref<ShopBehaviour> shopBehaviour;
    CoroutineHandle skinCycleCoroutine;
    void OnDestroy() override {
        if (ShopBehaviour* shop = shopBehaviour.Get()) shop->StopCoroutine(skinCycleCoroutine);
    }
};

// Both overloads ignore an empty reference, so callers pass their fields without testing them. The
// Button overload switches the button's whole game object, not just the component.
void SetActive(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.Get()) g->SetActive(on);
}
void SetActive(const Ref<Button>& b, bool on) {
    if (Button* button = b.Get()) button->gameObject()->SetActive(on);
}

void ShowHintOnce(const std::string& key) {
    if (HintManager* hints = HintManager::Instance())
        hints->ShowHintIfFirstTime(key, [] { UISoundManager::Play("click1"); });
}

}  // namespace

// Wires the window once and leaves it hidden. The tiles wait for OpenShop, which fills the lists
// that are only created empty here.
void ShopBehaviour::Start() {
    if (!playerBar)
        if (PlayerBar* bar = PlayerBar::Instance()) playerBar = bar->playerBar;
    pageNumber = 0;
    currentSkinIndex = 0;
    sortOrder = 0;
    if (GameObject* indicator = layerIndicatorTransform.Get()) {
        indicator->SetActive(false);
        layers.clear();
        // The indicator's own Image may be among the results, so it is filtered out and layers
        // holds only images below it.
        for (Image* image : indicator->GetComponentsInChildren<Image>(true))
            if (image->gameObject() != indicator) layers.emplace_back(image);
    }
    shopItemBgBlue = SpriteAssets::Load("Art/UI/Sliced/PanelShopItem");
    shopItemBgRed = SpriteAssets::Load("Art/UI/Sliced/PanelRed");
    shopItemBgGold = SpriteAssets::Load("Art/UI/Sliced/PanelGold");
    SetActive(shopWindow, false);
    // Every listener captures this reference and tests it before calling in, so a click that
    // arrives after the shop is gone does nothing.
    Ref<ShopBehaviour> self(this);
    tabItems.clear();
    for (const Ref<Button>& tab : tabButtons) {
        Button* b = tab.Get();
        if (!b) continue;
        // The tab button's object name is the tab's key everywhere: in tabItems, in currentTab and
        // in the Category of the decoration table. Renaming "DecsCoins", "DecsPearls" or "Shadows"
        // in the scene would break the string comparisons in this class.
        const std::string name = b->gameObject()->name();
        b->onClick.AddListener([self, name] {
            if (self) self->OnTabSelected(name);
        });
        tabItems.insert_or_assign(name, std::vector<std::string>{});
    }
    if (!tabButtons.empty() && tabButtons.front()) {
        currentTab = tabButtons.front()->gameObject()->name();
        UpdateTabVisuals();
    }
    if (Slider* slider = shadowSlider.Get()) {
        // The slider gets its starting value without a notification, so OnShadowSliderChanged
        // first runs when the value changes later.
        slider->SetValueWithoutNotify(1);
        slider->onValueChanged.AddListener([self](float v) {
            if (self) self->OnShadowSliderChanged(v);
        });
    }
    auto button = [](const Ref<GameObject>& go) { return go ? go->GetComponent<Button>() : nullptr; };
    AddButtonListener(button(btnNext), [self] { if (self) self->NextPage(); });
    AddButtonListener(button(btnPrev), [self] { if (self) self->PrevPage(); });
    AddButtonListener(button(btnClose), [self] { if (self) self->CloseShop(false); });
    AddButtonListener(buyPearlsBtn.Get(), [self] { if (self) self->GetPearlsBtnClicked(); });
}

void ShopBehaviour::OnDestroy() { buttonListeners.clear(); }

// Keeps at most one listener of this class per button: a second call for the same button removes
// the earlier listener first, so one click never runs two of them. Listeners added elsewhere are
// untouched.
void ShopBehaviour::AddButtonListener(Button* button, std::function<void()> listener) {
    if (!button) return;
    auto it = buttonListeners.find(button);
    if (it != buttonListeners.end()) {
        button->onClick.RemoveListener(it->second);
        buttonListeners.erase(it);
    }
    buttonListeners[button] = button->onClick.AddListener(std::move(listener));
}

// Rebuilds the lists from the player's unlocks at each opening, so new unlocks show up. currentTab
// is not reset, so the shop reopens on the tab that was last selected.
void ShopBehaviour::OpenShop() {
    SetActive(buyPearlsBtn, currentTab == "DecsPearls");
    if (!isMoving) UISoundManager::Play("open");
    // Only the lists are emptied; the keys made in Start must stay, because GetUserUnlocks files
    // items only under existing keys. Without the clearing, each opening would append every
    // decoration again.
    for (auto& [tab, list] : tabItems) list.clear();
    GetUserUnlocks();
    if (DecoratorModeManager* mode = DecoratorModeManager::Instance()) mode->HideButtons(false);
    pageNumber = 0;
    pages.assign(1, Page{});
    SetActive(shopWindow, true);
    shopOpen = true;
    RefreshShopItems();
    if (UIFunctions* f = UIFunctions::Instance()) {
        f->ToggleBlueScreen(true);
        f->TogglePlayerBar(false);
    }
    ShowHintOnce("FirstTimeShop");
}

// With isPlacing true the shop closes to place a decoration, so the decorator buttons are not
// brought back here. The closing sound is left out only when isPlacing and isMoving are both true.
void ShopBehaviour::CloseShop(bool isPlacing) {
    if (!isPlacing) {
        if (DecoratorModeManager* mode = DecoratorModeManager::Instance()) mode->ShowButtons();
        UISoundManager::Play("close");
    } else if (!isMoving) {
        UISoundManager::Play("close");
    }
    shopOpen = false;
    SetActive(shopWindow, false);
    pages.clear();
    DestroyItems();
    if (UIFunctions* f = UIFunctions::Instance()) {
        f->ToggleBlueScreen(false);
        f->TogglePlayerBar(true);
    }
}

// Sorts the unlocked names into the tab lists. A name without a loadable sprite is skipped, and a
// category that has no tab button falls back to "DecsCoins"; if that tab is absent too, the item
// is dropped.
void ShopBehaviour::GetUserUnlocks() {
    Player* player = Player::Instance();
    if (!player) return;
    for (const std::string& name : player->shopDecorationsUnlocked) {
        SpritePtr sprite = SpriteAssets::Load("Art/Decorations/" + name);
        if (!sprite) continue;
        std::string tab = DetermineTabForItem(sprite->name());
        auto it = tabItems.find(tab);
        if (it == tabItems.end()) it = tabItems.find("DecsCoins");
        if (it == tabItems.end()) continue;
        it->second.push_back(sprite->name());
    }
}

std::string ShopBehaviour::DetermineTabForItem(const std::string& itemName) const {
    const auto& table = Config::DecorationAttributesDict();
    // ProcessPascalCase with false gives the key of the decoration table. With true, as in
    // CycleSprites, it gives the key into a row's SkinPrices.
    auto it = table.find(Utility::ProcessPascalCase(itemName, false));
    return it == table.end() ? "DecsCoins" : it->second.Category;
}

void ShopBehaviour::OnTabSelected(const std::string& tabName) {
    // Must come first: the tab highlight, the item list and the currency used by Balance all read
    // currentTab.
    currentTab = tabName;
    if (tabName == "DecsPearls") {
        SetActive(buyPearlsBtn, true);
        ShowHintOnce("FirstTimeShopPearls");
    } else {
        SetActive(buyPearlsBtn, false);
        if (tabName == "Shadows") ShowHintOnce("FirstTimeShopShadows");
    }
    UpdateTabVisuals();
    RefreshShopItems();
    UISoundManager::Play("click2");
}

// Fades every tab but the current one to half opacity, on the button's own image and on its first
// child's; further children keep their colour.
void ShopBehaviour::UpdateTabVisuals() {
    for (const Ref<Button>& tab : tabButtons) {
        Button* b = tab.Get();
        if (!b) continue;
        const float alpha = b->gameObject()->name() == currentTab ? 1.0f : 0.5f;
        const Color c(1, 1, 1, alpha);
        Transform* t = b->gameObject()->transform();
        if (!t->children().empty())
            if (auto* image = t->children().front()->gameObject()->GetComponent<Image>()) image->SetColor(c);
        if (auto* image = b->gameObject()->GetComponent<Image>()) image->SetColor(c);
    }
}

void ShopBehaviour::RefreshShopItems() {
    DestroyItems();
    ShowBalance();
    auto it = tabItems.find(currentTab);
    if (it == tabItems.end()) return;
    PopulatePagesForTab(currentTab, it->second);
    if (!pages.empty()) DisplayItems(pages.front().PageItems);
    UpdateButtons();
}

void ShopBehaviour::NextPage() {
    // pageNumber counts from zero: with 3 pages it runs from 0 to 2, and at 2 a further call
    // leaves it there and redraws the same page.
    if (pageNumber + 1 < static_cast<int>(pages.size())) ++pageNumber;
    UpdatePageDisplay();
    UISoundManager::Play("click1");
}

void ShopBehaviour::PrevPage() {
    pageNumber = std::max(0, pageNumber - 1);
    UpdatePageDisplay();
    UISoundManager::Play("click1");
}

void ShopBehaviour::UpdatePageDisplay() {
    UpdateButtons();
    DestroyItems();
    // The range check also covers an empty page list, which is what CloseShop leaves behind while
    // pageNumber keeps its value.
    if (pageNumber >= 0 && pageNumber < static_cast<int>(pages.size())) DisplayItems(pages[static_cast<size_t>(pageNumber)].PageItems);
}

void ShopBehaviour::UpdateButtons() {
    // The count is made signed so that an empty list gives count - 1 = -1 and disables the next
    // button; in unsigned arithmetic the subtraction would wrap to a huge number.
    const int count = static_cast<int>(pages.size());
    Log::Info("Total pages: " + std::to_string(count) + ", Current page: " + std::to_string(pageNumber));
    ToggleButton(btnNext.Get(), pageNumber < count - 1);
    ToggleButton(btnPrev.Get(), pageNumber > 0);
}

void ShopBehaviour::ToggleButton(GameObject* button, bool state) {
    if (!button) return;
    if (auto* b = button->GetComponent<Button>()) b->SetInteractable(state);
    if (auto* image = button->GetComponent<Image>()) image->SetColor(Color(1, 1, 1, state ? 1.0f : 0.3f));
}

void ShopBehaviour::DisplayItems(const std::vector<PageItem>& items) {
    GameObject* parent = shopItems.Get();
    if (!parent) return;
    Ref<ShopBehaviour> self(this);
    for (const PageItem& pageItem : items) {
        GameObject* tile = Instantiate("Prefabs/ShopItemPrefab", parent->transform());
        if (!tile) continue;
        SetupItemBackground(*tile, pageItem);
        SetupItemSprite(*tile, pageItem);
        // Recorded so that DestroyItems can remove the tile on the next page change, tab change or
        // close.
        instantiatedItems.emplace_back(tile);
        auto* button = tile->GetComponent<Button>();
        if (!button) button = tile->AddComponent<Button>();
        if (auto* image = tile->GetComponent<Image>()) image->raycastTarget = true;
        // The lambda holds its own copy of the page item, so the click still has valid data after
        // pages has been cleared or rebuilt.
        button->onClick.AddListener([self, pageItem] {
            if (self) self->StartPlacingItem(pageItem, 1);
        });
    }
}

// The spendable amount in the current tab's currency. For example, 10 pearls with 3 in flight give
// 7. Without a player it is 0, so any tile with a positive price turns red.
int ShopBehaviour::Balance() const {
    Player* player = Player::Instance();
    if (!player) return 0;
    // Pearls already on their way to be spent are not there to spend again.
    return currentTab == "DecsPearls" ? player->Pearls - player->PearlsInFlight() : player->Coins;
}

void ShopBehaviour::ShowBalance() {
    if (Image* icon = balanceIcon.Get()) icon->SetSprite(currentTab == "DecsPearls" ? pearlSprite : coinSprite);
    if (Text* text = balanceText.Get()) text->SetText(Utility::FormatPriceNumber(Balance()));
}

void ShopBehaviour::ApplyAffordability(Image* background, int price) const {
    if (!background) return;
    // A price equal to the balance is affordable: with 50 coins, a price of 50 stays blue and 51
    // turns red at half opacity.
    if (Balance() < price) {
        background->SetSprite(shopItemBgRed);
        background->SetColor(Color(1, 1, 1, 0.5f));
    } else {
        background->SetSprite(shopItemBgBlue);
        background->SetColor(Color(1, 1, 1, 1));
    }
}

void ShopBehaviour::SetupItemBackground(GameObject& item, const PageItem& pageItem) {
    if (pageItem.Sprites.empty() || !pageItem.Sprites.front()) return;
    const SpritePtr& first = pageItem.Sprites.front();
    const Vector2 w = first->worldSize() * pageItem.Scale;
    if (auto* rt = item.GetComponent<RectTransform>()) {
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // The tile is the scaled sprite at 16 units per world unit, less the padding. A 3 by 2
        // sprite at scale 1 gives 48 by 32 before ITEM_PADDING is taken off each side length.
        rt->SetSizeDelta({16 * w.x - ITEM_PADDING, 16 * w.y - ITEM_PADDING});
        rt->SetAnchoredPosition(pageItem.Position);
    }
    ApplyAffordability(item.GetComponent<Image>(), GetInitialDecPrice(Utility::ProcessPascalCase(first->name(), false)));
}

void ShopBehaviour::SetupItemSprite(GameObject& item, const PageItem& pageItem) {
    if (pageItem.Sprites.empty() || !pageItem.Sprites.front()) return;
    ShopItemTile* tile = item.GetComponent<ShopItemTile>();
    Image* image = tile ? tile->picture.Get() : nullptr;
    if (!image) return;
    const SpritePtr& first = pageItem.Sprites.front();
    image->SetSprite(first);
    image->preserveAspect = true;
    // The picture sits inside the tile's frame; one too flat for a frame (a shadow) keeps its own size.
    if (auto* rt = image->GetComponent<RectTransform>()) {
        const Vector2 w = first->worldSize() * (16 * pageItem.Scale);
        // The first 4 is the 2-unit inset on both sides, the second the smallest picture worth
        // framing. So the scaled sprite must measure at least ITEM_PADDING + 8 in both directions
        // to be stretched inside the tile.
        if (w.x - ITEM_PADDING - 4 >= 4 && w.y - ITEM_PADDING - 4 >= 4) {
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetOffsetMin({2, 2});
            rt->SetOffsetMax({-2, -2});
        } else {
            rt->SetSizeDelta(w);
        }
    }
    auto* anim = item.AddComponent<ShopItemAnimationManager>();
    anim->shopBehaviour = this;
    std::vector<SpritePtr> preview;
    // Several sprites are cycled as skins. A single sprite needs a coroutine only if its
    // decoration has at least two animation frames; otherwise the picture set above is final and
    // the method returns without starting one.
    if (pageItem.Sprites.size() >= 2) {
        preview = pageItem.Sprites;
    } else {
        const auto* frames = AssetManager::GetDecorationSprites(Utility::RemoveNumbers(first->name()));
        if (!frames || frames->size() < 2) return;
        preview = {first};
    }
    anim->skinCycleCoroutine = StartCoroutine(CycleSprites(Ref<Image>(image), std::move(preview)));
}

// Returns the price of the first SkinPrices entry, in the table's own order, whose type plus skin
// name is among the player's unlocks. Type "Lamp" with skin "Red" would be looked up as "LampRed".
// With no match, no row or no player, the price is 0.
int ShopBehaviour::GetInitialDecPrice(const std::string& decorationType) const {
    const auto& table = Config::DecorationAttributesDict();
    auto row = table.find(decorationType);
    Player* player = Player::Instance();
    if (row != table.end() && player)
        for (const auto& [skin, price] : row->second.SkinPrices) {
            const std::string full = decorationType + skin;
            if (std::find(player->shopDecorationsUnlocked.begin(), player->shopDecorationsUnlocked.end(), full) !=
                player->shopDecorationsUnlocked.end())
                return price;
        }
    Log::Warning("Can't find initial decoration price for " + decorationType + ", defaulting to 0");
    return 0;
}

// Runs until the image disappears or the coroutine is stopped. Each turn of the outer loop shows
// one skin for about a second, playing its frames if it has two or more, and then moves on.
Coroutine ShopBehaviour::CycleSprites(Ref<Image> image, std::vector<SpritePtr> sprites) {
    if (sprites.empty() || !sprites.front()) co_return;
    size_t index = 0;
    const std::string decorationType = Utility::RemoveNumbers(sprites.front()->name());
    // Kept outside the loops, so the animation continues from its current phase when the skin
    // changes instead of jumping back to the first frame.
    float clock = 0;
    const auto& table = Config::DecorationAttributesDict();
    while (true) {
        if (!image) co_return;
        const SpritePtr& skin = sprites[index];
        const std::string skinName = skin ? Utility::RemoveNumbers(skin->name()) : std::string();
        const auto* frames = AssetManager::GetDecorationSprites(skinName);
        const bool animated = frames && frames->size() >= 2;
        float speed = 1;
        auto row = table.find(Utility::ProcessPascalCase(decorationType, false));
        // One unit of clock is one frame, so this is frames per second: an animationSpeed of 4
        // plays 8 frames a second. Without a table row it stays at 1.
        if (row != table.end()) speed = 2 * row->second.animationSpeed;
        const float start = Time::time();
        while (true) {
            if (!image) co_return;
            if (animated) {
                clock += Time::deltaTime() * speed;
                const auto n = static_cast<float>(frames->size());
                // Wraps the running clock into the frame list: a clock of 5.5 with 4 frames leaves
                // 1.5, which is frame 1. The clamp on the next line keeps the index within the
                // list.
                const auto frame = static_cast<size_t>(std::floor(std::fmod(clock, n)));
                image->SetSprite((*frames)[std::min(frame, frames->size() - 1)]);
            } else {
                image->SetSprite(skin);
            }
            // Tested before the wait, with start read just above, so each skin yields at least one
            // frame and the outer loop cannot spin without suspending.
            if (Time::time() - start >= 1.0f) break;
            co_await NextFrame{};
        }
        if (!image) co_return;
        // The background to recolour is found as the picture's direct parent, so the prefab must
        // keep the picture immediately under the tile. The skin's own price then replaces the
        // initial one from SetupItemBackground, measured against the balance at that moment.
        Transform* parent = image->gameObject()->transform()->parent();
        if (parent && skin && row != table.end()) {
            auto price = row->second.SkinPrices.find(Utility::ProcessPascalCase(skin->name(), true));
            if (price != row->second.SkinPrices.end()) ApplyAffordability(parent->gameObject()->GetComponent<Image>(), price->second);
        }
        // Wraps to the first skin after the last. With a single sprite the index stays 0 and the
        // same animation keeps playing.
        index = (index + 1) % sprites.size();
    }
}

// The shop is closed as a normal close, which shows the decorator buttons again, before decorator
// mode is switched off and the pearl window opens.
void ShopBehaviour::GetPearlsBtnClicked() {
    CloseShop(false);
    if (DecoratorModeManager* mode = DecoratorModeManager::Instance()) mode->ToggleDecoratorModeOff();
    PearlWindow::Open();
    UISoundManager::Play("click1");
}

// Destroying a tile also stops its preview through ShopItemAnimationManager. The list is emptied
// afterwards, so a repeated call finds nothing to do.
void ShopBehaviour::DestroyItems() {
    for (const Ref<GameObject>& item : instantiatedItems)
        if (GameObject* go = item.Get()) Destroy(go);
    instantiatedItems.clear();
}
