// The progression screens in the real tank scene, reached by taps from the home screen: the
// collection book following the collection, its tabs and pages; the completion window on a table
// of collections, and full completion rolling the end credits once, which unlock their decoration,
// save and return to the tank with its music; the achievements window with its pages and trophies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioSource.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"
#include "game/Core/Save/PlayerData.h"
#include "game/Progression/AchievementsBehaviour.h"
#include "game/Progression/CollectionsBehaviour.h"
#include "game/Progression/CompletionWindowBehaviour.h"
#include "game/Progression/EndCredits.h"
#include "game/Sound/JukeBox.h"
#include "game/UI/FishInfoWindowManager.h"
#include "game/UI/UIFunctions.h"
#include "tests/game/CompletionCollections.h"
#include "tests/game/TankTestWorld.h"

namespace {

using engine::GameObject;
using engine::Image;
using State = Config::FishCollectionState;

// State set on the player before Loaded() is what the tank scene starts with; changes after it go
// through the player's own methods, as in play.
class ProgressionScreensTest : public tanktest::TankFixture {
protected:
    void SetUp() override {
        TankFixture::SetUp();
        // Once this key is set the Next button no longer pulses, so a key left from another run
        // would make the pulse test fail.
        engine::PlayerPrefs::DeleteKey(CollectionsBehaviour::kHasClickedNext);
        AssetManager::PreloadAllAssets();
    }
    // Writes the map entry directly and replaces any state already there.
    void SetState(const std::string& type, State state) {
        player->FishCollectionStates.insert_or_assign(type, Config::FishCollectionData(state, "river"));
    }
    // Taps the middle of the target's rectangle through the input path instead of calling its
    // handler. The asserts return from this helper only, so the calling test goes on after a
    // failure here.
    void Tap(GameObject* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->activeInHierarchy()) << target->name();
        const engine::Rect r = target->GetComponent<engine::RectTransform>()->worldRect();
        TapAt({r.x + r.width / 2, r.y + r.height / 2});
    }
    // Buttons and other components are held by reference; this overload checks that the reference
    // is set and hands its object to the tap above.
    template <class T>
    void Tap(const engine::Ref<T>& part) {
        ASSERT_TRUE(part);
        Tap(part->gameObject());
    }
    std::string SceneName() { return engine::SceneManager::GetActiveScene().name; }

    // The book.
    CollectionsBehaviour& Book() { return *engine::FindObjectOfType<CollectionsBehaviour>(true); }
    std::vector<GameObject*> Cards() {
        std::vector<GameObject*> cards;
        // A card removed in the current frame may still be in the list until its destruction is
        // carried out, so cards waiting for it are left out.
        for (const auto& c : Book().instantiatedItems)
            if (c && !c->IsPendingDestroy()) cards.push_back(c.Get());
        return cards;
    }
    // Card names carry a number that the type does not, so it is removed before comparing. The
    // result is null when no live card has the type, which the tests use to show that a fish is
    // not listed.
    GameObject* Card(const std::string& type) {
        for (GameObject* c : Cards())
            if (Utility::RemoveNumbers(c->name()) == type) return c;
        return nullptr;
    }
    // Dereferences without a check, so the card must exist and carry a CollectionCard.
    static CollectionCard& Parts(GameObject* card) { return *card->GetComponent<CollectionCard>(); }
    void OpenTab(const std::string& tab) {
        for (const auto& t : Book().tabs)
            if (t.name == tab) return Tap(t.tab);
        // Reached only when no tab has the name, since a match returns from the loop.
        FAIL() << "no tab " << tab;
    }
};

TEST_F(ProgressionScreensTest, TheBooksCardsFollowTheCollection) {
    // One fish seen and one owned out of 24. Only the owned one counts, so the share is 1/24 or
    // 4.17%, shown as 4%.
    SetState("GoldfishRedStriped", State::Seen);
    SetState("GoldfishBlueStriped", State::Owned);
    Loaded();
    TapUi("BtnCollection");
    CollectionsBehaviour& book = Book();
    ASSERT_TRUE(book.collectionsOpen);
    // Find skips inactive objects, so a hidden bar is simply not found; the same call finds it
    // again once the book is closed.
    EXPECT_FALSE(GameObject::Find("Nav Bar")) << "the tank's controls are hidden behind the book";
    EXPECT_EQ(Cards().size(), 24u) << "every goldfish on one page";
    EXPECT_EQ(book.speciesAndCompletionTxt->text(), "Goldfish - 4%");
    EXPECT_EQ(book.completionText->text(), "4%");
    // The bar takes the exact share and not the rounded 4% of the text.
    EXPECT_NEAR(book.slider->value(), 1.0f / 24, 1e-5f);

    GameObject* seen = Card("GoldfishRedStriped");
    GameObject* owned = Card("GoldfishBlueStriped");
    GameObject* unseen = Card("GoldfishGreenStriped");
    // The cards are dereferenced from here on, so a missing one has to end the test.
    ASSERT_TRUE(seen && owned && unseen);
    // Seen and unseen cards share the locked background and differ in the sprite's colour: a seen
    // fish keeps its colours at half alpha, an unseen one is black.
    EXPECT_EQ(Parts(seen).background->sprite(), book.backgroundLocked);
    EXPECT_FLOAT_EQ(Parts(seen).itemSprite->color().a, 0.5f);
    EXPECT_EQ(Parts(seen).itemSprite->color().r, 1);
    EXPECT_EQ(Parts(unseen).background->sprite(), book.backgroundLocked);
    EXPECT_EQ(Parts(unseen).itemSprite->color().r, 0) << "a dark silhouette";
    EXPECT_EQ(Parts(owned).background->sprite(), book.backgroundUnlocked);
    EXPECT_EQ(Parts(owned).itemSprite->color().a, 1);
    // An owned fish swims on its card.
    const auto first = Parts(owned).itemSprite->sprite();
    // Long enough for the swimming animation to leave the frame noted above.
    StepSeconds(0.7f);
    EXPECT_NE(Parts(owned).itemSprite->sprite(), first);

    // An unseen card ignores its tap; a seen one opens the fish's collection window over the book.
    FishInfoWindowManager& windows = *FishInfoWindowManager::Instance();
    Tap(unseen);
    EXPECT_FALSE(windows.fishCollectionInfoWindow->activeSelf());
    Tap(seen);
    EXPECT_TRUE(windows.fishCollectionInfoWindow->activeSelf());
    windows.CloseCollectionFishInfoWindow();
    Step();

    // A catch turns the card owned at the next opening.
    Tap(GameObject::Find("CollectionsWindow")->transform()->Find("Panel/BtnClose")->gameObject());
    EXPECT_FALSE(book.collectionsOpen);
    EXPECT_TRUE(GameObject::Find("Nav Bar"));
    // Closing removes the cards and opening builds them anew, which is why the catch below shows
    // up without the book being told about it.
    EXPECT_TRUE(Cards().empty());
    player->UpdateFishCollectionState("GoldfishGreenStriped", State::Owned);
    TapUi("BtnCollection");
    EXPECT_EQ(Parts(Card("GoldfishGreenStriped")).background->sprite(), book.backgroundUnlocked);
    // Two owned of 24 is 8.33%, shown as 8%.
    EXPECT_EQ(book.speciesAndCompletionTxt->text(), "Goldfish - 8%");
}

TEST_F(ProgressionScreensTest, TheRareTabListsTheRareClownfishInGoldOnceOwned) {
    SetState("UniqueClownfish", State::Owned);
    Loaded();
    TapUi("BtnCollection");
    OpenTab("Clownfish");
    EXPECT_EQ(Book().currentTab, "Clownfish");
    EXPECT_EQ(Card("UniqueClownfish"), nullptr);
    // The owned rare clownfish does not count for the Clownfish tab, which has nothing seen and so
    // still hides its name.
    EXPECT_EQ(Book().speciesAndCompletionTxt->text(), "???? - 0%");
    OpenTab("Unique");
    ASSERT_NE(Card("UniqueClownfish"), nullptr);
    EXPECT_EQ(Parts(Card("UniqueClownfish")).background->sprite(), Book().backgroundGold);
    // One owned of the 31 rare fish is 3.2%, shown as 3%.
    EXPECT_EQ(Book().speciesAndCompletionTxt->text(), "Rare - 3%");
    // Only the current page has card objects, so the whole tab is counted from its packed pages.
    size_t cards = 0;
    for (const auto& page : Book().tabPages["Unique"]) cards += page.PageItems.size();
    EXPECT_EQ(cards, 31u);
}

TEST_F(ProgressionScreensTest, NextPulsesTowardsAKnownFishOnALaterPageUntilFirstTapped) {
    Loaded();
    TapUi("BtnCollection");
    OpenTab("Arapaima");
    CollectionsBehaviour& book = Book();
    const auto& pages = book.tabPages["Arapaima"];
    ASSERT_EQ(pages.size(), 2u) << "the long arapaima fill two pages";
    EXPECT_TRUE(book.btnNext->interactable());
    EXPECT_FALSE(book.btnPrev->interactable());
    EXPECT_FLOAT_EQ(book.btnPrev->GetComponent<Image>()->color().a, 0.3f);
    EXPECT_FALSE(engine::Tweens::IsTweening(book.btnNext->transform(), engine::TweenProperty::Scale)) << "nothing known yet";

    // A fish seen on the second page: the first page's Next points there.
    const std::string later = CollectionRules::FishTypeOf(*pages[1].PageItems.front().Sprite);
    player->UpdateFishCollectionState(later, State::Seen);
    // The pulse is decided when a page is shown, so the tab is opened again after the state has
    // changed.
    OpenTab("Arapaima");
    // A quarter of a second puts the tween partly on its way, so the scale has visibly grown past
    // its resting value of 1.
    StepSeconds(0.25f);
    EXPECT_TRUE(engine::Tweens::IsTweening(book.btnNext->transform(), engine::TweenProperty::Scale));
    EXPECT_GT(book.btnNext->transform()->localScale().x, 1.0f);

    Tap(book.btnNext);
    // Page numbers start at 0, so this is the second and last page: Next turns off and Previous
    // turns on.
    EXPECT_EQ(book.pageNumber, 1);
    EXPECT_NE(Card(later), nullptr);
    EXPECT_FALSE(book.btnNext->interactable());
    EXPECT_TRUE(book.btnPrev->interactable());
    // The tap itself stores the key that ends the hint, and it does so on the first use of the
    // button.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(CollectionsBehaviour::kHasClickedNext));
    Tap(book.btnPrev);
    EXPECT_EQ(book.pageNumber, 0);
    // The seen fish is still on the later page, so without the stored key the pulse would start
    // again here.
    EXPECT_FALSE(engine::Tweens::IsTweening(book.btnNext->transform(), engine::TweenProperty::Scale)) << "never again";
    // The button rests with a y scale of -1, which flips it. Stopping the pulse has to restore
    // that sign and not just a scale of 1.
    EXPECT_FLOAT_EQ(book.btnNext->transform()->localScale().y, -1);
}

class CompletionScreenTest : public ProgressionScreensTest {
protected:
    // Looks the window up on each call, so it also finds the new one after the tank scene has been
    // loaded again.
    CompletionWindowBehaviour& Window() { return *CompletionWindowBehaviour::Instance(); }
    void Open() {
        TapUi("BtnCompletion");
        ASSERT_TRUE(Window().IsOpen());
    }
    // True means that the action is still to happen. Tests that mark all actions completed call
    // this afterwards, so that the credits are left pending.
    void ReadyForTheCredits() { player->FirstTimeActions.insert_or_assign("FirstTimeEndCredits", true); }
};

TEST_F(CompletionScreenTest, TheWindowSumsUpThePlayerAndTheBadgeShowsTheRank) {
    // Two owned fish are exactly where rank 2 begins. The next rank takes four, so two are still
    // to catch and the progress bar starts at 0.
    for (const char* type : {"GoldfishRedStriped", "GuppyBlackDarkfins"}) SetState(type, State::Owned);
    player->purchasedLocations.insert("river");
    player->UnlockedTops.insert("BasicTop");
    Loaded();
    EXPECT_EQ(GameObject::Find("BtnCompletion")->GetComponent<Image>()->sprite()->name(), "Rank2_0");
    Open();
    CompletionWindowBehaviour& w = Window();
    EXPECT_EQ(w.totalFishCollectedText->text(), "FISH: <color=#FFD700>2/319</color>");
    EXPECT_EQ(w.fishUntilNextRankText->text(), "2 FISH");
    EXPECT_FLOAT_EQ(w.progressToNextRankImageFill->fillAmount(), 0);
    EXPECT_EQ(w.rankImage->sprite()->name(), "Rank2_0");
    // The free starting items count as the player's and as the tables' own.
    EXPECT_EQ(w.totalCosmeticsText->text(), "COSMETICS: <color=#FFD700>4/30</color>");
    EXPECT_EQ(w.totalLocationsText->text(), "LOCATIONS: <color=#FFD700>1/5</color>");
    EXPECT_EQ(w.totalAchievementsText->text(), "ACHIEVEMENTS: <color=#FFD700>0/39</color>");
    EXPECT_EQ(w.totalCompletionText->text(), "TOTAL COMPLETION: 2%");
    // The player's bar is hidden while the window is open and comes back when it closes.
    EXPECT_FALSE(UIFunctions::Instance()->playerBar->activeSelf());
    Tap(w.closeButton);
    EXPECT_FALSE(w.IsOpen());
    EXPECT_TRUE(UIFunctions::Instance()->playerBar->activeSelf());
    EXPECT_EQ(SceneName(), GameScenes::kTankScene);
}

TEST_F(CompletionScreenTest, AlmostFullCompletionStaysInTheTank) {
    completiontest::OwnEverythingBeforeTheCredits(*player);
    // Three missing achievements are one more than the full collection can spare, which leaves the
    // total at 99%.
    for (int i = 0; i < 3; ++i) player->UnlockedAchievements.erase(std::next(Config::AchievementsDict().begin(), i)->first);
    for (const std::string& key : FirstTimeActionKeys::All()) player->MarkActionCompleted(key);
    ReadyForTheCredits();
    Loaded();
    Open();
    EXPECT_EQ(Window().totalCompletionText->text(), "TOTAL COMPLETION: 99%");
    EXPECT_EQ(Window().fishUntilNextRankText->text(), "MAX RANK");
    EXPECT_FLOAT_EQ(Window().progressToNextRankImageFill->fillAmount(), 1);
    // Gives the credits time to start if they were going to.
    StepSeconds(0.5f);
    EXPECT_EQ(SceneName(), GameScenes::kTankScene);
    // Opening the window short of full completion must not use up the credits' key, or they could
    // never roll later.
    EXPECT_TRUE(player->IsFirstTime("FirstTimeEndCredits"));
}

TEST_F(CompletionScreenTest, FullCompletionRollsTheCreditsOnceThenTheTankPlaysItsMusicAgain) {
    completiontest::OwnEverythingBeforeTheCredits(*player);
    for (const std::string& key : FirstTimeActionKeys::All()) player->MarkActionCompleted(key);
    ReadyForTheCredits();
    Loaded();
    JukeBox& music = *JukeBox::Instance();
    // The volume is noted before the credits fade the music, to compare with during the fade and
    // after the return. It has to be above 0 or the fade could not be seen.
    const float volume = music.audioSource->volume();
    ASSERT_GT(volume, 0);
    // The tap's frame ends in the credits.
    TapUi("BtnCompletion");
    ASSERT_EQ(SceneName(), GameScenes::kEndCredits);
    // One frame lets the credits scene start; that start uses up the key and changes the music.
    Step();
    EXPECT_FALSE(player->IsFirstTime("FirstTimeEndCredits"));
    EXPECT_EQ(music.audioSource->clip()->name(), "The Past");
    EndCredits& credits = *engine::FindObjectOfType<EndCredits>();

    const auto save = harness->dataFolder() / "player.save";
    // With the old save gone, a file found later must have been written during the credits.
    // Removing a file that is not there is no error.
    std::filesystem::remove(save);
    // The two steps bracket the reward: nothing at 36.5 seconds, shown by 37.5.
    StepSeconds(36.5f);
    EXPECT_FALSE(credits.rewardShown);
    EXPECT_FALSE(credits.newDecorationUnlocked->activeSelf());
    StepSeconds(1.0f);
    ASSERT_TRUE(credits.rewardShown) << "the reward comes as the roll ends, at 37 s";
    EXPECT_TRUE(credits.newDecorationUnlocked->activeSelf());
    EXPECT_EQ(Sounds().CountPlayed("Correct"), 1);
    // The save holds the decoration and the credits' key.
    ASSERT_TRUE(std::filesystem::exists(save));
    // Binary mode keeps the bytes as they were written, without any newline translation.
    std::ifstream in(save, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto data = PlayerData::FromBinary(bytes);
    ASSERT_TRUE(data);
    ASSERT_TRUE(data->shopDecorationsUnlocked);
    const auto& unlocked = *data->shopDecorationsUnlocked;
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), "CompletionStarPurple"), unlocked.end());
    // Stays false when the key is not in the list at all, so a save without it fails as well. A
    // stored value of false means the action is done.
    bool keyDone = false;
    for (const auto& pair : *data->firstTimeActionsList)
        if (pair.Key == "FirstTimeEndCredits") keyDone = !pair.Value;
    EXPECT_TRUE(keyDone);

    // This makes 42.5 seconds, with the credits still on and the music already quieter; the next
    // 1.2 seconds must bring the tank back.
    StepSeconds(5.0f);
    EXPECT_EQ(SceneName(), GameScenes::kEndCredits);
    EXPECT_LT(music.audioSource->volume(), volume) << "the music fades";
    StepSeconds(1.2f);
    ASSERT_EQ(SceneName(), GameScenes::kTankScene);
    // The tank's music is checked one frame after the scene has loaded, so that the scene has had
    // its start.
    Step();
    EXPECT_EQ(music.audioSource->clip()->name(), "Iced Village");
    EXPECT_FLOAT_EQ(music.audioSource->volume(), volume) << "the tank's music is heard again";
    EXPECT_TRUE(UIFunctions::Instance()->playerBar->activeSelf());

    // Everything owned now, the star too; the credits do not roll again.
    Open();
    EXPECT_EQ(Window().totalDecorationsCoinsText->text(), "DECORATIONS: <color=#FFD700>43/43</color>");
    StepSeconds(0.5f);
    EXPECT_EQ(SceneName(), GameScenes::kTankScene);
}

class AchievementsScreenTest : public ProgressionScreensTest {
protected:
    AchievementsBehaviour& Window() { return *AchievementsBehaviour::Instance(); }
    // Trophies of the other pages exist but are inactive, so the indices of the active ones tell
    // which page is shown.
    std::vector<int> Shown() {
        std::vector<int> shown;
        for (size_t i = 0; i < Window().achievementObjects.size(); ++i)
            if (Window().achievementObjects[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
};

TEST(AchievementPages, PagesOfTheGridAndNeverNone) {
    // A trophy of 20 with its gap of 5 takes 25, so 100 by 75 holds 4 columns and 3 rows, 12 in
    // all. 39 trophies then need 4 pages, the last with 3 trophies, while 36 fill 3 pages exactly
    // and must not add an empty one.
    EXPECT_EQ(AchievementsBehaviour::TrophiesPerPage({100, 75}, {20, 20}, {5, 5}), 12);
    EXPECT_EQ(AchievementsBehaviour::PageCount(39, 12), 4);
    EXPECT_EQ(AchievementsBehaviour::PageCount(36, 12), 3);
    // A grid narrower than one trophy still pages: one a page.
    EXPECT_EQ(AchievementsBehaviour::TrophiesPerPage({10, 75}, {20, 20}, {5, 5}), 1);
    // A trophy without size or gap would mean dividing by zero, so this too gives one a page.
    EXPECT_EQ(AchievementsBehaviour::TrophiesPerPage({100, 75}, {0, 0}, {0, 0}), 1);
    EXPECT_EQ(AchievementsBehaviour::PageCount(39, 1), 39);
}

TEST_F(AchievementsScreenTest, TrophiesByPageBrightWhenUnlockedAndATapShowsWhatTheyAskFor) {
    player->UnlockedAchievements.insert("CATCH_5_FISH");
    Loaded();
    TapUi("BtnAchievements");
    AchievementsBehaviour& w = Window();
    ASSERT_TRUE(w.IsOpen());
    ASSERT_EQ(w.achievementObjects.size(), 39u);
    // The indices used below rest on this count: page 0 holds trophies 0 to 31 and page 1 the
    // remaining seven, 32 to 38.
    ASSERT_EQ(w.achievementsPerPage, 32);
    EXPECT_EQ(Shown().size(), 32u);
    EXPECT_EQ(w.achievementObjects[0]->GetComponent<Image>()->color().a, 1);
    // Locked trophies are dimmed to an alpha of 0.4 and unlocked ones are fully opaque.
    EXPECT_FLOAT_EQ(w.achievementObjects[1]->GetComponent<Image>()->color().a, 0.4f);
    EXPECT_EQ(w.panelTitleTxt->text(), "ACHIEVEMENTS");
    EXPECT_EQ(w.tooltipText->text(), "Tap a trophy!");
    EXPECT_FALSE(UIFunctions::Instance()->playerBar->activeSelf());

    // A locked trophy tells what it asks for too; the one selected before shrinks back.
    Tap(w.achievementObjects[0].Get());
    Tap(w.achievementObjects[1].Get());
    // Only one trophy is selected at a time: the tap on the second puts the first back to scale 1
    // and enlarges the second to 1.1.
    EXPECT_FLOAT_EQ(w.achievementObjects[0]->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(w.achievementObjects[1]->transform()->localScale().x, 1.1f);
    EXPECT_EQ(w.panelTitleTxt->text(), "Explorer");
    EXPECT_EQ(w.tooltipText->text(), "Unlock a location");

    EXPECT_FALSE(w.btnPrevPage->interactable());
    Tap(w.btnNextPage);
    EXPECT_EQ(Shown(), (std::vector<int>{32, 33, 34, 35, 36, 37, 38}));
    EXPECT_FALSE(w.btnNextPage->interactable());
    // Changing the page drops the selection's title, since the trophy it named is no longer on
    // view.
    EXPECT_EQ(w.panelTitleTxt->text(), "ACHIEVEMENTS");
    Tap(w.btnNextPage);  // the last page: nothing
    EXPECT_EQ(w.currentPage, 1);

    // Closed and opened again: the same page, the texts reset, an unlock since then bright.
    Tap(w.closeBtn);
    EXPECT_FALSE(w.IsOpen());
    EXPECT_TRUE(UIFunctions::Instance()->playerBar->activeSelf());
    // The unlock comes while the window is closed, so the trophy's brightness has to be refreshed
    // on opening. HERRING_HERO is the last of the 39, index 38, and so on the page that is still
    // current.
    player->UnlockAchievement("HERRING_HERO");
    TapUi("BtnAchievements");
    EXPECT_EQ(w.currentPage, 1);
    EXPECT_EQ(Shown().front(), 32);
    EXPECT_EQ(w.achievementObjects[38]->GetComponent<Image>()->color().a, 1);
    EXPECT_EQ(w.panelTitleTxt->text(), "ACHIEVEMENTS");
}

}  // namespace

namespace {

// Pictures at 16:9, 21:9 and 9:16 (build/screenshots/progress_*_<w>x<h>.png): the book on a species
// tab and on the rare fish, the completion window, the achievements window with a trophy
// selected, and two frames of the credits; each window lies wholly in the view.
TEST_F(ProgressionScreensTest, PicturesOnEveryShape) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2560, 1080}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Each shape boots a world of its own after the one from SetUp, so the key and the assets
        // are prepared again here, before the scene is loaded.
        Boot(w, h);
        engine::PlayerPrefs::DeleteKey(CollectionsBehaviour::kHasClickedNext);
        AssetManager::PreloadAllAssets();
        int i = 0;
        for (const std::string& type : Config::AllFishTypes())
            if (type.rfind("Koi", 0) == 0 || type.rfind("Unique", 0) == 0)
                SetState(type, i++ % 3 == 0 ? State::Owned : i % 3 == 1 ? State::Seen : State::Unseen);
        for (const char* id : {"CATCH_5_FISH", "RANK_3", "REEF_BARON", "HERRING_HERO"}) player->UnlockedAchievements.insert(id);
        Loaded();
        const std::string size = "_" + std::to_string(w) + "x" + std::to_string(h);
        auto inView = [&](GameObject* go) {
            // World rectangles are in screen pixels, with half a pixel allowed on each side for
            // rounding in the layout.
            const engine::Rect r = go->GetComponent<engine::RectTransform>()->worldRect();
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= w + 0.5f && r.yMax() <= h + 0.5f) << go->name();
        };

        TapUi("BtnCollection");
        OpenTab("Koi");
        for (GameObject* card : Cards()) inView(card);
        inView(GameObject::Find("CollectionsWindow")->transform()->Find("Panel")->gameObject());
        Screenshot("progress_book_koi" + size);
        OpenTab("Unique");
        Screenshot("progress_book_rare" + size);
        // Each window is closed before the next button is tapped, because an open window hides the
        // tank's controls and a tap needs an active target.
        Tap(GameObject::Find("CollectionsWindow")->transform()->Find("Panel/BtnClose")->gameObject());

        TapUi("BtnCompletion");
        inView(GameObject::Find("CompletionWindow")->transform()->Find("Panel")->gameObject());
        Screenshot("progress_completion" + size);
        Tap(CompletionWindowBehaviour::Instance()->closeButton);

        TapUi("BtnAchievements");
        AchievementsBehaviour& a = *AchievementsBehaviour::Instance();
        Tap(a.achievementObjects[2].Get());
        inView(GameObject::Find("AchievementsWindow")->transform()->Find("Panel")->gameObject());
        Screenshot("progress_achievements" + size);
        Tap(a.closeBtn);

        // The scene is loaded directly, so the pictures need no full collection.
        ASSERT_TRUE(harness->LoadScene(GameScenes::kEndCredits));
        StepSeconds(10);
        Screenshot("progress_credits_logo" + size);
        StepSeconds(14);
        Screenshot("progress_credits_roll" + size);
        // The three steps stop at 10, 24 and 38 seconds. The last is past the reward at 37 and
        // before the return to the tank, which comes after 42.5.
        StepSeconds(14);
        Screenshot("progress_credits_reward" + size);
    }
}

}  // namespace
