// The fish panel: the pane on the right (name and fish arrows on top; page 1 the picture, species
// facts and hearts, page 2 the actions; the page arrows below), the sell button and the price rows
// sliding in at the bottom left.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/UiBuilder.h"
#include "game/Fish/FishInfoHandler.h"
#include "game/Prefabs/Composites.h"
#include "game/Prefabs/Prefabs.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace Prefabs {

namespace {

// A heart gauge: an empty heart with the full one over it, filled from the left.
UiNode Heart(const UiNode& parent, const std::string& name, float x, Ref<Image>& bind, Ref<Button>& button) {
    // Two Refs are filled from one gauge: the button is the empty heart itself, while the image is
    // the full heart above it, whose fill shows the level.
    UiNode h = parent.Child(name).Pos(x, 0).Size(12, 12).Image("Art/UI/Icons/HeartEmpty").Button().Bind(button);
    h.Child("Fill").Fill().Image("Art/UI/Icons/HeartFull").Filled(Image::FillMethod::Horizontal).Bind(bind);
    return h;
}

// What counts as inside the panel: the pane, the sell button, the price rows, and the rects placed
// directly in the pane's named groups.
void CollectInside(GameObject* root, FishInfoHandler& h) {
    // These must match the node names given in BuildFishPanel. If a group is renamed there but not
    // here, its children silently drop out of the list.
    static const std::array<std::string, 5> groups = {"Buttons", "Top Panel", "Hearts", "Info Pane", "SellBtn"};
    // A std::function because the lambda has to call itself by name.
    std::function<void(Transform*)> walk = [&](Transform* t) {
        for (Transform* child : t->children()) {
            // The test is on the parent's name, so only direct children count: "HungerHeart" under
            // "Hearts" is taken, but its "Fill" is not.
            const std::string& parent = t->gameObject()->name();
            if (auto* r = child->gameObject()->GetComponent<RectTransform>())
                for (const std::string& g : groups)
                    if (parent == g) h.rectTransformList.emplace_back(r);
            // Goes down whether or not the child was taken; this is how "Hearts" is reached
            // through "Page1", which is not in the list.
            walk(child);
        }
    };
    walk(root->transform());
    // These three hang directly under "FishPanel", which is not one of the groups, so the walk
    // misses them and they are added by hand.
    h.rectTransformList.push_back(h.infoPaneRect);
    h.rectTransformList.push_back(h.sellBtnRect);
    h.rectTransformList.push_back(h.priceBreakdownRect);
}

}  // namespace

// Builds the panel for a handler that already exists: the nodes' Refs are written into `h`, and
// the handler itself is neither created nor attached here. The panel is laid out in its open
// position and handed back hidden.
GameObject* BuildFishPanel(GameObject* canvas, FishInfoHandler& h) {
    DefineTextStyles();
    // Held by the callbacks below, which test it first, so a click with the Ref empty does
    // nothing.
    Ref<FishInfoHandler> self(&h);
    UiNode root = UiNode(canvas).Child("FishPanel").Fill().Bind(h.mainWindow);

    // Its height and scale follow the window's shape as it opens (FishInfoHandler::ShapePane).
    UiNode pane = root.Child("Info Pane")
                      .Anchor({1, 0.5f})
                      .Pos(FishInfoHandler::INFO_PANE_OPEN_X, 0)
                      .Size(FishInfoHandler::kPaneSize.x, FishInfoHandler::kPaneSize.y)
                      .Image(kPanel)
                      .Taps()
                      .Bind(h.infoPaneRect)
                      .Bind(h.infoPaneImage);

    // A child of the pane and not of a page, so the name and the fish arrows stay put whichever
    // page is up.
    UiNode top = pane.Child("Top Panel").Pos(0, 72).Size(96, 18);
    top.Child("BtnPrevFish").Pos(-40, 0).Size(12, 12).Image("Art/UI/BtnsArrows/ArrowLeft").Button([self] {
        if (self) self->PrevFish();
    }).Bind(h.prevFishBtn);
    top.Child("BtnNextFish").Pos(40, 0).Size(12, 12).Image("Art/UI/BtnsArrows/ArrowRight").Button([self] {
        if (self) self->NextFish();
    }).Bind(h.nextFishBtn);
    top.Child("NameField").Size(62, 14).Image(kPanelDark)
                      .InputField("Name", "Name", FishInfoHandler::kNameLimit).Bind(h.nameEditable);
    // Goes through nameEditable, so it must follow the Bind above. The text passed in is ignored;
    // NameEdit takes no argument.
    h.nameEditable->onEndEdit.AddPersistentListener([self](const std::string&) {
        if (self) self->NameEdit();
    });

    // Both pages fill the same pane, so they would overlap if shown together. Each is bound so
    // that it can be switched on its own.
    UiNode page1 = pane.Child("Page1").Fill().Bind(h.page1);
    UiNode picture = page1.Child("FishImageFrame").Pos(0, 46).Size(40, 24);
    picture.Child("FishImage").Size(16, 16).Image().Bind(h.fishImageGO).Bind(h.fishImage);
    IconButton(page1, "BtnFishDetails", "BtnBlue", "Info", 12, 8).Pos(38, 52).Bind(h.detailsBtn);

    struct Row {
        const char* label;
        // Points at the handler's own Ref, so one loop can fill a different field for each row.
        Ref<Text>* value;
    };
    // The label is also part of the node names, as in "LabelSpecies" and "ValueSpecies", so labels
    // must differ from one another and rewording one renames its nodes.
    const Row rows[] = {{"Species", &h.speciesTxt}, {"Colour", &h.colorTxt}, {"Markings", &h.markingsTxt},
                        {"Age", &h.textAge},         {"Owned", &h.textNumOwned}};
    // The rows land at 26, 17, 8, -1 and -10, the last ending at -14. The hearts begin at -22, so
    // a sixth row at -19 would run into them.
    float y = 26;
    for (const Row& row : rows) {
        page1.Child(std::string("Label") + row.label).Pos(-22, y).Size(44, 8).Text(row.label, "Body");
        page1.Child(std::string("Value") + row.label).Pos(22, y).Size(48, 8).Text("", "Body").Bind(*row.value);
        y -= 9;
    }

    UiNode hearts = page1.Child("Hearts").Pos(0, -30).Size(90, 16);
    // The hearts get no click action here; their buttons are only bound in the handler.
    Heart(hearts, "HungerHeart", -30, h.hungerHeart, h.hungerBtn);
    Heart(hearts, "PlayHeart", -10, h.playHeart, h.playBtn);
    Heart(hearts, "DecHeart", 10, h.decHeart, h.decBtn);
    UiNode gauge = hearts.Child("DecGauge").Pos(30, 0).Size(14, 4).Image(kBarTrack);
    // A second gauge beside the third heart, with its own Ref: decHeart is the heart's fill and
    // decHeart2 this bar's, so setting one does not move the other.
    gauge.Child("Fill").Fill().Image(kBarFillGreen).Filled(Image::FillMethod::Horizontal).Bind(h.decHeart2);

    // Page 2: what the player can do with the fish. The actions are bound to the fish shown.
    UiNode page2 = pane.Child("Page2").Fill().Bind(h.page2);
    page2.Child("ActionsTitle").Pos(0, 56).Size(90, 10).Text("What next?", "Name");
    UiNode buttons = page2.Child("Buttons").Pos(0, 14).Size(90, 80);
    struct Action {
        const char* name;
        const char* sprite;
        const char* icon;
        const char* label;
        Ref<Button>* bind;
        Ref<Image>* picture;
        Vector2 pos;
    };
    // Each entry ties a button to the handler's fields for it. The positions are centres: 40 x 36
    // buttons at 22 and 20 either side of the middle leave gaps of 4 and fill 84 x 76 of the 90 x
    // 80 group.
    const Action actions[] = {
        {"BtnPlay",
         "Art/UI/BtnsArrows/BtnPurple",
         "Art/UI/Icons/Star",
         "Play",
         &h.miniGameBtn,
         &h.miniGameIcon,
         {-22, 20}},
        {"BtnMove", kBtnBlue, "Art/UI/Icons/Tank", "Move", &h.moveBtn, &h.moveIcon, {22, 20}},
        {"BtnBreed", kBtnRed, "Art/UI/Icons/Breed", "Breed", &h.breedBtn, &h.breedIcon, {-22, -20}},
        {"BtnGift", kBtnGreen, "Art/UI/Icons/Gift", "Gift", &h.giftBtn, &h.giftIcon, {22, -20}},
    };
    for (const Action& a : actions) {
        UiNode b = buttons.Child(a.name).Pos(a.pos.x, a.pos.y).Size(40, 36).Image(a.sprite).Button().Bind(*a.bind);
        b.Child("Image").Pos(0, 5).Size(16, 16).Image(a.icon).Bind(*a.picture);
        b.Child("Label").Pos(0, -11).Size(38, 8).Text(a.label, "Button");
    }

    UiNode pages = pane.Child("PageArrows").Pos(0, -74).Size(90, 12);
    pages.Child("BtnPrevInfo").Pos(-36, 0).Size(10, 10).Image("Art/UI/BtnsArrows/ArrowLeft").Button().Bind(h.prevInfoBtn);
    // The starting text only; it is bound so that it can follow the page.
    pages.Child("PageNumber").Size(40, 8).Text("1/2", "Body").Bind(h.pageNumberTxt);
    pages.Child("BtnNextInfo").Pos(36, 0).Size(10, 10).Image("Art/UI/BtnsArrows/ArrowRight").Button().Bind(h.nextInfoBtn);

    // Hangs on the root and not on the pane, so it can slide on its own. The node is bound three
    // times, as object, rect and button.
    UiNode sell = root.Child("SellBtn").Corner({0, 0}).Pos(FishInfoHandler::SELL_BTN_OPEN_X, 5).Size(46, 16)
                      .Image(kBtnRed).Button([self] {
                          if (self) self->SellBtnClicked();
                      }).Bind(h.sellGO).Bind(h.sellBtnRect).Bind(h.sellBtn);
    sell.Child("Coin").Pos(-14, 0).Size(10, 10).Image(kCoin).Bind(h.coinImg);
    sell.Child("Price").Pos(6, 0).Size(30, 10).Text("", "Button").Bind(h.textPrice);
    // Covers the whole button, coin and price included, so it starts hidden.
    sell.Child("ConfirmText").Fill().Text("SELL?", "Button").Bind(h.ConfirmText).Active(false);

    UiNode breakdown = root.Child("PriceBreakdown").Corner({0, 0}).Pos(FishInfoHandler::PRICE_BREAKDOWN_OPEN_X, 24)
                           .Size(46, 30).Image(kPanelDark).Taps().Bind(h.priceBreakdownRect);
    // The order matters: the entry at index i belongs to the row with i + 1 hearts.
    Ref<Text>* prices[] = {&h.txtPrice1, &h.txtPrice2, &h.txtPrice3};
    for (int i = 0; i < 3; ++i) {
        // The rows land at 9, 0 and -9.
        const float rowY = 9 - 9.0f * static_cast<float>(i);
        // Row i gets i + 1 hearts, side by side. The third has them at -17, -12 and -7, ending at
        // -4.5, just short of the price text, which begins at -2.
        for (int k = 0; k <= i; ++k)
            breakdown.Child("Heart" + std::to_string(i + 1) + "_" + std::to_string(k))
                .Pos(-17 + 5.0f * static_cast<float>(k), rowY).Size(5, 5).Image("Art/UI/Icons/HeartFull");
        breakdown.Child("Price" + std::to_string(i + 1)).Pos(10, rowY).Size(24, 8).Text("", "BodyRight")
            .Bind(*prices[i]);
    }

    // Must come after all the building: it reads the finished tree and the bound rects, so a node
    // added later would not count as inside.
    CollectInside(root.go(), h);
    root.Active(false);
    return root.go();
}

}  // namespace Prefabs
