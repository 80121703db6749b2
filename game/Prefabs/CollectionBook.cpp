// The collection book: a full-screen window with the tab bar along the top (one tab per species,
// its icon the species' first fish, and the rare fish), the tab's name and share owned with its
// bar, the card area between the page arrows, and the card template (background, the fish over
// it, a tap).
#include <string>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAssets.h"
#include "engine/ui/UiBuilder.h"
#include "game/Core/AssetManager.h"
#include "game/Prefabs/Composites.h"
#include "game/Prefabs/Prefabs.h"
#include "game/Progression/CollectionRules.h"
#include "game/Progression/CollectionsBehaviour.h"
#include "game/UI/Components/TabManager.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace Prefabs {

namespace {

constexpr float kTabWidth = 18, kTabStep = 20, kTabHeight = 16;

GameObject* BuildCollectionItem() {
    UiNode card = UiNode::Root("CollectionItem");
    card.Anchor({0.5f, 0.5f}).Image("Art/UI/Sliced/PanelRed").Button();
    UiNode fish = card.Child("ItemSprite").Fill().Image();
    card.Add<CollectionCard>([&](CollectionCard& c) {
        c.background = card.Get<Image>();
        c.itemSprite = fish.Get<Image>();
        c.button = card.Get<Button>();
    });
    return card.go();
}

// The first fish of a tab, for its icon (its sprite's first word names the tab).
std::shared_ptr<Sprite> IconOf(const std::string& tab) {
    const auto sprites = CollectionRules::SpritesOfTab(AssetManager::GetAllFishSprites(), tab);
    if (!sprites.empty()) return sprites.front();
    for (const std::string& type : Config::AllFishTypes())
        if (type.find(tab) != std::string::npos)
            if (auto frames = SpriteAssets::LoadAll("Art/Fish/" + type); !frames.empty()) return frames.front();
    return nullptr;
}

}  // namespace

void RegisterCollectionBook() { Templates::Register(kCollectionItem, [] { return BuildCollectionItem(); }); }

CollectionsBehaviour* BuildCollectionBook(GameObject* canvas) {
    DefineTextStyles();
    // The component lives on an object that stays active, so it wakes with the scene.
    UiNode holder = UiNode(canvas).Child("CollectionHost").Fill();
    UiWindow w = UiNode::Window(holder, "CollectionsWindow", {308, 168}, kPanel, Color(0, 0, 0, 0));
    // The book fills the view, a small margin round it, whatever the window's shape.
    w.panel.Anchors({0, 0}, {1, 1}).Size(-12, -12).Pos(0, 0).Taps();
    auto* book = holder.go()->AddComponent<CollectionsBehaviour>();
    Ref<CollectionsBehaviour> self(book);
    book->CollectionsWindow = w.root.go();
    book->collectionItemPrefab = Prefab{kCollectionItem};

    UiNode bar = w.panel.Child("TabBar").Corner({0, 1}).Pos(6, -4).Size(kTabStep * 13, kTabHeight);
    bar.Add<TabManager>().Bind(book->tabManager);
    float x = 0;
    for (const std::string& name : CollectionRules::TabNames()) {
        UiNode tab = bar.Child("Tab" + name).Corner({0, 1}).Pos(x, 0).Size(kTabWidth, kTabHeight).Image("Art/UI/Sliced/PanelBlueMid");
        UiNode icon = tab.Child("Icon").Size(kTabWidth - 4, kTabHeight - 4).Image();
        icon.Get<Image>()->SetSprite(IconOf(name));
        icon.Get<Image>()->preserveAspect = true;
        Ref<Image> tabImage(tab.Get<Image>()), iconImage(icon.Get<Image>());
        tab.Button([self, tabImage, iconImage] {
            if (!self) return;
            if (self->tabManager) self->tabManager->SetActiveTab(tabImage.Get());
            self->SwitchTab(iconImage.Get());
        });
        book->tabs.push_back({name, tabImage, iconImage});
        if (name == "Goldfish" && book->tabManager) book->tabManager->defaultTab = tabImage;
        x += kTabStep;
    }

    CloseButton(w.panel, 14, 9,
                [self] {
                    if (self) self->CloseCollections();
                })
        .Corner({1, 1})
        .Pos(-4, -4);

    w.panel.Child("SpeciesAndCompletion").Corner({0, 1}).Pos(8, -22).Size(140, 10).Text("", "LargeLeft")
        .Bind(book->speciesAndCompletionTxt);
    w.panel.Child("CompletionBar").Corner({1, 1}).Pos(-36, -24).Size(72, 6).Slider(kBarTrack, "Art/UI/Bars/BarFillGold", "", {0, 0})
        .Bind(book->slider);
    if (book->slider) book->slider->SetInteractable(false);
    w.panel.Child("CompletionText").Corner({1, 1}).Pos(-6, -22).Size(28, 10).Text("0%", "BodyRight").Bind(book->completionText);

    UiNode items = w.panel.Child("Items").Anchors({0, 0}, {1, 1}).Size(-48, -40).Pos(0, -14);
    book->itemTransform = items.rect();

    w.panel.Child("BtnPrev").Corner({0, 0.5f}).Pos(5, -14).Size(14, 14).Image("Art/UI/BtnsArrows/ArrowLeft").Button([self] {
        if (self) self->PrevPage();
    }).Bind(book->btnPrev);
    UiNode next = w.panel.Child("BtnNext").Corner({1, 0.5f}).Pos(-5, -14).Size(14, 14).Image("Art/UI/BtnsArrows/ArrowRight").Button([self] {
        if (self) self->NextPage();
    });
    next.Bind(book->btnNext);
    // Drawn flipped upside down, as the pulse scales it.
    next.go()->transform()->SetLocalScale(Vector3(1, -1, 1));

    w.root.Active(false);
    return book;
}

}  // namespace Prefabs
