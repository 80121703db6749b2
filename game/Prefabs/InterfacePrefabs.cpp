#include "game/Prefabs/InterfacePrefabs.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiBuilder.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/Prefabs/Prefabs.h"
#include "game/UI/UiTheme.h"
#include "game/Sound/JukeBox.h"
#include "game/Sound/UISoundManager.h"
#include "game/Sound/VolumeController.h"
#include "game/UI/Components/PersistentUIManager.h"
#include "game/UI/HintManager.h"
#include "game/UI/HintTexts.h"
#include "game/UI/PersistentCanvas.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/UIFunctions.h"

using namespace engine;

namespace InterfacePrefabs {

namespace {

Prefabs::HintText HintFor(const std::string& key) {
    const HintTexts::Entry* e = HintTexts::Find(key);
    if (!e) return {key, key, ""};
    return {key, std::string(e->title), std::string(e->body)};
}

}  // namespace

void Register() {
    Prefabs::RegisterMessageWindows();
    Prefabs::RegisterSavingIndicator();
    Prefabs::RegisterBubbles();
}

GameObject* BuildPersistentInterface() {
    Register();
    // The stored volumes hold from the first sound on, not only once the settings window is opened.
    if (!UISoundManager::Instance()) {
        auto* sounds = GameObject::Create("UISoundManager")->AddComponent<UISoundManager>();
        if (sounds->audioSource) sounds->audioSource->SetVolume(VolumeController::StoredVolume(VolumeController::VolumeType::SFX));
    }
    if (!JukeBox::Instance()) {
        auto* music = GameObject::Create("JukeBox")->AddComponent<JukeBox>();
        if (music->audioSource) music->audioSource->SetVolume(VolumeController::StoredVolume(VolumeController::VolumeType::Music));
    }

    // One persistent root holds the shared canvas; asked again, the first one is handed back.
    PersistentUIManager* root = PersistentUIManager::Instance();
    if (!root) root = GameObject::Create("PersistentUIManager")->AddComponent<PersistentUIManager>();
    if (root->canvas) return root->canvas.Get();

    UiTheme::DefineTextStyles();
    UiNode canvas = UiNode::Canvas("PersistentCanvas", PersistentCanvas::kSortingOrder).Add<PersistentCanvas>();
    Prefabs::BuildPlayerBar(canvas.go());

    std::vector<Prefabs::HintText> hints;
    for (const std::string& key : FirstTimeActionKeys::All()) hints.push_back(HintFor(key));
    Prefabs::BuildHints(canvas.go(), hints);
    // Messages answer what just happened (or why the game starts as it does), so they show over
    // a lesson that is up, which waits behind them.
    GameObject* messages = canvas.Child("ErrorMessages").Fill().go();

    canvas.Add<UIFunctions>([messages](UIFunctions& ui) { ui.errorMessages = messages; });
    root->canvas = canvas.go();
    return canvas.go();
}

}  // namespace InterfacePrefabs
