// Placing, moving and selling: the floating decoration over the tank, its skin, layer and (for
// shadows) opacity, buying within the tank's limit, moving a placed decoration and selling it
// for three quarters of its price.
//
// Money goes only once the decoration can be made: coins are taken after the object stands, and
// a pearl decoration is built only once the backend took the pearls. A pearl sale is claimed only
// after a stored save no longer shows the decoration (the server checks that), and a sale that
// cannot complete puts the decoration back.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Ui.h"
#include "game/Core/GameManager.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/Decorations/DecInfo.h"
#include "game/Decorations/DecorationBehaviour.h"
#include "game/Decorations/DecoratorItemDrag.h"
#include "game/Decorations/DecoratorModeManager.h"
#include "game/Decorations/ShopBehaviour.h"
#include "game/Sound/UISoundManager.h"
#include "game/Tanks/TankManager.h"
#include "game/Tanks/TankView.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/SpriteButton.h"
#include "game/UI/UIFunctions.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;

namespace {

void SetActive(const Ref<Button>& b, bool on) {
    if (Button* button = b.Get()) button->gameObject()->SetActive(on);
}

void ShowMessage(const std::string& text) {
    if (UIFunctions* f = UIFunctions::Instance()) f->ShowMessage(text, true, 5);
}

void BlueScreen(bool on) {
    if (UIFunctions* f = UIFunctions::Instance()) f->ToggleBlueScreen(on);
}

DecoratorModeManager* Mode() { return DecoratorModeManager::Instance(); }

// Gives a pointer into the table, or null for an unknown key, so callers test the result before
// reading a category or price.
const Config::DecorationAttributes* Row(const std::string& key) {
    const auto& table = Config::DecorationAttributesDict();
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

Text* PriceText(Button* button) {
    return button ? button->gameObject()->GetComponentInChildren<Text>(true) : nullptr;
}

}  // namespace


// ---- starting a placement -------------------------------------------------------------------

void ShopBehaviour::StartPlacingItem(const PageItem& pageItem, float opacity) {
    // The steps below read the first sprite without checking it again, so an entry without one is
    // turned away before any state changes.
    if (pageItem.Sprites.empty() || !pageItem.Sprites.front()) {
        Log::Error("A shop entry without a picture cannot be placed");
        return;
    }
    FlipUI(false);
    if (DecoratorModeManager* mode = Mode()) mode->HideButtons(true);
    currentSkinIndex = 0;
    itemPositionToPlace = Vector3(0, 0, 0);
    // Only one decoration floats at a time; one left from an earlier placement goes before the new
    // one is made.
    if (GameObject* old = floatingItem.Get()) Destroy(old);
    floatingItem = nullptr;
    CloseShop(true);
    SetActive(sellButton, isMoving);
    SetActive(skinButton, true);
    // A new decoration starts in the middle layer. When moving, MoveDecoration sets the layer
    // after this method returns.
    if (!isMoving) sortOrder = 0;
    SetupFloatingItem(pageItem, opacity);
    // Must come after SetupFloatingItem, because it spares the collider of whatever floatingItem
    // refers to at that moment.
    DisableOtherDecorationColliders();
    ToggleShadowSlider(pageItem, opacity);
    const std::string firstName = pageItem.Sprites.front()->name();
    // A move keeps the skin and offers tick and sell; a purchase offers buy and, with two or more
    // skins to choose from, the skin button.
    if (isMoving) {
        SetActive(skinButton, false);
        SetActive(tickButton, true);
        SetActive(sellButton, true);
        SetActive(buyButton, false);
        // The currency icon set here stays, while the amount is written again by MoveDecoration
        // once the decoration's own skin has been selected.
        UpdatePriceText(firstName, true);
        if (DecoratorModeManager* mode = Mode()) mode->HideButtons(true);
    } else {
        SetActive(tickButton, false);
        SetActive(sellButton, false);
        SetActive(buyButton, true);
        // The skins must be listed before the price is shown, since GetDecPrice reads the price of
        // the selected skin.
        SetupSkins(pageItem);
        UpdatePriceText(firstName, false);
        if (skins.size() < 2) SetActive(skinButton, false);
    }
    BlueScreen(false);
    if (GameObject* indicator = layerIndicatorTransform.Get()) indicator->SetActive(true);
    UpdateLayerIndicator();
    UpdateSortOrderButtons();
    ShowButtons();
    // The listeners hold a Ref and test it, so a press that arrives after the shop is gone does
    // nothing.
    Ref<ShopBehaviour> self(this);
    AddButtonListener(tickButton.Get(), [self] { if (self) self->ConfirmMove(); });
    AddButtonListener(buyButton.Get(), [self] { if (self) self->ConfirmPurchase(); });
    AddButtonListener(crossButton.Get(), [self] { if (self) self->StopPlacement(); });
    // The entry is captured by value: the parameter is a reference, and the button can be pressed
    // long after this call has returned.
    AddButtonListener(skinButton.Get(), [self, pageItem] { if (self) self->NextSkin(pageItem); });
    AddButtonListener(sortOrderUpButton.Get(), [self] { if (self) self->SortOrderUp(); });
    AddButtonListener(sortOrderDownButton.Get(), [self] { if (self) self->SortOrderDown(); });
    AddButtonListener(sellButton.Get(), [self] { if (self) self->SellDecoration(); });
}

// Null when there is no game manager or no group. Callers then go on without a parent or skip
// their work.
GameObject* ShopBehaviour::CurrentDecorations() {
    GameManager* gm = GameManager::Existing();
    return gm ? gm->decorationsGroup.Get() : nullptr;
}

void ShopBehaviour::SetupFloatingItem(const PageItem& pageItem, float opacity) {
    GameObject* go = GameObject::Create("FloatingItem");
    if (GameObject* parent = CurrentDecorations()) go->transform()->SetParent(parent->transform(), true);
    // The random depth is more than a preview: ConfirmPurchase takes z from the floating object,
    // so it becomes the bought decoration's depth. A move overwrites it with the old position.
    go->transform()->SetPosition(Vector3(0, 0, Random::Range(0.5f, 1.0f)));
    // Gives the drag component its way back to this shop, whose PutDownAt records where the
    // decoration was dropped.
    go->AddComponent<DecoratorItemDrag>()->shop = this;
    const SpritePtr& first = pageItem.Sprites.front();
    go->AddComponent<BoxCollider2D>()->size = first->worldSize();
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(first);
    r->SetSortingLayerName("Decorations");
    r->SetSortingOrder(sortOrder);
    r->SetColor(Color(1, 1, 1, opacity));
    // Both references are set before SetupCorners, which reads the object and its renderer through
    // them.
    floatingItem = go;
    floatingItemSR = r;
    SetupCorners();
}

void ShopBehaviour::SetupCorners() {
    GameObject* floating = floatingItem.Get();
    if (!floating) return;
    auto corner = SpriteAssets::Load("Art/UI/ShopAndDecs/Corner");
    for (size_t i = 0; i < corners.size(); ++i) {
        GameObject* c = GameObject::Create("Corner", floating->transform());
        auto* r = c->AddComponent<SpriteRenderer>();
        r->SetSprite(corner);
        r->SetSortingLayerName("Decorations");
        // One above the highest layer, so the marks are drawn over the decoration even when it is
        // at layer 2.
        r->SetSortingOrder(maxLayer + 1);
        corners[i] = c;
    }
    PositionCorners();
}

// Does nothing until there is a floating object with a picture, since the places follow from the
// picture's size.
void ShopBehaviour::PositionCorners() {
    SpriteRenderer* r = floatingItemSR.Get();
    GameObject* floating = floatingItem.Get();
    if (!r || !floating || !r->sprite()) return;
    // The marks sit at the picture's corners, in the floating decoration's own space.
    const Vector2 half = r->sprite()->worldSize() * 0.5f;
    // Places and turns share one index: top left, top right, bottom left, bottom right. One corner
    // picture, turned, serves all four.
    const Vector3 places[4] = {{-half.x, half.y, 1}, {half.x, half.y, 1}, {-half.x, -half.y, 1}, {half.x, -half.y, 1}};
    const float turns[4] = {0, -90, 90, 180};
    const Bounds b = r->sprite()->bounds();
    for (size_t i = 0; i < corners.size(); ++i)
        if (GameObject* c = corners[i].Get()) {
            // The bounds' centre is added for pictures whose origin is not in their middle. A 4 by
            // 2 picture centred at (0, 1) has its top left mark at (-2, 1) + (0, 1) = (-2, 2).
            c->transform()->SetLocalPosition(places[i] + Vector3(b.center.x, b.center.y, 0));
            c->transform()->SetLocalEulerAngles({0, 0, turns[i]});
        }
}

void ShopBehaviour::ToggleShadowSlider(const PageItem& pageItem, float opacity) {
    const bool shadow = IsShadowDecoration(Utility::ProcessPascalCase(pageItem.Sprites.front()->name(), false));
    if (GameObject* box = sliderBox.Get()) box->SetActive(shadow);
    if (shadow) {
        // The slider is set without raising its change event, so currentOpacity has to be stored
        // by hand on the next line.
        if (Slider* s = shadowSlider.Get()) s->SetValueWithoutNotify(opacity);
        currentOpacity = opacity;
    } else {
        // Puts back full opacity, so that a value left from an earlier shadow does not carry over
        // to an ordinary decoration.
        currentOpacity = 1;
    }
}

// Changes the preview at once and keeps the value, which ConfirmPurchase and ConfirmMove read when
// the decoration is a shadow.
void ShopBehaviour::OnShadowSliderChanged(float value) {
    currentOpacity = value;
    if (SpriteRenderer* r = floatingItemSR.Get()) {
        Color c = r->color();
        c.a = value;
        r->SetColor(c);
    }
}

// Expects the row's key without the skin. An unknown key counts as not a shadow.
bool ShopBehaviour::IsShadowDecoration(const std::string& decorationType) {
    const auto* row = Row(decorationType);
    return row && row->Category == "Shadows";
}

// ---- skins and prices -----------------------------------------------------------------------

void ShopBehaviour::SetupSkins(const PageItem& pageItem) {
    const std::string firstName = pageItem.Sprites.front()->name();
    // In this file ProcessPascalCase with false supplies the table's key and with true the skin,
    // and the two joined make the full name.
    decTypeBeingPlaced = Utility::ProcessPascalCase(firstName, false);
    skins.clear();
    const auto* row = Row(decTypeBeingPlaced);
    Player* player = Player::Instance();
    if (row) {
        // Lists the skins in the row's order, keeping those whose full name the player has
        // unlocked; currentSkinIndex counts within this shorter list, not within the row.
        for (const auto& [skin, price] : row->SkinPrices) {
            const std::string full = decTypeBeingPlaced + skin;
            if (player && std::find(player->shopDecorationsUnlocked.begin(), player->shopDecorationsUnlocked.end(), full) !=
                              player->shopDecorationsUnlocked.end())
                skins.push_back(skin);
        }
        // With nothing unlocked, or no player, the skin of the entry's own picture stands in. The
        // list is therefore not empty when SetSkin runs.
        if (skins.empty()) skins.push_back(Utility::ProcessPascalCase(firstName, true));
    } else {
        Log::Warning("No decoration attributes found for " + decTypeBeingPlaced);
        skins.push_back(Utility::ProcessPascalCase(firstName, true));
    }
    if (skins.size() == 1) SetActive(skinButton, false);
    SetSkin(pageItem);
}

// Shows the skin at currentSkinIndex on the floating decoration and writes its price. The callers
// choose the index first.
void ShopBehaviour::SetSkin(const PageItem& pageItem) {
    if (skins.empty() || currentSkinIndex < 0 || currentSkinIndex >= static_cast<int>(skins.size())) {
        Log::Error("Invalid skin configuration for " + decTypeBeingPlaced);
        return;
    }
    decTypeBeingPlaced = Utility::ProcessPascalCase(pageItem.Sprites.front()->name(), false);
    const std::string path = "Art/Decorations/" + decTypeBeingPlaced + skins[static_cast<size_t>(currentSkinIndex)];
    const auto sprites = SpriteAssets::LoadAll(path);
    // Without art for the skin, the picture and price already on show are left alone.
    if (sprites.empty()) {
        Log::Error("Failed to load sprites at path: " + path);
        return;
    }
    if (SpriteRenderer* r = floatingItemSR.Get()) r->SetSprite(sprites.front());
    UpdatePrice(decTypeBeingPlaced, skins[static_cast<size_t>(currentSkinIndex)]);
}

void ShopBehaviour::NextSkin(const PageItem& pageItem) {
    if (skins.size() < 2) return;
    // Wraps round at the end: with three skins the index goes 0, 1, 2 and back to 0.
    currentSkinIndex = (currentSkinIndex + 1) % static_cast<int>(skins.size());
    SetSkin(pageItem);
    UISoundManager::Play("click1");
}

// The selected skin comes first; the skin within the given name is a fallback for when no valid
// selection exists.
std::string ShopBehaviour::GetSkinName(const std::string& decName) const {
    if (!skins.empty() && currentSkinIndex >= 0 && currentSkinIndex < static_cast<int>(skins.size()))
        return skins[static_cast<size_t>(currentSkinIndex)];
    return Utility::ProcessPascalCase(decName, true);
}

// Takes the row's key and returns the price of the currently selected skin. The skins and
// currentSkinIndex must therefore already belong to that decoration when this is called.
int ShopBehaviour::GetDecPrice(const std::string& decorationName) const {
    const std::string skin = !skins.empty() && currentSkinIndex >= 0 && currentSkinIndex < static_cast<int>(skins.size())
                                 ? skins[static_cast<size_t>(currentSkinIndex)]
                                 : decorationName;
    if (const auto* row = Row(decorationName)) {
        auto it = row->SkinPrices.find(skin);
        if (it != row->SkinPrices.end()) return it->second;
    }
    Log::Info("Can't find decoration price for " + decorationName + ", defaulting to 0");
    return 0;
}

// Also expects the row's key rather than a full name. A name without a row is treated as sold for
// coins.
bool ShopBehaviour::ShouldUsePearls(const std::string& decorationName) {
    const auto* row = Row(decorationName);
    if (!row) {
        Log::Error("No decoration attributes found for " + decorationName);
        return false;
    }
    return row->Category == "DecsPearls";
}

int ShopBehaviour::Refund(int price) {
    // A price of 400 gives 300. With the default rounding mode halves go to the even number: 50
    // gives 37.5 and so 38, while 30 gives 22.5 and so 22.
    return static_cast<int>(std::nearbyint(static_cast<float>(price) * 0.75f));
}

// Writes the price alone, for a change of skin; the currency icon comes from UpdatePriceText. If
// the row or the skin is unknown, the old text stays.
void ShopBehaviour::UpdatePrice(const std::string& decorationName, const std::string& skin) {
    const auto* row = Row(decorationName);
    if (!row) {
        Log::Error("No decoration attributes found for " + decorationName);
        return;
    }
    auto it = row->SkinPrices.find(skin);
    if (it == row->SkinPrices.end()) {
        Log::Error("No price found for skin " + skin + " in decoration " + decorationName);
        return;
    }
    // While moving, the figure is what selling would bring, so it is reduced here and goes to the
    // sell button. Otherwise the full price goes to the buy button.
    const int price = isMoving ? Refund(it->second) : it->second;
    Button* button = isMoving ? sellButton.Get() : buyButton.Get();
    if (!button) {
        Log::Info(std::string("Price text object ") + (isMoving ? "SellBtn" : "BuyBtn") + " not found");
        return;
    }
    if (Text* t = PriceText(button)) t->SetText(Utility::FormatPriceNumber(price));
    else Log::Error(std::string("Price text component not found in ") + (isMoving ? "SellBtn" : "BuyBtn"));
}

void ShopBehaviour::UpdatePriceText(const std::string& fullDecName, bool isSelling) {
    // The rows are stored under the name without its skin, so the full name is cut down before the
    // price and the currency are looked up.
    const std::string key = Utility::ProcessPascalCase(fullDecName, false);
    int price = GetDecPrice(key);
    if (isSelling) price = Refund(price);
    Button* button = isSelling ? sellButton.Get() : buyButton.Get();
    Text* text = PriceText(button);
    Image* iconImage = (isSelling ? sellCurrencyIcon : buyCurrencyIcon).Get();
    // Text and icon are changed together or not at all, so an amount is not left beside another
    // currency's icon.
    if (!text || !iconImage) {
        Log::Error(std::string("Price text or currency icon component not found in ") + (isSelling ? "sell" : "buy") + " button");
        return;
    }
    iconImage->SetSprite(ShouldUsePearls(key) ? pearlSprite : coinSprite);
    text->SetText(FormatPrice(price));
}

std::string ShopBehaviour::FormatPrice(int price) {
    // Amounts below a thousand are written in full, so 999 stays "999".
    if (price < 1000) return std::to_string(price);
    // One optional decimal, halves to even on the float as it is written.
    const float k = static_cast<float>(price) / 1000.0f;
    // Counts in tenths of a thousand: 1250 gives 12.5, which goes to the even 12 and reads "1.2k".
    const double tenths = std::nearbyint(static_cast<double>(k) * 10.0);
    // A zero decimal is dropped: 1999 rounds to 20 tenths and reads "2k", not "2.0k".
    const long long whole = static_cast<long long>(tenths) / 10, frac = static_cast<long long>(tenths) % 10;
    return std::to_string(whole) + (frac ? "." + std::to_string(frac) : std::string()) + "k";
}

// ---- layers and the controls' side ----------------------------------------------------------

void ShopBehaviour::SortOrderUp() {
    SpriteRenderer* r = floatingItemSR.Get();
    // Starts from the layer the renderer really has, with the field as a fallback, and stops at
    // the top: from 2 it stays 2.
    const int layer = std::min((r ? r->sortingOrder() : sortOrder) + 1, maxLayer);
    // Field and renderer are kept equal. The field is what the purchase or move passes on, the
    // renderer what the player sees.
    sortOrder = layer;
    if (r) r->SetSortingOrder(layer);
    UpdateSortOrderButtons();
    UpdateLayerIndicator();
    UISoundManager::Play("click1");
}

void ShopBehaviour::SortOrderDown() {
    SpriteRenderer* r = floatingItemSR.Get();
    // The mirror of SortOrderUp, stopping at -2.
    const int layer = std::max((r ? r->sortingOrder() : sortOrder) - 1, minLayer);
    sortOrder = layer;
    if (r) r->SetSortingOrder(layer);
    UpdateSortOrderButtons();
    UpdateLayerIndicator();
    UISoundManager::Play("click1");
}

// Reads the sortOrder field, so it has to run after each change of layer. At 2 the up button is
// switched off, at -2 the down button.
void ShopBehaviour::UpdateSortOrderButtons() {
    if (Button* up = sortOrderUpButton.Get()) up->SetInteractable(sortOrder < maxLayer);
    if (Button* down = sortOrderDownButton.Get()) down->SetInteractable(sortOrder > minLayer);
}

void ShopBehaviour::UpdateLayerIndicator() {
    for (size_t i = 0; i < layers.size(); ++i)
        if (Image* image = layers[i].Get()) {
            Color c = image->color();
            // Adding 2 maps layers -2 to 2 onto marks 0 to 4, so layer -1 lights mark 1 and the
            // other marks are dimmed.
            c.a = static_cast<int>(i) == sortOrder + 2 ? 1.0f : 0.3f;
            image->SetColor(c);
        }
}

void ShopBehaviour::FlipUI(bool isOnRightSide) {
    // The flag is the decoration's side, so true sends the controls to the left edge (anchor 0, 10
    // units inwards) and false to the right edge.
    const float ax = isOnRightSide ? 0.0f : 1.0f;
    const float x = isOnRightSide ? 10.0f : -10.0f;
    struct Place {
        Button* button;
        float y, ay;
    };
    // A y anchor of 1 measures down from the top, 0 up from the bottom. Tick and buy share one
    // place, as do skin and sell; StartPlacingItem shows just one of each pair.
    const Place places[] = {{tickButton.Get(), -10, 1},        {crossButton.Get(), -30, 1}, {sortOrderUpButton.Get(), -50, 1},
                            {sortOrderDownButton.Get(), -58, 1}, {skinButton.Get(), 7, 0},    {sellButton.Get(), 7, 0},
                            {buyButton.Get(), -10, 1}};
    for (const Place& p : places) MoveBtn(p.button, {x, p.y}, {ax, p.ay});
    // The player's bar gets the same flag but goes to the decoration's side, which leaves the
    // opposite edge to the controls.
    FlipPlayerBar(playerBar.Get(), isOnRightSide);
}

void ShopBehaviour::MoveBtn(Button* btn, Vector2 pos, Vector2 anchorPosition) {
    if (!btn) return;
    auto* rt = btn->gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    rt->SetAnchors(anchorPosition, anchorPosition);
    // With the pivot on the anchor, the offset runs from the screen's edge to the button's own
    // edge, whatever the button's size.
    rt->SetPivot(anchorPosition);
    rt->SetAnchoredPosition(pos);
    Vector3 local = btn->gameObject()->transform()->localPosition();
    local.z = 1;
    btn->gameObject()->transform()->SetLocalPosition(local);
    // Set a second time because writing the local position for z also writes x and y; this way pos
    // has the last word on them.
    rt->SetAnchoredPosition(pos);
}

void ShopBehaviour::FlipPlayerBar(GameObject* bar, bool isOnRightSide) {
    // Without a bar passed in, the first child of the PlayerBar object is used.
    if (!bar)
        if (PlayerBar* pb = PlayerBar::Instance())
            if (!pb->gameObject()->transform()->children().empty()) bar = pb->gameObject()->transform()->children().front()->gameObject();
    if (!bar) {
        Log::Warning("PlayerBar not found!");
        return;
    }
    // The visible bar sits in a carrier rect in the screen's corner: the carrier is what moves to
    // the other corner (the bar inside it would only shift by its own width).
    Vector2 margin(1, -1);
    if (Transform* parent = bar->transform()->parent())
        if (parent->gameObject()->GetComponent<PlayerBar>()) {
            bar = parent->gameObject();
            margin = Vector2(4, -4);
        }
    auto* rt = bar->GetComponent<RectTransform>();
    if (!rt) return;
    const Vector2 corner = isOnRightSide ? Vector2(1, 1) : Vector2(0, 1);
    rt->SetAnchors(corner, corner);
    rt->SetPivot(corner);
    // The margin points inwards from either corner: for the carrier that is (4, -4) on the left
    // and (-4, -4) on the right.
    rt->SetAnchoredPosition(isOnRightSide ? Vector2(-margin.x, margin.y) : margin);
}

void ShopBehaviour::ShowButtons() {
    if (GameObject* go = decPlacementGO.Get()) go->SetActive(true);
}

// Leaves the floating decoration as the one with an enabled box collider in the group, so that
// placed decorations do not take part in presses and drags meanwhile.
void ShopBehaviour::DisableOtherDecorationColliders() {
    GameObject* decs = CurrentDecorations();
    if (!decs) return;
    for (BoxCollider2D* box : decs->GetComponentsInChildren<BoxCollider2D>(true))
        if (box->gameObject() != floatingItem.Get()) box->SetEnabled(false);
}

void ShopBehaviour::RestoreDecorationColliders() {
    GameObject* decs = CurrentDecorations();
    if (!decs) return;
    // Switches on every box collider in the group without remembering its earlier state, so a
    // collider disabled for another reason is enabled as well.
    for (BoxCollider2D* box : decs->GetComponentsInChildren<BoxCollider2D>(true)) box->SetEnabled(true);
}

// ---- buying, moving, cancelling, selling ----------------------------------------------------

ShopBehaviour::Built ShopBehaviour::BuildPlaced(const std::string& fullName, Vector3 pos, bool moving, int order,
                                                float opacity) {
    // The layer and opacity fields are lent to the build and given back afterwards. A pearl
    // purchase can be answered while another decoration is floating, and that one's settings must
    // survive.
    const int keptOrder = sortOrder;
    const float keptOpacity = currentOpacity;
    // A purchase answered while another decoration is held for moving must not take that one's
    // place: only a move replaces the object being moved.
    const Ref<GameObject> held = objectBeingMoved;
    if (!moving) objectBeingMoved = nullptr;
    sortOrder = order;
    currentOpacity = opacity;
    Built built;
    try {
        GameObject* go = PlaceDecoration(fullName, pos, false, moving, "", 0, opacity);
        built.go = go;
        // The uid stays empty when the object carries no DecInfo; callers judge success by go.
        if (auto* info = go->GetComponent<DecInfo>()) built.uid = info->GetUID();
    } catch (const std::exception& e) {
        // The exception ends here so that the restoring lines below still run; the caller sees the
        // failure as a null go.
        Log::Error(e.what());
    }
    sortOrder = keptOrder;
    currentOpacity = keptOpacity;
    if (!moving) objectBeingMoved = held;
    return built;
}

// The limit, balance and picture are checked before anything changes. Coins are then settled
// within this call, while pearls go through the callbacks below, which can run after the placement
// has closed.
void ShopBehaviour::ConfirmPurchase() {
    Player* player = Player::Instance();
    TankManager* tanks = TankManager::Existing();
    if (!player || !floatingItem) return;
    // Pearl purchases still waiting for their answer are not in the tank yet. Without counting
    // them, several bought in quick succession could pass the limit together.
    const int count = (tanks ? tanks->GetTankDecCount(false) : 0) + pendingPearlPlacements_;
    if (count > Config::TANK_DECORATION_LIMIT) {
        ShowMessage("You have reached the maximum number\nof decorations for this tank.");
        return;
    }
    const std::string skin = GetSkinName(decTypeBeingPlaced);
    const std::string fullName = decTypeBeingPlaced + skin;
    const bool pearls = ShouldUsePearls(Utility::ProcessPascalCase(fullName, false));
    const int price = GetDecPrice(decTypeBeingPlaced);
    // Pearls already promised to other requests are not available: with 100 pearls and 60 in
    // flight, a decoration for 50 is refused.
    const int balance = pearls ? player->Pearls - player->PearlsInFlight() : player->Coins;
    if (balance < price) {
        Log::Info(std::string("Not enough ") + (pearls ? "pearls" : "coins") + " to buy this");
        if (PlayerBar* bar = PlayerBar::Instance()) pearls ? bar->ShakePearlsText() : bar->ShakeCoinsText();
        return;
    }
    // Nothing is paid for a decoration whose picture is missing.
    const auto sprites = SpriteAssets::LoadAll("Art/Decorations/" + fullName);
    if (sprites.empty() || !sprites.front()) {
        Log::Error("Failed to load sprites at path: Art/Decorations/" + fullName);
        return;
    }
    const std::string name = Utility::RemoveNumbers(sprites.front()->name());
    const Vector3 floatPos = floatingItem->transform()->position();
    // Across and up come from where the decoration was last put down, the depth from the floating
    // object.
    const Vector3 pos(itemPositionToPlace.x, itemPositionToPlace.y, floatPos.z);
    // Layer and opacity are copied now, since the fields may belong to another placement by the
    // time the pearls are answered.
    const int order = sortOrder;
    // Opacity is a setting for shadows; other decorations are made fully opaque whatever the field
    // holds.
    const float opacity = IsShadow(name) ? currentOpacity : 1.0f;
    if (GameObject* indicator = layerIndicatorTransform.Get()) indicator->SetActive(false);

    if (!pearls) {
        // On a failed build this returns before SpendMoney, so the coins stay with the player.
        if (!BuildPlaced(name, pos, false, order, opacity).go) return;
        player->SpendMoney(price);
        UISoundManager::Play("PlaceDec");
        player->IncrementAchievementProgress("PLACE_DECORATION", 1);
    } else {
        const bool shadow = IsShadow(name);
        // Counted before the request goes out, so that whichever way it ends there is one to take
        // back. Shadows are left out here and in settle alike.
        if (!shadow) ++pendingPearlPlacements_;
        // Remembers which tank was on show at the purchase; the player may have switched by the
        // time of the answer.
        const int tank = tanks ? tanks->currentTankNumber : 0;
        Ref<ShopBehaviour> self(this);
        Ref<Player> who(player);
        // Takes the pending count back. It is shared by the accepted, the refused and the not
        // started case, and it checks that the shop still exists.
        auto settle = [self, shadow] {
            if (ShopBehaviour* s = self.Get(); s && !shadow) --s->pendingPearlPlacements_;
        };
        auto accepted = [self, who, name, pos, order, opacity, tank, settle] {
            // Runs before the early returns below, so the pending count is released even if the
            // player is gone.
            settle();
            Player* p = who.Get();
            if (!p) return;
            ShopBehaviour* s = self.Get();
            TankManager* t = TankManager::Existing();
            // The object is built only if the same tank is on show and it is the player's own, as
            // a friend's tank may be on screen under the same number.
            if (s && t && t->currentTankNumber == tank && !t->IsVisitingFriend()) {
                if (!s->BuildPlaced(name, pos, false, order, opacity).go) return;
            } else {
                // The tank it was bought for is not on show any more: it is recorded all the same.
                p->AddDecoration(Player::NewUid(), name, tank, pos, order, opacity);
            }
            UISoundManager::Play("PlaceDec");
            p->IncrementAchievementProgress("PLACE_DECORATION", 1);
            // Pearls are the backend's: the decoration they bought is kept at once.
            p->SavePlayerAsync();
        };
        auto refused = [settle] {
            settle();
            ShowMessage(kPearlPurchaseRefusedMessage);
        };
        // Named, so that the backend records the purchase its sale will be refunded against.
        if (!player->SpendPearls(price, accepted, refused, name)) {
            // When SpendPearls returns false, the count is given back here. CleanUp is not
            // reached, so the decoration keeps floating and the player can cancel.
            settle();
            if (PlayerBar* bar = PlayerBar::Instance()) bar->ShakePearlsText();
            return;
        }
    }
    if (DecoratorModeManager* mode = Mode()) mode->ShowButtons();
    // For pearls this can run before the answer: the floating decoration goes now, and the real
    // one appears on acceptance.
    CleanUp();
}

// Builds the decoration anew at its new place instead of shifting the hidden original, which stays
// available until the build has succeeded.
void ShopBehaviour::ConfirmMove() {
    GameObject* floating = floatingItem.Get();
    if (!floating || !isMoving) return;
    UISoundManager::Play("PlaceDec");
    if (GameObject* indicator = layerIndicatorTransform.Get()) indicator->SetActive(false);
    const std::string path = "Art/Decorations/" + decTypeBeingPlaced + GetSkinName(decTypeBeingPlaced);
    const auto sprites = SpriteAssets::LoadAll(path);
    if (sprites.empty() || !sprites.front()) {
        // The decoration stays where it was.
        Log::Error("Failed to load sprites at path: " + path);
        // With isMoving still set, StopPlacement takes its moving branch and shows the original
        // again.
        StopPlacement();
        return;
    }
    const Vector3 pos(itemPositionToPlace.x, itemPositionToPlace.y, floating->transform()->position().z);
    const std::string name = Utility::RemoveNumbers(sprites.front()->name());
    // Passing true for moving leaves objectBeingMoved in place during the build, so the new object
    // replaces the old one instead of being added beside it.
    if (!BuildPlaced(name, pos, true, sortOrder, IsShadow(name) ? currentOpacity : 1.0f).go) {
        StopPlacement();
        return;
    }
    // Cleared without showing the object again, because the rebuilt decoration has taken its
    // place.
    objectBeingMoved = nullptr;
    if (DecoratorModeManager* mode = Mode()) mode->ShowButtons();
    isMoving = false;
    CleanUp();
}

// Cancelling a move brings the hidden original back and returns to decorator mode; cancelling a
// purchase returns to the shop.
void ShopBehaviour::StopPlacement() {
    if (isMoving) {
        if (GameObject* moved = objectBeingMoved.Get()) {
            moved->SetActive(true);
            if (auto* behaviour = moved->GetComponent<DecorationBehaviour>()) behaviour->RestoreSortOrder();
        }
        objectBeingMoved = nullptr;
        isMoving = false;
        BlueScreen(false);
        if (DecoratorModeManager* mode = Mode()) mode->ShowButtons();
        UISoundManager::Play("click1");
        CleanUp();
    } else {
        BlueScreen(false);
        // Must precede OpenShop, so that IsPlacing is already false when the shop comes up.
        CleanUp();
        OpenShop();
    }
}

void ShopBehaviour::SellDecoration() {
    // Selling works on a decoration that has been picked up, so without a move under way there is
    // nothing to sell.
    if (!isMoving) return;
    if (Button* sell = sellButton.Get())
        if (auto* sb = sell->gameObject()->GetComponent<SpriteButton>()) sb->ResetButton();
    Player* player = Player::Instance();
    GameObject* moved = objectBeingMoved.Get();
    std::string uid;
    if (moved)
        if (auto* info = moved->GetComponent<DecInfo>()) uid = info->GetUID();
    // Worked out before CleanUp, which sets the skin index back to 0 and so could change the price
    // that GetDecPrice finds.
    const int refund = Refund(GetDecPrice(decTypeBeingPlaced));
    const bool pearls = ShouldUsePearls(decTypeBeingPlaced);
    if (player && !uid.empty()) {
        // The refund hangs on the saved record. With no record under the uid nothing is paid,
        // although the object is still removed below.
        auto it = player->PlacedDecs.find(uid);
        if (it != player->PlacedDecs.end()) {
            if (pearls) {
                // The record goes only once a stored save has seen it; see PearlSale.
                PearlSale(uid, it->second, refund);
            } else {
                // Coins need no outside check, so record and refund are settled together on the
                // spot.
                player->PlacedDecs.erase(uid);
                player->AddMoney(refund);
            }
        }
    }
    // The object disappears at once for both currencies. A pearl decoration's record may outlast
    // it until the sale sequence removes it, and RestoreSold rebuilds the object if the sale
    // fails.
    if (moved) Destroy(moved);
    objectBeingMoved = nullptr;
    if (DecoratorModeManager* mode = Mode()) mode->ShowButtons();
    UISoundManager::Play("click1");
    isMoving = false;
    BlueScreen(false);
    CleanUp();
}

// Uid and record travel by value, because the map entry they come from is erased while the
// sequence is still running.
void ShopBehaviour::PearlSale(std::string uid, Config::PlacedDecData record, int refund) {
    // Run by the player state, which outlives the scene, so a sale under way is not cut short.
    if (Player* player = Player::Instance()) player->StartCoroutine(PearlSaleSequence(std::move(uid), std::move(record), refund));
}

Coroutine ShopBehaviour::PearlSaleSequence(std::string uid, Config::PlacedDecData record, int refund) {
    // 1. The backend sees the decoration placed (what it checks a sale against).
    Player* player = Player::Instance();
    if (!player) co_return;
    bool stored = co_await SaveSystem::SaveCloudPlayerAsync(*player);
    // 2. It goes from the state, and a stored save shows it gone (locally too, so a restart does not
    //    bring back a decoration that was paid for).
    if (stored) {
        // The player is looked up again after each wait, since the earlier pointer may no longer
        // be valid once the coroutine resumes.
        player = Player::Instance();
        if (!player) co_return;
        player->PlacedDecs.erase(uid);
        co_await SaveSystem::SaveLocalPlayerAsync(*player);
        player = Player::Instance();
        if (!player) co_return;
        // Reuses the same flag, so a failure of the first or the second cloud save ends in the one
        // branch below.
        stored = co_await SaveSystem::SaveCloudPlayerAsync(*player);
    }
    if (!stored) {
        Log::Error("A pearl decoration's sale needs the saved record; the decoration stays");
        // Covers both states: after a failed first save the record is still there and just the
        // object is missing; after a failed second save both are.
        RestoreSold(uid, record);
        co_return;
    }
    // 3. The refund, checked by the server; a refusal puts the decoration back.
    player = Player::Instance();
    if (!player) co_return;
    // The refusal handler holds its own copies, as it may run after this coroutine has finished.
    player->AddPearls(refund, {"DecorationSale", uid}, [uid, record] { RestoreSold(uid, record); });
}

void ShopBehaviour::RestoreSold(const std::string& uid, const Config::PlacedDecData& record) {
    Player* player = Player::Instance();
    if (!player) return;
    // Works whether the record was already erased or is still present, and does not create a
    // second one.
    player->PlacedDecs.insert_or_assign(uid, record);
    if (TankManager* tanks = TankManager::Existing())
        if (tanks->ShownTankNumber() == record.TankNumber && !tanks->IsVisitingFriend()) {
            bool shown = false;
            if (GameObject* decs = CurrentDecorations())
                for (DecInfo* info : decs->GetComponentsInChildren<DecInfo>(true))
                    if (info->GetUID() == uid && !info->gameObject()->IsPendingDestroy()) shown = true;
            if (!shown) tanks->PlaceDec(uid, record);
        }
    // The last save may have stored the tank without the decoration, so the restored record is
    // saved again.
    player->SavePlayerAsync();
    ShowMessage(kSaleFailedMessage);
}

// The common end of buying, moving, selling and cancelling. It does not touch isMoving,
// objectBeingMoved or the blue screen; callers settle those themselves.
void ShopBehaviour::CleanUp() {
    RestoreDecorationColliders();
    currentSkinIndex = 0;
    if (GameObject* floating = floatingItem.Get()) Destroy(floating);
    // Cleared by hand so that IsPlacing turns false at once, without waiting for the object to be
    // destroyed.
    floatingItem = nullptr;
    floatingItemSR = nullptr;
    if (GameObject* go = decPlacementGO.Get()) go->SetActive(false);
    if (GameObject* indicator = layerIndicatorTransform.Get()) indicator->SetActive(false);
    SetActive(skinButton, false);
    // Puts the bar back in the left corner, its place when no decoration is floating.
    FlipPlayerBar(playerBar.Get(), false);
}

void ShopBehaviour::MoveDecoration(Transform& decoration, int SortOrder) {
    GameObject* go = decoration.gameObject();
    auto* renderer = go->GetComponent<SpriteRenderer>();
    const SpritePtr sprite = renderer ? renderer->sprite() : nullptr;
    // Set before StartPlacingItem, which chooses tick and sell over buy by it, and before the
    // price is written, which then shows the refund.
    isMoving = true;
    OpenShop();
    UISoundManager::Play("click1");
    auto pageItem = sprite ? FindPageItemBySprite(sprite) : std::nullopt;
    if (!pageItem) {
        // No shop entry (no longer unlocked, or no picture to find it by): the decoration stays
        // put and the screen goes back to decorator mode.
        if (!sprite) Log::Warning("Could not find PageItem for decoration: " + go->name());
        isMoving = false;
        // The original has not been hidden yet at this point, so closing the shop and clearing the
        // flag is all there is to undo.
        CloseShop(false);
        return;
    }
    if (IsShadowDecoration(Utility::RemoveLastPascalCasePart(go->name()))) {
        // A shadow's present opacity is read from its renderer, so the slider and the floating
        // copy start from what the player sees.
        currentOpacity = renderer ? renderer->color().a : 1;
        if (Slider* s = shadowSlider.Get()) s->SetValueWithoutNotify(currentOpacity);
    } else {
        currentOpacity = 1;
    }
    if (DecoratorModeManager* mode = Mode()) mode->HideButtons(true);
    // The entry found may picture another skin of the same decoration, so the skin it really has
    // is noted here for the search below.
    const std::string keptSkin = Utility::ProcessPascalCase(sprite->name(), true);
    const Vector3 oldPos = decoration.position();
    Log::Info("Moving decoration from depth " + std::to_string(oldPos.z));
    StartPlacingItem(*pageItem, currentOpacity);
    // StartPlacingItem lists the skins for purchases only, so a move does it here.
    SetupSkins(*pageItem);
    // Hidden rather than destroyed, because cancelling has to bring back this very object.
    objectBeingMoved = go;
    go->SetActive(false);
    sortOrder = SortOrder;
    // The floating object was made with the layer of an earlier placement, so the renderer and the
    // marks are brought in line with the decoration's own.
    if (SpriteRenderer* r = floatingItemSR.Get()) r->SetSortingOrder(SortOrder);
    UpdateLayerIndicator();
    GameObject* floating = floatingItem.Get();
    if (!floating) {
        Log::Error("Failed to create floating item during decoration move");
        StopPlacement();
        return;
    }
    floating->transform()->SetPosition(oldPos);
    // StartPlacingItem reset this to the origin. With the old position in it, confirming without a
    // drag puts the decoration back where it was.
    itemPositionToPlace = oldPos;
    currentSkinIndex = 0;
    if (skins.empty()) {
        Log::Error("Skins array is null or empty when moving decoration");
    } else {
        // With skins "Blue" and "Red" and a red decoration the index becomes 1. A skin that is not
        // in the list leaves it at 0.
        auto it = std::find(skins.begin(), skins.end(), keptSkin);
        if (it != skins.end()) currentSkinIndex = static_cast<int>(it - skins.begin());
    }
    // Shows the picture and the refund for the index just found, replacing the ones of the entry's
    // first skin.
    SetSkin(*pageItem);
    if (auto* drag = floating->GetComponent<DecoratorItemDrag>()) drag->StartDrag(oldPos.z);
    // Needed again here, since StartPlacingItem set the buttons before the decoration's layer was
    // known.
    UpdateSortOrderButtons();
}

// Goes through the tabs in their button order and returns the first unlocked decoration of the
// same kind. The skin is left out of the comparison, so any unlocked skin will do.
std::optional<ShopBehaviour::PageItem> ShopBehaviour::FindPageItemBySprite(const SpritePtr& sprite) const {
    if (!sprite) return std::nullopt;
    const std::string key = Utility::RemoveLastPascalCasePart(sprite->name());
    for (const Ref<Button>& tab : tabButtons) {
        if (!tab) continue;
        auto list = tabItems.find(tab->gameObject()->name());
        // A tab without a list of unlocked decorations is passed over.
        if (list == tabItems.end()) continue;
        for (const std::string& name : list->second) {
            // The whole name: a coin decoration's is part of its pearl kin's ("KelpSm", "KelpSmPearlsRed").
            if (Utility::RemoveLastPascalCasePart(name) != key) continue;
            auto sprites = SpriteAssets::LoadAll("Art/Decorations/" + Utility::RemoveNumbers(name));
            // The position is a placeholder, as a placement does not read it. A name without art
            // is skipped and the search goes on.
            if (!sprites.empty()) return PageItem({0, 0}, std::move(sprites));
        }
    }
    Log::Warning("Could not find PageItem for sprite: " + sprite->name());
    return std::nullopt;
}

void ShopBehaviour::CheckHedonismAchievement() {
    Player* player = Player::Instance();
    TankManager* tanks = TankManager::Existing();
    if (!player) return;
    const int tank = tanks ? tanks->currentTankNumber : 0;
    int heads = 0;
    // Counts the current tank alone, and by the start of the name, so different skins add up. Ten
    // in one tank are enough, while six in each of two tanks are not.
    for (const auto& [uid, dec] : player->PlacedDecs)
        if (dec.TankNumber == tank && dec.DecName.rfind("EasterHead", 0) == 0) ++heads;
    if (heads >= 10) player->CompleteComplexAchievement("HEADONISM");
}
