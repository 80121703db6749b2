// The fish detail windows: the caught-fish window (picture, facts, the first-of-its-type badge,
// keep and sell) and the collection window (picture, facts, caught or not, last seen, close),
// each a panel over a dim layer that takes the taps meant for the scene behind.
#include <string>

#include "engine/ui/UiBuilder.h"
#include "game/Prefabs/Composites.h"
#include "game/Prefabs/Prefabs.h"
#include "game/UI/FishInfoWindowManager.h"
#include "game/UI/UiTheme.h"

using namespace engine;
using namespace UiTheme;

namespace Prefabs {

namespace {

// One fact line of a window. `row` names the line's node, `value` names the text node inside it
// and is also the key its Ref is stored under in parts.facts, and `label` is what the player
// reads. In {"RowColor", "Color", "Colour"} the label can be reworded freely, but a new `value`
// changes the key.
struct Row {
    const char* row;
    const char* value;
    const char* label;
};

// A hidden window: the dim layer, "MainPanel" with its heading, "FishFrame/FishImg" on the left
// and "Info/Attributes" with one row a fact on the right, bound into `parts`.
UiWindow DetailWindow(const UiNode& parent, const std::string& name, const std::string& heading, float height,
                      std::initializer_list<Row> rows, FishInfoWindowManager::WindowParts& parts) {
    UiWindow w = UiNode::Window(parent, name, {164, height}, kPanel, kWindowDim, "MainPanel");
    UiNode& panel = w.panel.Taps().Bind(parts.panel);
    // Offsets count from the panel's middle, so the top edge is half the height. At height 104 the
    // heading lands at 40 and the picture and facts at 6; at height 82 they land at 29 and -5.
    const float top = height / 2;
    panel.Child("Heading").Pos(0, top - 12).Size(140, 12).Text(heading, "Title");
    UiNode frame = panel.Child("FishFrame").Pos(-46, top - 46).Size(64, 44).Image(kPanelDark);
    frame.Child("FishImg").Size(16, 16).Image().Bind(parts.fishImg);
    UiNode attributes = panel.Child("Info").Pos(32, top - 46).Size(92, 52).Child("Attributes").Fill();
    // Five rows land at 20, 10, 0, -10 and -20 and just fit the 52 high box. A sixth would be at
    // -30, below it.
    float y = 20;
    for (const Row& r : rows) {
        UiNode row = attributes.Child(r.row).Pos(0, y).Size(92, 9);
        row.Child("Label").Pos(-23, 0).Size(44, 9).Text(r.label, "Body");
        // emplace_back hands back the pair it has just added, so Bind fills the Ref kept in
        // parts.facts and not a copy. The text stays empty until a fish is shown.
        row.Child(r.value)
            .Pos(23, 0)
            .Size(48, 9)
            .Text("", "Body")
            .Bind(parts.facts.emplace_back(r.value, Ref<Text>()).second);
        y -= 10;
    }
    w.root.Active(false);
    return w;
}

}  // namespace

GameObject* BuildFishDetailWindows(GameObject* canvas) {
    DefineTextStyles();
    UiNode root = UiNode(canvas).Child("FishInfoWindows").Fill();
    // Filled while the windows are built and moved into the manager at the end, so nothing may
    // read them after that.
    FishInfoWindowManager::WindowParts caughtParts, collectionParts;

    // This window is taller than the other to make room for the buttons: the last fact row ends at
    // -18.5 and the buttons, centred at -36, begin at -28.
    UiWindow caught = DetailWindow(root, "FishInfoWindow", "New Fish!", 104,
                                   {{"RowSpecies", "Species", "Species"},
                                    {"RowColor", "Color", "Colour"},
                                    {"RowMarkings", "Markings", "Markings"},
                                    {"RowAge", "Age", "Age"},
                                    {"RowNumOwned", "NumOwned", "Owned"}},
                                   caughtParts);
    UiNode& panel = caught.panel;
    // Centred on the picture frame's top edge (6 + 22 = 28), near its left end, so it sits half on
    // the picture.
    UiNode badge = panel.Child("NewDiscovery").Pos(-62, 28).Size(30, 11).Image("Art/UI/Sliced/PanelGold");
    badge.Child("Text").Fill().Text("NEW!", "Button");
    UiNode keep = panel.Child("BtnKeep").Pos(-32, -36).Size(52, 16).Image(kBtnGreen).Button();
    keep.Label("Keep", "Button");
    UiNode sell = panel.Child("BtnSell").Pos(32, -36).Size(52, 16).Image(kBtnRed).Button();
    // Price and coin are not bound; the manager is handed only the button they hang under.
    sell.Child("Price").Pos(6, 0).Size(34, 10).Text("", "Button");
    sell.Child("Coin").Pos(-16, 0).Size(10, 10).Image(kCoin);

    UiWindow collection = DetailWindow(root, "FishCollectionInfoWindow", "Fish Details", 82,
                                       {{"RowSpecies", "Species", "Species"},
                                        {"RowColor", "Color", "Colour"},
                                        {"RowMarkings", "Markings", "Markings"},
                                        {"RowStatus", "Status", "Status"},
                                        {"RowLastSeen", "LastSeen", "Last seen"}},
                                       collectionParts);
    Ref<Button> close = CloseButton(collection.panel, 12, 8).Corner({1, 1}).Pos(-3, -3).Get<Button>();

    // Added last, when every node it needs exists. The lambda captures the locals by reference and
    // empties both parts, so it may run only during this call and only once.
    root.Add<FishInfoWindowManager>([&](FishInfoWindowManager& m) {
        m.fishInfoWindow = caught.root.go();
        m.fishCollectionInfoWindow = collection.root.go();
        m.newDiscovery = badge.go();
        m.keepButton = keep.Get<Button>();
        m.sellButton = sell.Get<Button>();
        m.collectionFishInfoCloseBtn = close;
        m.fishInfoParts = std::move(caughtParts);
        m.collectionParts = std::move(collectionParts);
    });
    return root.go();
}

}  // namespace Prefabs
