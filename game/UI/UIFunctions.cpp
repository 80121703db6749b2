/*
 * Gives the game one persistent place for interface work: message windows, the loading screen, the
 * saving indicator, and showing or hiding a scene's controls. A scene hands its controls over
 * through HandSceneControls; FindControls takes them in Awake and after each scene load, and
 * rebuilds the lists that the toggles walk. Message windows are made under errorMessages and
 * removed by their own button. The loading screen is kept apart, with a flag that guards its
 * delayed removal.
 */
#include "game/UI/UIFunctions.h"

#include <cctype>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineStatic.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteAssets.h"
#include "game/Core/AssetManager.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/BubbleTransition.h"
#include "game/UI/HideUIBehaviour.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/UiWindows.h"

using namespace engine;

Ref<UIFunctions> UIFunctions::instance_;
// Called by DestroyLoadingScreenAfterDelay once the screen has been let go; an empty slot is
// skipped.
std::function<void()>& UIFunctions::onLoadingScreenRemoved() {
    static EngineStatic<std::function<void()>> slot;
    return *slot;
}

namespace {
void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
std::string Lower(std::string s) {
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast
    // to unsigned char.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

void UIFunctions::Awake() {
    if (!ClaimSingleton(instance_, this)) return;
    DontDestroyOnLoad(gameObject());
    // Takes controls handed over before this object woke; those of later scenes arrive through the
    // sceneLoaded subscription.
    FindControls();
}

void UIFunctions::OnEnable() {
    Ref<UIFunctions> self(this);
    sceneToken_ = SceneManager::sceneLoaded().Subscribe([self](const Scene&) {
        if (self) self->FindControls();
    });
}

void UIFunctions::OnDisable() {
    if (sceneToken_) SceneManager::sceneLoaded().Unsubscribe(sceneToken_);
    // Zero marks no subscription, so a second OnDisable does not unsubscribe again.
    sceneToken_ = 0;
}

namespace {
// The optional separates "nothing handed over" from a set of controls whose members are empty.
std::optional<UIFunctions::SceneControls>& Handed() {
    static EngineStatic<std::optional<UIFunctions::SceneControls>> handed;
    return *handed;
}
}  // namespace

// Holds one set at a time: a second hand-over before FindControls runs replaces the first.
void UIFunctions::HandSceneControls(SceneControls controls) { Handed() = std::move(controls); }
void UIFunctions::DropHandedControls() { Handed().reset(); }

// Uses a hand-over once and then clears it. If nothing was handed over, the scene controls all
// become empty, which drops the previous scene's references, and the toggles skip them. A scene
// must therefore hand over its controls before sceneLoaded reaches this object.
void UIFunctions::FindControls() {
    SceneControls c;
    if (Handed()) {
        c = std::move(*Handed());
        Handed().reset();
    }
    btnFishing = c.btnFishing;
    btnFood = c.btnFood;
    rankBtn = c.rankBtn;
    navBar = c.navBar;
    btnSettings = c.btnSettings;
    visibilityBtn = c.visibilityBtn;
    blueScreen = c.blueScreen;
    // The bar outlives scenes, so it comes from its singleton and not from the hand-over. It stays
    // empty until the next FindControls if no PlayerBar is live yet.
    playerBar = PlayerBar::Instance() ? PlayerBar::Instance()->playerBar : nullptr;
    savingIndicatorPrefab = Prefab{"Prefabs/SavingIndicator"};
    loadingScreenPrefab = Prefab{"Prefabs/LoadingScreen"};
    // These lists hold copies of the Refs, so they must be built after the fields are set.
    // UIElements leaves out the player bar, which has its own toggle; the friend list includes it
    // but leaves out btnFood.
    UIElements = {btnFishing, btnFood, navBar, btnSettings, rankBtn, visibilityBtn};
    friendUIElementsToHide = {btnFishing, navBar, playerBar, btnSettings, rankBtn, visibilityBtn};
}

// Returns null when the scene has no parent for windows; the callers then stop before they change
// anything else.
GameObject* UIFunctions::MakeWindow(const std::string& templatePath) {
    GameObject* parent = errorMessages.Get();
    if (!parent) {
        Log::Warning("No ErrorMessages object in this scene; window " + templatePath + " not shown");
        return nullptr;
    }
    return Instantiate(templatePath, parent->transform());
}

void UIFunctions::ShowMessage(const std::string& message, bool isError, int fontSize) {
    ShowMessage(message, nullptr, isError, fontSize);
}

void UIFunctions::ShowMessage(const std::string& message, std::function<void()> callback, bool isError,
                              int fontSize) {
    GameObject* window = MakeWindow("Prefabs/MessageWindow");
    if (!window) return;
    if (auto* rt = window->GetComponent<RectTransform>()) {
        // Anchors at opposite corners with zero offsets stretch the window over its whole parent.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
    if (auto* text = window->GetComponentInChildren<Text>(true)) {
        text->SetText(message);
        text->SetFontSize(fontSize);
    }
    auto error = SpriteAssets::Load("Art/UI/Icons/ExclamationMark");
    auto info = SpriteAssets::Load("Art/UI/Icons/Info");
    if (const auto* parts = window->GetComponent<MessageWindowParts>(); parts && parts->icon)
        parts->icon->SetSprite(isError ? error : info);
    UISoundManager::Play(isError ? "error" : "bitealert");
    if (auto* button = window->GetComponentInChildren<Button>(true)) {
        // The listener keeps a Ref to the window rather than a bare pointer, and takes over the
        // callback, which has to last until the button is pressed.
        Ref<GameObject> ref(window);
        button->onClick.AddListener([ref, callback = std::move(callback)] {
            UISoundManager::Play("click1");
            Destroy(ref.Get());
            if (callback) callback();
        });
    }
}

void UIFunctions::ShowBreedingBoostMessage(const std::string& senderName) {
    GameObject* window = MakeWindow("Prefabs/BreedingBoostMsg");
    if (!window) return;
    // Hidden only once the window exists, because the window's button is what brings the bar back.
    TogglePlayerBar(false);
    if (const auto* parts = window->GetComponent<MessageWindowParts>(); parts && parts->playerName)
        parts->playerName->SetText(EscapeRichText(senderName));
    if (auto* button = window->GetComponentInChildren<Button>(true)) {
        Ref<GameObject> ref(window);
        Ref<UIFunctions> self(this);
        button->onClick.AddListener([ref, self] {
            UISoundManager::Play("click1");
            Destroy(ref.Get());
            if (self) self->TogglePlayerBar(true);
        });
    }
    UISoundManager::Play("bitealert");
}

void UIFunctions::ShowBreedingBoostSentMessage() {
    GameObject* window = MakeWindow("Prefabs/BreedingBoostSentMsg");
    if (!window) return;
    if (auto* button = window->GetComponentInChildren<Button>(true)) {
        Ref<GameObject> ref(window);
        button->onClick.AddListener([ref] {
            UISoundManager::Play("click1");
            Destroy(ref.Get());
        });
    }
    UISoundManager::Play("bitealert");
}

void UIFunctions::ShowLoadingScreen() {
    // One loading screen at a time: further calls leave the existing one in place.
    if (activeLoadingScreen) return;
    // The path is still empty if FindControls has not run yet.
    if (loadingScreenPrefab.path.empty()) loadingScreenPrefab = Prefab{"Prefabs/LoadingScreen"};
    if (!loadingScreenPrefab) return;
    activeLoadingScreen = Instantiate(loadingScreenPrefab);
    // The screen has to outlast the scene change that it covers.
    if (activeLoadingScreen) DontDestroyOnLoad(activeLoadingScreen.Get());
}

void UIFunctions::HideLoadingScreen() {
    if (!activeLoadingScreen || isTransitioning) return;
    // Set before the reveal starts, because the reveal calls this method again when it ends. That
    // call returns at the guard above while removal is pending, or when the screen is already
    // gone.
    isTransitioning = true;
    if (bubbleTransitionPrefab)
        if (GameObject* reveal = Instantiate(bubbleTransitionPrefab))
            if (auto* bubbles = reveal->GetComponent<BubbleTransition>()) bubbles->PlayRevealTransition([self = Ref<UIFunctions>(this)] {
                    if (self) self->HideLoadingScreen();
                });
    // The timer removes the screen whether or not a reveal could be played.
    StartCoroutine(DestroyLoadingScreenAfterDelay(0.3f));
}

Coroutine UIFunctions::DestroyLoadingScreenAfterDelay(float delay) {
    co_await WaitForSeconds{delay};
    Destroy(activeLoadingScreen.Get());
    // The reference and the flag are cleared before the hook runs, so a hook that calls
    // ShowLoadingScreen gets a new screen.
    activeLoadingScreen = nullptr;
    isTransitioning = false;
    if (const auto& removed = onLoadingScreenRemoved()) removed();
}

void UIFunctions::ShowSavingIndicator() {
    // A missing template leaves the indicator empty instead of trying to create it.
    savingIndicator = Templates::Exists("Prefabs/SavingIndicator") ? Instantiate("Prefabs/SavingIndicator") : nullptr;
}

void UIFunctions::HideSavingIndicator() {
    Log::Info("Hiding saving indicator");
    Destroy(savingIndicator.Get());
    savingIndicator = nullptr;
}

void UIFunctions::ShowSaveError() { Log::Info("Showing save error"); }
void UIFunctions::ShowSavedConfirmation() { Log::Info("Showing saved confirmation"); }

void UIFunctions::ToggleUI(bool state) {
    for (const auto& e : UIElements) SetActive(e, state);
}

void UIFunctions::ToggleBlueScreen(bool state) {
    if (blueScreen) blueScreen->SetEnabled(state);
}

void UIFunctions::TogglePlayerBar(bool state) { SetActive(playerBar, state); }

void UIFunctions::HideFriendUIElements() {
    for (const auto& e : friendUIElementsToHide) SetActive(e, false);
}

// Turns the whole list on; which elements were visible before HideFriendUIElements is not
// remembered.
void UIFunctions::ShowFriendUIElements() {
    for (const auto& e : friendUIElementsToHide) SetActive(e, true);
}

void UIFunctions::ShowCanvasGroup(CanvasGroup* group) {
    if (!group) return;
    group->SetAlpha(1);
    group->interactable = true;
    group->blocksRaycasts = true;
}

// Alpha alone would leave an unseen group still taking taps, so input is switched off with it.
void UIFunctions::HideCanvasGroup(CanvasGroup* group) {
    if (!group) return;
    group->SetAlpha(0);
    group->interactable = false;
    group->blocksRaycasts = false;
}

// True on the frame of a release when both the press and the release were outside all the rects. A
// press inside that is dragged out gives false. It has to be called every frame, or it misses the
// press; null rects are skipped, and an empty list makes every point outside.
bool UIFunctions::ClickedOutside(const std::vector<RectTransform*>& rects) {
    const Vector3 p = Input::mousePosition();
    bool outside = true;
    for (RectTransform* r : rects)
        if (r && r->ContainsScreenPoint({p.x, p.y})) outside = false;
    if (Input::GetMouseButtonDown(0)) mouseDownOutside = outside;
    if (Input::GetMouseButtonUp(0) && outside && mouseDownOutside) {
        mouseDownOutside = false;
        return true;
    }
    return false;
}

void UIFunctions::MsgClose(GameObject* window) {
    if (window) window->SetActive(false);
    UISoundManager::Play("click1");
}

// Relies on the windows that registered with UiWindows, as SettingsManager does in its Awake.
bool UIFunctions::isUIWindowOpen() const {
    return UiWindows::AnyOpen();
}

// Creates the location's layers as siblings of the background and returns them, so the caller can
// remove them later. Layers that fail to instantiate are left out of the result.
std::vector<Ref<GameObject>> UIFunctions::SpawnExtraFishingBgElements(const std::string& currentIslandType,
                                                                       GameObject* background) {
    std::vector<Ref<GameObject>> created;
    if (!background) {
        Log::Error("Background GameObject is missing; no extra fishing background elements for " + currentIslandType);
        return created;
    }
    const std::vector<Prefab> layers = AssetManager::GetFishingBgElementsByLocation(currentIslandType);
    if (layers.empty()) Log::Warning("No elements found at path: " + currentIslandType);
    Transform* parent = background->transform()->parent();
    for (const Prefab& layer : layers) {
        GameObject* go = Instantiate(layer, parent);
        if (!go) continue;
        created.emplace_back(go);
        // Matching ignores case and accepts extra text around the key, so "LakeSky_2" counts as a
        // sky layer.
        const std::string name = Lower(go->name());
        // Sibling order decides what is drawn behind: sky at 0, clouds at 1, background at 2.
        // Other layers stay where Instantiate put them.
        if (Contains(name, "coastsky") || Contains(name, "lakesky")) {
            go->transform()->SetSiblingIndex(0);
        } else if (Contains(name, "coastclouds") || Contains(name, "lakeclouds")) {
            go->transform()->SetSiblingIndex(1);
            background->transform()->SetSiblingIndex(2);
        }
    }

    // The location's animation replaces whatever state machine the background had, at once.
    auto controller = AssetManager::GetFishingBgAnimatorController(currentIslandType);
    if (controller) Log::Info("Animator controller loaded successfully");
    // The old Animator goes at once so that it is not beside the new one added below. Without a
    // controller for the location, the background is left with no Animator.
    if (Animator* old = background->GetComponent<Animator>()) DestroyImmediate(old);
    if (controller) {
        background->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
        Log::Info("New animator component added and controller assigned");
    }
    // The clip is handled apart from the controller: a location may have either, both or neither.
    // An Animation already on the background is reused.
    if (auto clip = AssetManager::GetAnimationClip(currentIslandType)) {
        Animation* player = background->GetComponent<Animation>();
        if (!player) player = background->AddComponent<Animation>();
        player->clip = clip;
        player->Play();
    }
    return created;
}
