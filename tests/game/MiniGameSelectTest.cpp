// The minigame chooser as a player reaches it: the fish panel's play action or the tank's games
// button, the message for a fish that has played today (once), paging in a ring with one framed
// picture at a time, into a game and back, the first visit's hint, and home to the tank.
#include <gtest/gtest.h>

#include "game/MiniGames/BubbleBust/BubbleBustMinigame.h"
#include "game/MiniGames/MiniGameSelect.h"
#include "game/UI/UIFunctions.h"
#include "tests/game/MiniGameTestWorld.h"

namespace {

using engine::GameObject;
using minigametest::MiniGameWorld;

class MiniGameSelectTest : public MiniGameWorld {
protected:
    MiniGameSelect& Chooser() { return *engine::FindObjectOfType<MiniGameSelect>(); }
    std::string Title() { return Chooser().minigameNameText->text(); }
    // The framed pictures there are (those being destroyed are gone for every lookup).
    std::vector<std::string> Frames() {
        std::vector<std::string> out;
        for (engine::Transform* t : Chooser().minigameNameText->transform()->parent()->children())
            if (!t->gameObject()->IsPendingDestroy() && t->gameObject()->name().find("(Clone)") != std::string::npos)
                out.push_back(t->gameObject()->name());
        return out;
    }
};

TEST_F(MiniGameSelectTest, ThePlayActionBringsTheFishPagingWrapsAndTheTankButtonTakesItHome) {
    Start();
    const std::string uid = AddFish("KoiRedLightbody", 1);  // played an hour ago
    PlayWith(uid);
    EXPECT_EQ(player().SelectedMiniGameFishUID, std::optional<std::string>(uid));
    EXPECT_EQ(MessageText(), MiniGameSelect::kAlreadyPlayed);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsFishPlayed", -1), 0);
    CloseMessage();
    ASSERT_TRUE(UIFunctions::Instance()->playerBar);
    EXPECT_FALSE(UIFunctions::Instance()->playerBar->activeInHierarchy()) << "no coins bar over the games";

    EXPECT_EQ(Title(), "Cavern Dash");
    EXPECT_EQ(Frames(), std::vector<std::string>{"CavernDash(Clone)"});
    struct Page {
        bool next;
        const char* title;
        const char* frame;
    } pages[] = {{false, "Bubble Bust", "BubbleBust(Clone)"},      {true, "Cavern Dash", "CavernDash(Clone)"},
                 {true, "Total Doreruzo", "TotalDoreruzo(Clone)"}, {true, "Bubble Bust", "BubbleBust(Clone)"},
                 {true, "Cavern Dash", "CavernDash(Clone)"},       {false, "Bubble Bust", "BubbleBust(Clone)"}};
    for (const Page& p : pages) {
        SCOPED_TRACE(p.title);
        const int clicks = Played("click1");
        Tap(p.next ? Chooser().nxtBtn : Chooser().prevBtn);
        EXPECT_EQ(Title(), p.title);
        EXPECT_EQ(Frames(), std::vector<std::string>{p.frame}) << "the frame before is gone first";
        EXPECT_EQ(Played("click1"), clicks + 1);
    }

    // Into the game shown and back: the message does not come again.
    Tap(Chooser().playBtn);
    ASSERT_TRUE(InScene(GameScenes::kBubbleBust));
    Tap(BubbleBustMinigame::Instance()->backBtn);
    ASSERT_TRUE(InScene(GameScenes::kMiniGameSelect));
    EXPECT_EQ(MessageText(), "");
    EXPECT_EQ(Title(), "Cavern Dash") << "each visit starts again at the first game";
    EXPECT_EQ(player().SelectedMiniGameFishUID, std::optional<std::string>(uid));

    const int clicks = Played("click2");
    Tap(Chooser().tankBtn);
    EXPECT_EQ(Played("click2"), clicks + 1);
    ASSERT_TRUE(Until([] {
        TankManager* tanks = TankManager::Existing();
        return tanks && tanks->isInitialized && !SaveSystem::IsSaving();
    }));
    EXPECT_EQ(Scene(), GameScenes::kTankScene);
    EXPECT_FALSE(player().SelectedMiniGameFishUID.has_value());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LastMiniGameFishUID")) << "the tank took the fish back in";
    EXPECT_NE(TankManager::Existing()->FindFishObject(uid), nullptr);
}

// The games button leads to the chooser with no fish; the first visit shows the minigames' lesson.
TEST_F(MiniGameSelectTest, TheGamesButtonLeadsThereWithNoFishAndTheFirstVisitTeaches) {
    Start();
    player().FirstTimeActions.insert_or_assign("FirstTimeMiniGame", true);
    TapUi("BtnMiniGames");
    ASSERT_TRUE(InScene(GameScenes::kMiniGameSelect));
    EXPECT_FALSE(player().SelectedMiniGameFishUID.has_value());
    EXPECT_EQ(MessageText(), "");
    GameObject* hint = GameObject::Find("FirstTimeMiniGame");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->activeInHierarchy());
    const int clicks = Played("click1");
    TapAt(Centre(hint->transform()->Find("BtnOk")->gameObject()));
    EXPECT_FALSE(hint->activeInHierarchy());
    EXPECT_EQ(Played("click1"), clicks + 1);
    EXPECT_FALSE(player().IsFirstTime("FirstTimeMiniGame"));

    // The game shows the fish it falls back to, and there is no play need to fill.
    Tap(Chooser().prevBtn);
    Tap(Chooser().playBtn);
    ASSERT_TRUE(InScene(GameScenes::kBubbleBust));
    Step();
    BubbleBustMinigame& game = *BubbleBustMinigame::Instance();
    ASSERT_TRUE(game.fishFrame.image->sprite());
    EXPECT_EQ(game.fishFrame.image->sprite()->name(), "GoldfishRedStriped_0");
    EXPECT_EQ(game.fishFrame.frame->sizeDelta().x, game.fishFrame.image->sprite()->rect().width + 2);
}

}  // namespace
