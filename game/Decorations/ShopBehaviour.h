#pragma once
// The decoration shop of the tank scene, in four parts (one source file each):
// - building a decoration object (ShopBehaviour.cpp): for a saved decoration (load), a bought one
//   (recorded under a new uid) or a moved one (recorded again under its uid);
// - the shop window (ShopWindow.cpp): tabs, tiles of the unlocked decorations with their prices'
//   colours and skin previews, pages, the pearls button;
// - the page layout (ShopLayout.cpp): tiles packed onto pages of 16-unit cells;
// - placing, moving and selling (ShopPlacement.cpp): the floating decoration, skins, layers,
//   shadow opacity, buying within the tank's limit, the refund of three quarters.
// Its screen is built by Prefabs::BuildDecorationShop, which binds the fields below.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Data/OrderedMap.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Sprite;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

// A tile of the shop's pages ("Prefabs/ShopItemPrefab"): its template binds the decoration's picture.
class ShopItemTile : public engine::Component {
public:
    engine::Ref<engine::Image> picture;
};

class ShopBehaviour : public engine::Component {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    static constexpr int ITEM_PADDING = 2;
    static constexpr int kGridCells = 50;

    // One decoration to lay out: its unlocked skins' sprites, and its size in whole cells.
    struct Item {
        std::vector<SpritePtr> Sprites;
        int Width = 0, Height = 0;
    };
    // One laid-out tile: its centre relative to the tile area's centre, its sprites, and how much
    // its picture is shrunk (below 1 only for a picture larger than the whole area).
    struct PageItem {
        PageItem() = default;
        PageItem(engine::Vector2 position, std::vector<SpritePtr> sprites) : Position(position), Sprites(std::move(sprites)) {}
        engine::Vector2 Position;
        std::vector<SpritePtr> Sprites;
        float Scale = 1;
    };
    struct Page {
        std::vector<PageItem> PageItems;
        std::array<std::array<std::uint8_t, kGridCells>, kGridCells> Cells{};
    };

    void Start() override;
    void OnDestroy() override;

    // Builds a decoration object: for a saved decoration (load), a bought one (recorded under a new
    // uid) or a moved one (recorded again under its uid). Throws std::runtime_error "Failed to load
    // sprites for <name>" when the decoration has no art (the half-made object is removed).
    engine::GameObject* PlaceDecoration(const std::string& decName, engine::Vector3 pos, bool isLoadPlacement,
                                        bool isMoving, const std::string& uid, int existingSortOrder, float opacity);

    // ---- the shop window ----
    void OpenShop();
    void CloseShop(bool isPlacing);
    bool IsOpen() const { return shopOpen; }
    const std::string& CurrentTab() const { return currentTab; }
    // The tiles of the page shown.
    const std::vector<engine::Ref<engine::GameObject>>& Tiles() const { return instantiatedItems; }

    // ---- the page layout ----
    void PopulatePagesForTab(const std::string& tabName, const std::vector<std::string>& decorations);
    std::vector<std::pair<std::string, std::vector<SpritePtr>>> GroupDecorations(
        const std::vector<std::string>& decorations) const;
    const std::vector<Page>& Pages() const { return pages; }

    // ---- placing, moving and selling ----
    // Picks a placed decoration up to move it (decorator mode's press on it).
    void MoveDecoration(engine::Transform& decoration, int SortOrder);
    void StopPlacement();
    // Where the floating decoration was put down by a drag.
    void PutDownAt(engine::Vector3 position) { itemPositionToPlace = position; }
    // Keeps the placement's controls on the side away from the floating decoration.
    void FlipUI(bool isOnRightSide);
    bool IsPlacing() const { return floatingItem.Get() != nullptr; }
    engine::GameObject* FloatingItem() const { return floatingItem.Get(); }
    // True while the floating decoration is a placed one picked up, which stays hidden in the tank.
    bool IsMoving() const { return isMoving; }
    engine::GameObject* MovedDecoration() const { return objectBeingMoved.Get(); }
    const std::vector<std::string>& Skins() const { return skins; }
    // The floating decoration's layer, -2 (back) to 2 (front), and the indicator's five marks.
    int Layer() const { return sortOrder; }
    const std::vector<engine::Ref<engine::Image>>& LayerMarks() const { return layers; }
    static int Refund(int price);
    static std::string FormatPrice(int price);

    static constexpr const char* kSaleFailedMessage =
        "The sale could not be completed.\nThe decoration is back in the tank.";
    static constexpr const char* kPearlPurchaseRefusedMessage =
        "The purchase did not go through.\nNo pearls were taken.";

    // ---- the scene's parts (bound by the screen) ----
    engine::Ref<engine::GameObject> shopWindow;
    engine::Ref<engine::GameObject> decPlacementGO;
    std::vector<engine::Ref<engine::Button>> tabButtons;
    engine::Ref<engine::GameObject> sliderBox;
    engine::Ref<engine::Slider> shadowSlider;
    engine::Ref<engine::GameObject> layerIndicatorTransform;
    SpritePtr coinSprite, pearlSprite;
    engine::Ref<engine::Button> buyPearlsBtn;
    engine::Ref<engine::GameObject> shopItems;
    // The current tab's balance in the window: its currency's icon and the amount.
    engine::Ref<engine::Image> balanceIcon;
    engine::Ref<engine::Text> balanceText;
    engine::Ref<engine::GameObject> btnNext, btnPrev, btnClose;
    engine::Ref<engine::Button> tickButton, crossButton, skinButton, sellButton, buyButton, sortOrderUpButton,
        sortOrderDownButton;
    engine::Ref<engine::Image> buyCurrencyIcon, sellCurrencyIcon;  // the coin or pearl on each price button

private:
    // ---- building a decoration object (ShopBehaviour.cpp) ----
    void AddRequiredComponents(engine::GameObject& go);
    std::vector<SpritePtr> LoadSprites(const std::string& decName);
    void SetupCollider(engine::GameObject& go, const SpritePtr& first);
    void SetupSpriteRenderer(engine::GameObject& go, const std::vector<SpritePtr>& sprites, bool shadow, float opacity);
    void SetupAnimator(engine::GameObject& go, const std::string& decName);
    void SetupDecorationAttributes(engine::GameObject& go, const std::string& decName);
    std::string HandlePlacement(engine::GameObject& go, bool isLoadPlacement, bool isMoving, const std::string& uid,
                                int existingSortOrder, bool shadow, float opacity);
    void CleanupOldObject();
    // A shadow's row is in the category "Shadows".
    static bool IsShadow(const std::string& decName);

    // ---- the shop window (ShopWindow.cpp) ----
    void OnTabSelected(const std::string& tabName);
    void NextPage();
    void PrevPage();
    void RefreshShopItems();
    void UpdatePageDisplay();
    void UpdateButtons();
    static void ToggleButton(engine::GameObject* button, bool state);
    void GetUserUnlocks();
    std::string DetermineTabForItem(const std::string& itemName) const;
    void DisplayItems(const std::vector<PageItem>& items);
    void SetupItemBackground(engine::GameObject& item, const PageItem& pageItem);
    void SetupItemSprite(engine::GameObject& item, const PageItem& pageItem);
    int GetInitialDecPrice(const std::string& decorationType) const;
    engine::Coroutine CycleSprites(engine::Ref<engine::Image> image, std::vector<SpritePtr> sprites);
    void UpdateTabVisuals();
    void GetPearlsBtnClicked();
    void AddButtonListener(engine::Button* button, std::function<void()> listener);
    void DestroyItems();
    void ApplyAffordability(engine::Image* background, int price) const;
    int Balance() const;
    void ShowBalance();

    // ---- the page layout (ShopLayout.cpp) ----
    std::vector<Item> CreateItemsList(const std::vector<std::pair<std::string, std::vector<SpritePtr>>>& decorationGroups) const;
    bool TryPlaceItemOnPage(Page& page, const Item& item, int maxCellsX, int maxCellsY) const;
    static bool CheckFit(const Page& page, int itemWidth, int itemHeight, int maxCellsX, int maxCellsY, int i, int j);
    // False (the page left as it was) when packing again would leave an entry out.
    bool OptimizePageLayout(Page& page, int maxCellsX, int maxCellsY) const;
    static void CenterItemsOnPage(Page& page);

    // ---- placing, moving and selling (ShopPlacement.cpp) ----
    void StartPlacingItem(const PageItem& pageItem, float opacity);
    void SetupFloatingItem(const PageItem& pageItem, float opacity);
    void SetupCorners();
    void PositionCorners();
    void ToggleShadowSlider(const PageItem& pageItem, float opacity);
    void OnShadowSliderChanged(float value);
    static bool IsShadowDecoration(const std::string& decorationType);
    void SetupSkins(const PageItem& pageItem);
    void SetSkin(const PageItem& pageItem);
    void NextSkin(const PageItem& pageItem);
    std::string GetSkinName(const std::string& decName) const;
    int GetDecPrice(const std::string& decorationName) const;
    static bool ShouldUsePearls(const std::string& decorationName);
    void UpdatePrice(const std::string& decorationName, const std::string& skin);
    void UpdatePriceText(const std::string& fullDecName, bool isSelling);
    void SortOrderUp();
    void SortOrderDown();
    void UpdateSortOrderButtons();
    void UpdateLayerIndicator();
    static void MoveBtn(engine::Button* btn, engine::Vector2 pos, engine::Vector2 anchorPosition);
    void FlipPlayerBar(engine::GameObject* bar, bool isOnRightSide);
    void ShowButtons();
    void DisableOtherDecorationColliders();
    void RestoreDecorationColliders();
    void ConfirmPurchase();
    void ConfirmMove();
    void SellDecoration();
    void CleanUp();
    std::optional<PageItem> FindPageItemBySprite(const SpritePtr& sprite) const;
    void CheckHedonismAchievement();
    struct Built {
        engine::GameObject* go = nullptr;
        std::string uid;
    };
    // Builds a bought or moved decoration with the given layer and opacity; a half-made object is
    // removed and an empty result returned.
    Built BuildPlaced(const std::string& fullName, engine::Vector3 pos, bool moving, int order, float opacity);
    static void PearlSale(std::string uid, Config::PlacedDecData record, int refund);
    static engine::Coroutine PearlSaleSequence(std::string uid, Config::PlacedDecData record, int refund);
    static void RestoreSold(const std::string& uid, const Config::PlacedDecData& record);
    static engine::GameObject* CurrentDecorations();

    // ---- state ----
    bool shopOpen = false;
    float shopWidth = 0, shopHeight = 0;
    int pageNumber = 0;
    std::vector<Page> pages;
    int sortOrder = 0;
    engine::Vector3 itemPositionToPlace;
    engine::Ref<engine::GameObject> playerBar;
    std::vector<engine::Ref<engine::Image>> layers;
    std::vector<engine::Ref<engine::GameObject>> instantiatedItems;
    std::vector<std::string> skins;
    int currentSkinIndex = 0;
    std::string decTypeBeingPlaced;
    SpritePtr shopItemBgBlue, shopItemBgRed, shopItemBgGold;
    engine::Ref<engine::GameObject> floatingItem;
    engine::Ref<engine::SpriteRenderer> floatingItemSR;
    engine::Ref<engine::GameObject> objectBeingMoved;
    bool isMoving = false;
    std::array<engine::Ref<engine::GameObject>, 4> corners;
    int maxLayer = 2, minLayer = -2;
    std::string currentTab = "DecsCoins";
    OrderedMap<std::string, std::vector<std::string>> tabItems;
    float currentOpacity = 1;
    std::map<engine::Button*, engine::UiEvent<>::Token> buttonListeners;
    // Non-shadow pearl decorations bought and not yet answered: they count towards the tank's limit.
    int pendingPearlPlacements_ = 0;
};
