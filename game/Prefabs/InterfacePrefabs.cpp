#include "game/Prefabs/InterfacePrefabs.h"

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteAssets.h"
#include "engine/ui/Ui.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/Sound/JukeBox.h"
#include "game/Sound/UISoundManager.h"
#include "game/Sound/VolumeController.h"
#include "game/UI/BubbleTransition.h"
#include "game/UI/Components/PersistentUIManager.h"
#include "game/UI/HintManager.h"
#include "game/UI/PersistentCanvas.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/UIFunctions.h"
#include "game/UI/UiBuild.h"

using namespace engine;

namespace InterfacePrefabs {

namespace {

// A full-screen window: a dim layer that takes the taps, and a centred panel.
GameObject* Window(const char* name, Vector2 panelSize, GameObject** panel) {
    GameObject* root = uibuild::Fill(name, nullptr);
    Image* dim = root->AddComponent<Image>();
    dim->SetColor(Color(0.02f, 0.05f, 0.15f, 0.55f));
    *panel = uibuild::Image("Panel", root, "Art/UI/Sliced/PanelBlue", {0, 0}, panelSize)->gameObject();
    return root;
}

GameObject* MessageWindow() {
    GameObject* panel = nullptr;
    GameObject* root = Window("MessageWindow", {170, 84}, &panel);
    Text* text = uibuild::Text("Text", panel, "", 5, {0, 0}, {150, 34});
    text->SetColor(Color::White());
    Image* icon = uibuild::Image("imgSprite", panel, "Art/UI/Icons/ExclamationMark", {0, 27}, {14, 14});
    icon->raycastTarget = false;
    uibuild::Button("BtnOk", panel, "Art/UI/BtnsArrows/BtnGreen", "OK", {0, -30}, {40, 14});
    return root;
}

GameObject* BoostMessage(bool sent) {
    GameObject* panel = nullptr;
    GameObject* root = Window(sent ? "BreedingBoostSentMsg" : "BreedingBoostMsg", {170, 84}, &panel);
    Image* icon = uibuild::Image("Icon", panel, "Art/UI/Icons/Breed", {0, 32}, {14, 14});
    icon->raycastTarget = false;
    if (sent) {
        uibuild::Text("Text", panel, "Breeding boost sent!\nYour friend's fish will breed faster.", 5, {0, 4},
                      {150, 40});
    } else {
        uibuild::Text("Text", panel, "boosted your breeding!\nYour fish breed faster for a while.", 5, {0, -2},
                      {150, 30});
        uibuild::Text("PlayerName", panel, "", 6, {0, 16}, {150, 10})->SetFontStyle(FontStyle::Bold);
    }
    uibuild::Button("BtnOk", panel, "Art/UI/BtnsArrows/BtnGreen", "OK", {0, -30}, {40, 14});
    return root;
}

GameObject* SavingIndicator() {
    GameObject* canvas = uibuild::Canvas("SavingIndicator", 500);
    Image* icon = uibuild::Image("Icon", canvas, "Art/UI/Icons/Clock", {-6, 6}, {10, 10}, {1, 0});
    icon->raycastTarget = false;
    uibuild::Text("Text", canvas, "Saving...", 5, {-18, 6}, {40, 10}, TextAnchor::MiddleRight)
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->SetAnchors({1, 0}, {1, 0});
    return canvas;
}

GameObject* Bubble(const char* name, float size) {
    GameObject* go = uibuild::Rect(name, nullptr, {0, 0}, {size, size});
    Image* image = go->AddComponent<Image>();
    image->SetSprite(SpriteAssets::Load("Art/UI/Icons/Bubble"));
    image->raycastTarget = false;
    return go;
}

GameObject* Transition() {
    GameObject* canvas = uibuild::Canvas("BubbleTransition", 9999);
    canvas->AddComponent<BubbleTransition>();
    return canvas;
}

HintManager::HintText HintFor(const std::string& key) {
    struct Row {
        const char* key;
        const char* title;
        const char* body;
    };
    static const Row rows[] = {
        {"FirstTimeTank", "Welcome!", "This is your aquarium.\nTap a fish to see how it is doing."},
        {"FirstTimeFeeding1", "Feeding", "Tap the food button to drop food.\nHungry fish grow slowly."},
        {"FirstTimeShop", "The shop", "Buy decorations with coins\nand make your tank your own."},
        {"FirstTimeFishing", "Fishing", "Tap to cast your line.\nWait for a bite, then reel in!"},
        {"FirstTimeBreeding", "Breeding", "Two healthy fish of a kind\ncan have young ones."},
        {"FinalHint", "You are ready!", "Catch fish, breed them\nand fill your collection."},
    };
    for (const Row& r : rows)
        if (key == r.key) return {key, r.title, r.body};
    return {key, "Tip", "Something new to try here!"};
}

}  // namespace

void Register() {
    Templates::Register("Prefabs/MessageWindow", MessageWindow);
    Templates::Register("Prefabs/BreedingBoostMsg", [] { return BoostMessage(false); });
    Templates::Register("Prefabs/BreedingBoostSentMsg", [] { return BoostMessage(true); });
    Templates::Register("Prefabs/SavingIndicator", SavingIndicator);
    Templates::Register("Prefabs/BubbleTransition", Transition);
    Templates::Register("Prefabs/SmallBubble", [] { return Bubble("SmallBubble", 8); });
    Templates::Register("Prefabs/LargeBubble", [] { return Bubble("LargeBubble", 16); });
}

GameObject* BuildPersistentInterface() {
    Register();
    // The stored volumes hold from the first sound on, not only once the settings window is opened.
    if (!UISoundManager::Instance) {
        auto* sounds = GameObject::Create("UISoundManager")->AddComponent<UISoundManager>();
        if (sounds->audioSource) sounds->audioSource->SetVolume(VolumeController::StoredVolume(VolumeController::VolumeType::SFX));
    }
    if (!JukeBox::Instance) {
        auto* music = GameObject::Create("JukeBox")->AddComponent<JukeBox>();
        if (music->audioSource) music->audioSource->SetVolume(VolumeController::StoredVolume(VolumeController::VolumeType::Music));
    }

    // One persistent root holds the shared canvas; asked again, the first one is handed back.
    PersistentUIManager* root = PersistentUIManager::Instance();
    if (!root) root = GameObject::Create("PersistentUIManager")->AddComponent<PersistentUIManager>();
    if (Transform* existing = root->transform()->Find("PersistentCanvas")) return existing->gameObject();

    GameObject* canvas = uibuild::Canvas("PersistentCanvas", PersistentCanvas::kSortingOrder);
    canvas->AddComponent<PersistentCanvas>();
    PlayerBar::Build(canvas);
    uibuild::Fill("ErrorMessages", canvas);

    std::vector<HintManager::HintText> hints;
    for (const std::string& key : FirstTimeActionKeys::All()) hints.push_back(HintFor(key));
    HintManager::Build(canvas, hints);

    canvas->AddComponent<UIFunctions>();
    return canvas;
}

}  // namespace InterfacePrefabs
