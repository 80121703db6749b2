#pragma once
// UIFunctions: the shared interface service on a persistent object: message windows, the loading
// screen, the saving indicator, the tank screen's controls as a group, the dim backdrop and the
// controls hidden during a friend's tank visit. After each scene load it finds the scene's
// controls again by their object names.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/ui/Ui.h"

// What a message window's template binds for the code that fills it in: the error or info icon
// ("Prefabs/MessageWindow"), the sender's name ("Prefabs/BreedingBoostMsg").
class MessageWindowParts : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> playerName;
};

class UIFunctions : public engine::Component {
public:
    // The live one, else null.
    static UIFunctions* Instance() { return instance_.Get(); }

    bool mouseDownOutside = false;
    engine::Ref<engine::GameObject> btnFishing, btnFood, navBar, btnSettings, playerBar, rankBtn, visibilityBtn;
    std::vector<engine::Ref<engine::GameObject>> UIElements;
    std::vector<engine::Ref<engine::GameObject>> friendUIElementsToHide;
    engine::Ref<engine::RawImage> blueScreen;
    bool isTransitioning = false;
    engine::Prefab loadingScreenPrefab;
    engine::Ref<engine::GameObject> activeLoadingScreen;
    engine::Prefab savingIndicatorPrefab;
    engine::Ref<engine::GameObject> errorMessages;  // set by the shared interface: where message windows open
    engine::Ref<engine::GameObject> savingIndicator;
    // The reveal shown while the loading screen is removed.
    engine::Prefab bubbleTransitionPrefab{"Prefabs/BubbleTransition"};
    // Told when the loading screen has gone (its progress goes back to 0).
    static std::function<void()>& onLoadingScreenRemoved();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowMessage(const std::string& message, bool isError = true, int fontSize = 5);
    void ShowMessage(const std::string& message, std::function<void()> callback, bool isError = true,
                     int fontSize = 5);
    // `senderName` is another player's text: shown literally.
    void ShowBreedingBoostMessage(const std::string& senderName);
    void ShowBreedingBoostSentMessage();
    void ShowLoadingScreen();
    void HideLoadingScreen();
    void ShowSavingIndicator();
    void HideSavingIndicator();
    void ShowSaveError();
    void ShowSavedConfirmation();
    void ToggleUI(bool state);
    void ToggleBlueScreen(bool state);
    void TogglePlayerBar(bool state);
    void HideFriendUIElements();
    void ShowFriendUIElements();
    static void ShowCanvasGroup(engine::CanvasGroup* group);
    static void HideCanvasGroup(engine::CanvasGroup* group);
    bool ClickedOutside(const std::vector<engine::RectTransform*>& rects);
    void MsgClose(engine::GameObject* window);
    bool isUIWindowOpen() const;
    // Makes the location's extra background layers as siblings of `background` (sky first, then
    // clouds, then the background) and gives the background the location's animation. The caller
    // owns the layers returned.
    std::vector<engine::Ref<engine::GameObject>> SpawnExtraFishingBgElements(const std::string& currentIslandType,
                                                                             engine::GameObject* background);

    // The scene's controls the interface shows and hides as a group. A scene's builder hands them
    // here; after that scene has loaded they are the ones used. A scene that hands none has none.
    struct SceneControls {
        engine::Ref<engine::GameObject> btnFishing, btnFood, rankBtn, navBar, btnSettings, visibilityBtn;
        engine::Ref<engine::RawImage> blueScreen;
    };
    static void HandSceneControls(SceneControls controls);
    // Forgets controls handed and not yet taken.
    static void DropHandedControls();

    // Takes the handed controls now (it also runs after every scene load).
    void FindControls();

private:
    engine::GameObject* MakeWindow(const std::string& templatePath);
    engine::Coroutine DestroyLoadingScreenAfterDelay(float delay);
    uint64_t sceneToken_ = 0;
    static engine::Ref<UIFunctions> instance_;
};
