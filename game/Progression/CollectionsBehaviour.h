#pragma once
// The collection book: a full-screen window of the tank scene with a tab per species and one for
// the rare fish, every fish type a card (a dark silhouette unseen, faded seen, in colour and
// animated owned, gold for an owned rare fish), each tab's share owned, and pages of cards. A tap
// on a known card opens the fish's collection window. The rules are CollectionRules; the tree is
// Prefabs::BuildCollectionBook, which binds the fields below.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "game/Progression/CollectionRules.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Sprite;
class Text;
}  // namespace engine
class TabManager;

// What a card of the book is made of (its template binds them).
class CollectionCard : public engine::Component {
public:
    engine::Ref<engine::Image> background, itemSprite;
    engine::Ref<engine::Button> button;
};

class CollectionsBehaviour : public engine::Component {
public:
    using Page = CollectionRules::Page;

    struct FishAnimationData {
        std::vector<std::shared_ptr<engine::Sprite>> Frames;
        engine::CoroutineHandle AnimationCoroutine;
        std::string CurrentFishType;
    };
    // A tab of the bar: its own image (which the tab bar marks as selected) and its icon.
    struct Tab {
        std::string name;
        engine::Ref<engine::Image> tab, icon;
    };

    void Awake() override;
    void OnDestroy() override;

    void OpenCollections();
    void CloseCollections();
    // The tab named by the icon's sprite (its first word: "Goldfish", "Unique"); others are ignored.
    void SwitchTab(engine::Image* icon);
    void NextPage();
    void PrevPage();
    // A card's tap: the collection window for a seen or owned fish; nothing for an unseen one.
    void ShowFishInfo(const std::string& fishType);

    bool collectionsOpen = false;
    std::map<std::string, std::vector<Page>> tabPages;
    std::string currentTab = "Goldfish";
    int pageNumber = 0;
    std::vector<engine::Ref<engine::GameObject>> instantiatedItems;
    std::vector<std::pair<engine::Ref<engine::Image>, FishAnimationData>> fishAnimations;
    int windowWidth = 0, windowHeight = 0;
    std::string currentColor;
    std::shared_ptr<engine::Sprite> backgroundLocked, backgroundUnlocked, backgroundGold;

    // Bound by the builder.
    engine::Ref<engine::GameObject> CollectionsWindow;
    engine::Ref<TabManager> tabManager;
    std::vector<Tab> tabs;
    engine::Ref<engine::RectTransform> itemTransform;
    engine::Prefab collectionItemPrefab;
    engine::Ref<engine::Text> completionText, speciesAndCompletionTxt;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Button> btnNext, btnPrev;

    // The preference that stops the Next button's pulse for good.
    static constexpr const char* kHasClickedNext = "HasClickedCollectionsNext";

private:
    std::vector<CollectionRules::SpritePtr> GetSprites(const std::string& tab) const;
    void PopulatePagesForTab(const std::string& tab);
    void DisplayItems(const std::vector<CollectionRules::PageItem>& items);
    void DestroyItems();
    void ShowCurrentPage();
    void UpdateTexts(const std::string& tab);
    void UpdateTabAppearance(engine::Image* icon, const std::string& tab);
    void UpdateAllTabAppearances();
    void UpdateButtons();
    bool NextShouldPulse() const;
    void StartPulse();
    void StopPulse();
    static Config::FishCollectionState StateOf(const std::string& fishType);
};
