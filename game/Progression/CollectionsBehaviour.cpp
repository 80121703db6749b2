/*
 * Runs the collection book on screen: opening it packs the pages of all tabs into tabPages, and
 * currentTab and pageNumber then pick the page whose cards are instantiated. Opening, switching
 * tabs and paging change those two fields and then call ShowCurrentPage and UpdateButtons, which
 * both read them. DisplayItems only adds cards, so DestroyItems has to clear the old ones before
 * another page is shown. Fish states are looked up through the current player on each use and are
 * not stored here.
 */
#include "game/Progression/CollectionsBehaviour.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAssets.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "game/Core/AssetManager.h"
#include "game/Core/Save/Player.h"
#include "game/Sound/UISoundManager.h"
#include "game/UI/Components/TabManager.h"
#include "game/UI/FishInfoWindowManager.h"
#include "game/UI/HintManager.h"
#include "game/UI/UIAnimationUtility.h"
#include "game/UI/UIFunctions.h"
#include "game/UI/UiPlayer.h"
#include "game/UI/UiWindows.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;
using State = Config::FishCollectionState;

namespace {

// The Next button rests flipped vertically, so every scale the pulse uses needs a negative y or
// the button would turn over.
constexpr Vector3 kNextScale(1, -1, 1);
constexpr Color kDark(0, 0, 0, 0.5f);
constexpr Color kFaded(1, 1, 1, 0.5f);
constexpr Color kGoldTab(1, 0.92f, 0.016f, 1);

// Dims the image through its alpha alone, so whatever tint it has stays. A null button is ignored.
void EnableButton(Button* button, bool on) {
    if (!button) return;
    button->SetInteractable(on);
    if (auto* image = button->gameObject()->GetComponent<Image>()) {
        Color c = image->color();
        c.a = on ? 1.0f : 0.3f;
        image->SetColor(c);
    }
}

}  // namespace

void CollectionsBehaviour::Awake() {
    backgroundLocked = SpriteAssets::Load("Art/UI/Sliced/PanelRed");
    backgroundUnlocked = SpriteAssets::Load("Art/UI/Sliced/PanelGreen");
    backgroundGold = SpriteAssets::Load("Art/UI/Sliced/PanelGold");
    // The registered callback captures a Ref and tests it before reading the flag, so it answers
    // false instead of touching a component that is gone.
    Ref<CollectionsBehaviour> self(this);
    UiWindows::Register(this, [self] { return self && self->collectionsOpen; });
}

void CollectionsBehaviour::OnDestroy() { DestroyItems(); }

// Without a player every fish is unseen, so the book still opens, all dark. Being static, the
// method can be handed to ProgressOf as a plain function.
Config::FishCollectionState CollectionsBehaviour::StateOf(const std::string& fishType) {
    const Player* player = UiPlayer::Current();
    return player ? player->GetFishCollectionState(fishType) : State::Unseen;
}

std::vector<CollectionRules::SpritePtr> CollectionsBehaviour::GetSprites(const std::string& tab) const {
    return CollectionRules::SpritesOfTab(AssetManager::GetAllFishSprites(), tab, currentColor);
}

void CollectionsBehaviour::PopulatePagesForTab(const std::string& tab) {
    // The area is measured again for each packing, with fractions cut off. If no transform is
    // bound, the last size stays in use, which is 0 x 0 at the start.
    if (itemTransform) {
        const Rect r = itemTransform->rect();
        windowWidth = static_cast<int>(r.width);
        windowHeight = static_cast<int>(r.height);
    }
    tabPages[tab] = CollectionRules::PopulatePages(GetSprites(tab), windowWidth, windowHeight);
}

void CollectionsBehaviour::UpdateTexts(const std::string& tab) {
    const CollectionRules::TabProgress p = CollectionRules::ProgressOf(GetSprites(tab), &StateOf);
    if (speciesAndCompletionTxt) speciesAndCompletionTxt->SetText(CollectionRules::SpeciesAndCompletionText(tab, p));
    if (completionText) completionText->SetText(CollectionRules::CompletionText(p));
    // The slider takes a fraction, so 42 percent becomes 0.42.
    if (slider) slider->SetValueWithoutNotify(CollectionRules::OwnedPercent(p) / 100.0f);
    Log::Info("ZOK: Total sprites for " + tab + ": " + std::to_string(p.all));
    Log::Info("ZOK: Owned fish count for " + tab + ": " + std::to_string(p.owned));
    Log::Info("ZOK: Raw percentage calculation: " + std::to_string(p.owned) + "/" + std::to_string(p.all) + " = " +
              std::to_string(CollectionRules::OwnedPercent(p)) + "%");
}

void CollectionsBehaviour::UpdateTabAppearance(Image* icon, const std::string& tab) {
    if (!icon || tab.empty()) return;
    switch (CollectionRules::LookOf(CollectionRules::ProgressOf(GetSprites(tab), &StateOf))) {
        // Leaves the colour the icon already has, as there is no progress to show.
        case CollectionRules::TabLook::Unchanged: break;
        case CollectionRules::TabLook::Dark: icon->SetColor(kDark); break;
        case CollectionRules::TabLook::Lit: icon->SetColor(Color::White()); break;
        case CollectionRules::TabLook::Complete: icon->SetColor(kGoldTab); break;
    }
}

void CollectionsBehaviour::UpdateAllTabAppearances() {
    for (const Tab& t : tabs) UpdateTabAppearance(t.icon.Get(), t.name);
}

void CollectionsBehaviour::OpenCollections() {
    UISoundManager::Play("open");
    if (CollectionsWindow) CollectionsWindow->SetActive(true);
    if (tabManager) tabManager->SetDefaultTab();
    // Drops the pages of the previous opening, which CloseCollections leaves in place.
    tabPages.clear();
    currentTab = "Goldfish";
    UpdateTexts(currentTab);
    // All tabs are packed up front because SwitchTab ignores a tab that has no entry in tabPages.
    for (const std::string& tab : CollectionRules::TabNames()) PopulatePagesForTab(tab);
    UpdateAllTabAppearances();
    pageNumber = 0;
    if (UIFunctions* ui = UIFunctions::Instance()) {
        ui->ToggleBlueScreen(true);
        ui->ToggleUI(false);
        ui->TogglePlayerBar(false);
    }
    collectionsOpen = true;
    // Needs currentTab, pageNumber and the packed pages from above; with any of them missing it
    // would show nothing or the wrong page.
    ShowCurrentPage();
    UpdateButtons();
    if (HintManager* hints = HintManager::Instance(); hints && UiPlayer::IsFirstTime("FirstTimeCollections")) {
        // The second hint is started from the first one's callback, so they come one after the
        // other. The manager is looked up again there, since the callback runs later and the
        // earlier pointer may no longer hold.
        hints->ShowHint("FirstTimeCollections", [] {
            UISoundManager::Play("click1");
            if (HintManager* h = HintManager::Instance())
                h->ShowHint("FirstTimeCollections2", [] { UISoundManager::Play("click1"); });
        });
    }
}

void CollectionsBehaviour::CloseCollections() {
    if (CollectionsWindow) CollectionsWindow->SetActive(false);
    UISoundManager::Play("close");
    collectionsOpen = false;
    if (UIFunctions* ui = UIFunctions::Instance()) {
        ui->ToggleBlueScreen(false);
        ui->ToggleUI(true);
        ui->TogglePlayerBar(true);
    }
    // Removes the cards and stops their animations, so none keep running behind the closed window.
    DestroyItems();
}

void CollectionsBehaviour::SwitchTab(Image* icon) {
    if (!icon || !icon->sprite()) return;
    const std::string tab = Utility::GetWordFromString(icon->sprite()->name(), 0);
    // An unknown name leaves before anything is changed, so the current tab and its cards stay as
    // they are.
    if (!tabPages.contains(tab)) return;
    UpdateTabAppearance(icon, tab);
    // Packs the tab anew, so its pages follow the present colour filter and area size and not
    // those at opening.
    PopulatePagesForTab(tab);
    currentTab = tab;
    UpdateTexts(tab);
    // The old tab's page number may not exist in the new tab, and ShowCurrentPage would then show
    // nothing.
    pageNumber = 0;
    DestroyItems();
    ShowCurrentPage();
    UpdateButtons();
    UISoundManager::Play("click2");
}

void CollectionsBehaviour::NextPage() {
    // Recorded before UpdateButtons runs, because NextShouldPulse looks for this key.
    PlayerPrefs::SetInt(kHasClickedNext, 1);
    PlayerPrefs::Save();
    const auto it = tabPages.find(currentTab);
    // The size becomes an int before 1 is subtracted, so an empty list gives -1 and not a huge
    // unsigned number. On the last page the number stays put and the same page is rebuilt.
    if (it != tabPages.end() && pageNumber < static_cast<int>(it->second.size()) - 1) ++pageNumber;
    UpdateButtons();
    DestroyItems();
    ShowCurrentPage();
    UISoundManager::Play("click1");
}

void CollectionsBehaviour::PrevPage() {
    pageNumber = std::max(0, pageNumber - 1);
    UpdateButtons();
    DestroyItems();
    ShowCurrentPage();
    UISoundManager::Play("click1");
}

void CollectionsBehaviour::ShowCurrentPage() {
    const auto it = tabPages.find(currentTab);
    if (it == tabPages.end() || pageNumber < 0 || pageNumber >= static_cast<int>(it->second.size())) return;
    DisplayItems(it->second[static_cast<size_t>(pageNumber)].PageItems);
}

void CollectionsBehaviour::DisplayItems(const std::vector<CollectionRules::PageItem>& items) {
    if (!itemTransform) return;
    for (const CollectionRules::PageItem& item : items) {
        GameObject* go = Instantiate(collectionItemPrefab, itemTransform->transform());
        if (!go) continue;
        go->SetName(item.Sprite->name());
        // Recorded as soon as it exists, because DestroyItems removes only the cards in this list.
        instantiatedItems.emplace_back(go);
        const std::string type = CollectionRules::FishTypeOf(*item.Sprite);
        const State state = StateOf(type);
        if (auto* rt = go->GetComponent<RectTransform>()) {
            rt->SetSizeDelta(CollectionRules::CardSize(*item.Sprite));
            rt->SetAnchoredPosition(item.Position);
        }
        auto* card = go->GetComponent<CollectionCard>();
        // A template without a CollectionCard falls back on the Image and Button of its root
        // object.
        Image* background = card ? card->background.Get() : go->GetComponent<Image>();
        if (background) {
            const bool gold = type.find("Unique") != std::string::npos;
            // Only owning the fish changes the background; a fish merely seen keeps the locked
            // one, rare or not.
            background->SetSprite(state == State::Owned ? (gold ? backgroundGold : backgroundUnlocked) : backgroundLocked);
        }
        if (Image* fish = card ? card->itemSprite.Get() : nullptr) {
            const auto* frames = AssetManager::GetFishSprites(type);
            // Shows the first cached frame of the type, or the sprite the page was packed with
            // when there are none.
            fish->SetSprite(frames && !frames->empty() ? frames->front() : item.Sprite);
            fish->SetColor(state == State::Unseen ? kDark : state == State::Seen ? kFaded : Color::White());
            // A single frame has nothing to animate, and unowned fish stay still.
            if (state == State::Owned && frames && frames->size() > 1) {
                // The coroutine's handle is kept with the frames so that DestroyItems can stop it.
                FishAnimationData data{*frames, UIAnimationUtility::AnimateFish(this, fish, *frames, 1), item.Sprite->name()};
                fishAnimations.emplace_back(Ref<Image>(fish), std::move(data));
            }
        }
        Button* button = card ? card->button.Get() : go->GetComponent<Button>();
        if (!button) button = go->AddComponent<Button>();
        Ref<CollectionsBehaviour> self(this);
        // The type is captured by value, since this loop's variables are gone by the time of a
        // tap.
        button->onClick.AddListener([self, type] {
            if (self) self->ShowFishInfo(type);
        });
    }
}

void CollectionsBehaviour::DestroyItems() {
    // Coroutines stop before the cards go, as they work on images belonging to those cards. Both
    // lists end up empty, so a second call does nothing.
    for (auto& [image, data] : fishAnimations) StopCoroutine(data.AnimationCoroutine);
    fishAnimations.clear();
    for (const auto& item : instantiatedItems)
        if (item) Destroy(item.Get());
    instantiatedItems.clear();
}

void CollectionsBehaviour::ShowFishInfo(const std::string& fishType) {
    // The state is read at the tap and not when the card was made, so a fish discovered in between
    // opens its window.
    if (StateOf(fishType) == State::Unseen) return;
    if (FishInfoWindowManager* windows = FishInfoWindowManager::Instance()) windows->ShowFishCollectionInfo(fishType);
}

// True when the first page is showing, Next was never clicked, all fish on that page are unseen
// and a later page has a known one. With page 0 all dark and one seen fish on page 1, the button
// hints that there is something further on.
bool CollectionsBehaviour::NextShouldPulse() const {
    if (pageNumber != 0 || PlayerPrefs::HasKey(kHasClickedNext)) return false;
    const auto it = tabPages.find(currentTab);
    if (it == tabPages.end() || it->second.empty()) return false;
    auto typeOf = [](const CollectionRules::PageItem& item) { return CollectionRules::FishTypeOf(*item.Sprite); };
    for (const auto& item : it->second.front().PageItems)
        if (StateOf(typeOf(item)) != State::Unseen) return false;
    // Starts at 1 because the loop above has already found page 0 to be all unseen.
    for (size_t p = 1; p < it->second.size(); ++p)
        for (const auto& item : it->second[p].PageItems)
            if (StateOf(typeOf(item)) != State::Unseen) return true;
    return false;
}

// Expects btnNext to be bound, which UpdateButtons checks. It can be called repeatedly: the
// running tween is killed first so endless ones do not pile up, and the scale is reset so the
// swing starts from rest and not from a half-grown size.
void CollectionsBehaviour::StartPulse() {
    Transform* t = btnNext->transform();
    Tweens::Kill(t, TweenProperty::Scale);
    t->SetLocalScale(kNextScale);
    Tweens::Scale(t, Vector3(1.2f, -1.2f, 1.2f), 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void CollectionsBehaviour::StopPulse() {
    Transform* t = btnNext->transform();
    Tweens::Kill(t, TweenProperty::Scale);
    // The killed tween may have stopped in mid-swing, so the resting scale is put back.
    t->SetLocalScale(kNextScale);
}

void CollectionsBehaviour::UpdateButtons() {
    const auto it = tabPages.find(currentTab);
    // A tab without pages counts as 0, which makes the test 0 < -1 and disables Next.
    const int pages = it == tabPages.end() ? 0 : static_cast<int>(it->second.size());
    const bool next = pageNumber < pages - 1;
    EnableButton(btnNext.Get(), next);
    // A disabled Next keeps a pulse that is running.
    if (next && btnNext) NextShouldPulse() ? StartPulse() : StopPulse();
    EnableButton(btnPrev.Get(), pageNumber > 0);
}
