// The friends panel (hidden) over the tank's controls: its title and own-name line, the three tab
// buttons, the search row, the list with its empty and loading texts, the two social links and
// the gift confirmation; and the four list items' templates. Every item shows the other player's
// character (or rank) at its left, the name beside it and its actions at the right.
#include "engine/core/Templates.h"
#include "engine/render/SpriteAssets.h"
#include "engine/ui/UiBuilder.h"
#include "game/Prefabs/Composites.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Social/SocialPanelBehaviour.h"
#include "game/UI/TapCatcher.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace Prefabs {

namespace {

constexpr float kPanelW = 212, kPanelH = 156;
constexpr float kItemW = 196, kItemH = 24;
constexpr float kListTop = 44;  // the title, the own name and the tabs above the list
constexpr const char* kTabUp = "Art/UI/Tabs/TabBlue";
constexpr const char* kTabDown = "Art/UI/Tabs/TabGold";

// The item's left: the character as dressed ("CharacterPreview/Parent": body, top, face, eyes,
// head, each a 32 x 40 picture at half size), the rank badge in its place, the loading dots.
UiNode ItemBase(const std::string& name, SocialListItem*& item) {
    DefineTextStyles();
    UiNode root = UiNode::Root(name);
    root.Anchor({0.5f, 1}).Pivot({0.5f, 1}).Size(kItemW, kItemH).Image(kPanelDark);
    item = root.go()->AddComponent<SocialListItem>();
    UiNode preview =
        root.Child("CharacterPreview").Corner({0, 0.5f}).Pos(3, 0).Size(18, 22).Image().Color(Color(1, 1, 1, 0));
    preview.Button().Bind(item->characterPreview);
    UiNode parent = preview.Child("Parent").Fill();
    parent.Bind(item->previewParent);
    parent.Child("Body").Size(16, 20).Image("Art/Character/Body");
    parent.Child("TopImg").Size(16, 20).Image("Art/CharacterCustomization/Tops/BasicTop").Bind(item->topImg);
    parent.Child("FaceImg").Size(16, 20).Image("Art/CharacterCustomization/Faces/ToneLight").Bind(item->faceImg);
    parent.Child("EyesImg").Size(16, 20).Image("Art/Character/Eyes").Bind(item->eyesImg);
    parent.Child("HeadImg").Size(16, 20).Image("Art/CharacterCustomization/Heads/BasicHead").Bind(item->headImg);
    UiNode rank = root.Child("RankImg").Corner({0, 0.5f}).Pos(4, 0).Size(16, 16).Image("Art/RankBadges/Rank1");
    rank.Bind(item->rankImg).Button().Bind(item->rankButton);
    rank.Active(false);
    root.Child("LoadingImg").Corner({0, 0.5f}).Pos(6, 0).Size(12, 12).Image("Art/UI/Icons/Dots").Bind(item->loadingImg);
    root.Child("TxtUsername")
        .Corner({0, 0.5f})
        .Pos(25, 0)
        .Size(96, 12)
        .Text("", "LargeLeft")
        .Plain()
        .Bind(item->nameText);
    return root;
}

UiNode ActionButton(const UiNode& item, const std::string& name, float right, float width, const char* sprite,
                    const std::string& label) {
    UiNode b = item.Child(name).Corner({1, 0.5f}).Pos(-right, 0).Size(width, 15).Image(sprite).Button();
    b.Label(label, "Button");
    return b;
}

GameObject* FriendItem() {
    SocialListItem* item = nullptr;
    UiNode root = ItemBase("FriendItem", item);
    ActionButton(root, "BtnVisit", 40, 34, kBtnGreen, "Visit").Bind(item->visitBtn);
    ActionButton(root, "BtnUnfriend", 3, 34, kBtnRed, "Remove").Bind(item->unfriendBtn);
    return root.go();
}

GameObject* GiftFriendItem() {
    SocialListItem* item = nullptr;
    UiNode root = ItemBase("GiftFriendItem", item);
    UiNode gift = root.Child("BtnGift").Corner({1, 0.5f}).Pos(-3, 0).Size(40, 15).Image(kBtnGreen).Button();
    gift.Icon("Art/UI/Icons/Gift", 11).Bind(item->giftBtn);
    return root.go();
}

GameObject* RequestItem() {
    SocialListItem* item = nullptr;
    UiNode root = ItemBase("FriendRequestItem", item);
    Ref<Button> accept, reject;
    root.Child("BtnAccept")
        .Corner({1, 0.5f})
        .Pos(-24, 0)
        .Size(18, 15)
        .Image(kBtnGreen)
        .Button()
        .Icon("Art/UI/Icons/Check", 10)
        .Bind(accept);
    root.Child("BtnReject")
        .Corner({1, 0.5f})
        .Pos(-3, 0)
        .Size(18, 15)
        .Image(kBtnRed)
        .Button()
        .Icon("Art/UI/Icons/Close", 10)
        .Bind(reject);
    item->acceptBtns = {accept};
    item->rejectBtns = {reject};
    return root.go();
}

GameObject* SearchResultItem() {
    SocialListItem* item = nullptr;
    UiNode root = ItemBase("SearchResultItem", item);
    ActionButton(root, "BtnAdd", 3, 40, kBtnGreen, "Add").Bind(item->addBtn);
    UiNode sent = root.Child("PanelSent").Corner({1, 0.5f}).Pos(-3, 0).Size(70, 18).Image(kPanel);
    sent.Bind(item->panelSent);
    sent.Child("Text").Corner({0, 0.5f}).Pos(3, 0).Size(40, 10).Text("Sent", "Body");
    sent.Child("BtnCancel")
        .Corner({1, 0.5f})
        .Pos(-2, 0)
        .Size(24, 13)
        .Image(kBtnRed)
        .Button()
        .Icon("Art/UI/Icons/Close", 8)
        .Bind(item->cancelBtn);
    sent.Active(false);
    return root.go();
}

UiNode TabButton(const UiNode& panel, const std::string& name, float x, const std::string& label) {
    UiNode b = panel.Child(name).Anchor({0.5f, 1}).Pos(x, -kListTop + 7).Size(62, 13).Image(kTabUp).Button();
    b.Label(label, "Button");
    return b;
}

}  // namespace

void RegisterFriendsPanel() {
    Templates::Register(SocialPanelBehaviour::kFriendItem, [] { return FriendItem(); });
    Templates::Register(SocialPanelBehaviour::kGiftFriendItem, [] { return GiftFriendItem(); });
    Templates::Register(SocialPanelBehaviour::kRequestItem, [] { return RequestItem(); });
    Templates::Register(SocialPanelBehaviour::kSearchItem, [] { return SearchResultItem(); });
}

SocialPanelBehaviour* BuildFriendsPanel(GameObject* canvas, Button* navFriendsButton) {
    DefineTextStyles();
    UiNode root = UiNode(canvas).Child("SocialPanel").Fill();
    auto* s = root.go()->AddComponent<SocialPanelBehaviour>();
    s->navBarBtn = navFriendsButton;
    if (navFriendsButton)
        UiNode(navFriendsButton->gameObject())
            .Child("notification")
            .Corner({1, 1})
            .Pos(2, 2)
            .Size(8, 8)
            .Image("Art/UI/Icons/ExclamationMark")
            .Active(false)
            .Bind(s->navBarNotification);
    s->buttonUpSprite = SpriteAssets::Load(kTabUp);
    s->buttonDownSprite = SpriteAssets::Load(kTabDown);

    // Over the tank left in view (a full-screen dim would cost more than the whole tank to draw);
    // taps beside the panel are caught.
    UiNode window = root.Child("SocialWindow").Fill().Add<TapCatcher>();
    s->socialPanel = window.go();
    UiNode p = window.Child("Panel").Size(kPanelW, kPanelH).Image(kPanel).Taps();
    p.Child("Title").Anchor({0.5f, 1}).Pos(0, -9).Size(150, 12).Text("Social", "Title").Bind(s->mainTitleText);
    p.Child("YourUsername")
        .Anchor({0.5f, 1})
        .Pos(0, -21)
        .Size(170, 9)
        .Text("", "Body")
        .Plain()
        .Bind(s->yourUsernameText);
    TabButton(p, "BtnFriends", -66, "Friends").Bind(s->friendsBtn);
    UiNode requests = TabButton(p, "BtnRequests", 0, "Requests").Bind(s->requestsBtn);
    requests.Child("notification")
        .Corner({1, 1})
        .Pos(3, 3)
        .Size(8, 8)
        .Image("Art/UI/Icons/ExclamationMark")
        .Active(false)
        .Bind(s->requestsNotification);
    TabButton(p, "BtnSearch", 66, "Search").Bind(s->searchPlayersBtn);
    CloseButton(p, 14, 10).Corner({1, 1}).Pos(5, 5).Bind(s->closeBtn);

    // The list fills the panel below the tabs (and the search row on the Search tab), above the links.
    UiNode search = p.Child("SearchUI").Anchor({0.5f, 1}).Pos(0, -kListTop - 16).Size(kItemW, 13);
    s->searchUI = search.go();
    search.Child("SearchInput")
        .Corner({0, 0.5f})
        .Pos(0, 0)
        .Size(150, 12)
        .Image(kPanelDark)
        .InputField("Display name", "Body", 25)
        .Bind(s->searchInputField);
    search.Child("BtnSearch")
        .Corner({1, 0.5f})
        .Pos(0, 0)
        .Size(42, 13)
        .Image(kBtnBlue)
        .Button()
        .Label("Search", "Button")
        .Bind(s->searchBtn);
    search.Active(false);
    UiList list = UiNode::ScrollList(p, "FriendsList", UiAxis::Vertical, 2);
    // Its anchored top is the tabs' bottom; the panel moves its top edge below that by tab.
    list.view.Anchors({0, 0}, {1, 1 - kListTop / kPanelH}).Pivot({0.5f, 1});
    list.view.Bind(s->scrollArea);
    s->scrollArea->SetOffsetMin({8, 20});
    s->scrollArea->SetOffsetMax({-8, -SocialPanelBehaviour::kListTopOther});
    list.content.Bind(s->contentContainer);
    UiNode empty =
        p.Child("ListEmptyText").Pos(0, -8).Size(180, 24).Text(SocialPanelBehaviour::NO_FRIENDS_MESSAGE, "Large");
    empty.Bind(s->listEmptyText).Active(false);
    p.Child("LoadingText").Pos(0, -8).Size(120, 12).Text("Loading", "Large").Bind(s->loadingText).Active(false);

    // The two social links, bottom left.
    auto* links = p.go()->AddComponent<SocialBtn>();
    Ref<SocialBtn> linksRef(links);
    p.Child("BtnCommunity")
        .Corner({0, 0})
        .Pos(8, 4)
        .Size(54, 13)
        .Image(kBtnBlue)
        .Button([linksRef] {
            if (linksRef) linksRef->Openrd();
        })
        .Label("Community", "Button");
    p.Child("BtnContact")
        .Corner({0, 0})
        .Pos(66, 4)
        .Size(44, 13)
        .Image(kBtnGrey)
        .Button([linksRef] {
            if (linksRef) linksRef->SendEmail();
        })
        .Label("Contact", "Button");

    Confirmation gift = BuildConfirmation(root, "GiftConfirmPanel", {130, 60}, "Gift this fish to your friend?");
    s->giftConfirmPanel = gift.root.go();
    s->giftYesBtn = gift.yes;
    s->giftNoBtn = gift.no;
    window.Active(false);
    return s;
}

}  // namespace Prefabs
