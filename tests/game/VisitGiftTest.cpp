// Visits and gifts between two players of the real game on one backend (in the process, and the
// aquarium-backend program over HTTP): a friend's tank tank by tank, the boost and the feeding it
// sends, gifting a fish from the fish panel and receiving it in the gift window; and a friend's
// save or gift at its worst.
#include <gtest/gtest.h>

#include <cmath>
#include "SocialWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/RewardedAds.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/Fish/FishInfoHandler.h"
#include "game/Social/FishGifts.h"
#include "game/Tanks/TankManager.h"
#include "game/Tanks/TankNavigation.h"
#include "game/Tanks/TankView.h"
#include "game/Utils/Helpers/DateTime.h"
#include "game/Utils/Helpers/Utility.h"

namespace {

using socialtest::Game;
using socialtest::SocialWorld;
using Tab = SocialPanelBehaviour::TabType;

// Dereferences Existing() unchecked, so it may be called only while a tank manager exists;
// BackHome tests the pointer itself because it also runs during scene changes. The manager is
// looked up on each call, so no reference outlives a scene.
TankManager& Tanks() { return *TankManager::Existing(); }

// Collects the children of one group under Level. Objects already marked for destruction are still
// children for a while, so counting them would report fish of the tank just left. The scene must
// hold Level and the named group.
std::vector<engine::GameObject*> Live(const char* group) {
    std::vector<engine::GameObject*> out;
    engine::Transform* g = engine::GameObject::Find("Level")->transform()->Find(group);
    for (engine::Transform* t : g->children())
        if (!t->gameObject()->IsPendingDestroy()) out.push_back(t->gameObject());
    return out;
}

// The player's state as it stands reaches the cloud (as the minute's cloud copy would).
void SaveToCloud(SocialWorld& w) {
    // The wait polls the task and ends when it is done. ASSERT_TRUE needs a void function and
    // returns only from this one, so a caller carries on after a failure here.
    engine::Task<bool> cloud = SaveSystem::SaveCloudPlayerAsync(*Player::Instance());
    ASSERT_TRUE(w.Until([&] { return cloud.IsDone(); }));
}

// Alice and Bobby registered and friends; Bobby's run is left going.
void AliceAndBobbyBecomeFriends(SocialWorld& w) {
    // The order matters: Alice has to be registered before Bobby can befriend her, and Bobby
    // starts last so that Player::Instance() is his afterwards. Arrange and the picture test write
    // to that player directly.
    Game g(w);
    w.Start("alice");
    g.Register("alice");
    w.Start("bobby");
    g.Register("bobby");
    g.Befriend("alice", "bobby");
}

// Waits for the flag and for the loading screen to go, since either alone could hold while the
// friend's tank is still being brought in. Call it with a tank scene already up: Existing() is not
// tested here.
bool Visiting(SocialWorld& w) {
    return w.Until([] { return TankManager::Existing()->IsVisitingFriend() && !LoadingScreen::IsShown(); });
}

// The visit is over and the tank scene back with the player's own tank.
bool BackHome(SocialWorld& w) {
    // The null test comes first because the scene is changing and there may be no manager for some
    // frames; the && chain then keeps the later calls off a null pointer.
    return w.Until([] {
        return TankManager::Existing() && !TankManager::Existing()->IsVisitingFriend() && !LoadingScreen::IsShown() &&
               engine::SceneManager::GetActiveScene().name == GameScenes::kTankScene;
    });
}

// Changes only the player in memory: call SaveToCloud for another player to see the fish, or
// SwitchTanks for it to appear in the tank. The name is "N" plus the uid, so "present" becomes
// "Npresent", which the gift checks look for.
std::string AddFish(const std::string& uid, const std::string& type, int tank, const std::string& fed = "") {
    // insert_or_assign replaces an entry with the same uid, so arranging a fish twice never yields
    // two.
    Player::Instance()->OwnedFish.insert_or_assign(uid,
                                                   Config::OwnedFishData(tank, 1, type, "N" + uid, fed, "", "", false));
    return uid;
}

class VisitGiftTest : public ::testing::Test {
protected:
    // Alice and Bobby, friends; Bobby's tank 0 holds two koi (fed two days ago) and a castle, his
    // tank 1 a goldfish, and two koi breed in tank 0.
    void Arrange(SocialWorld& w) {
        Game g(w);
        AliceAndBobbyBecomeFriends(w);
        // Valid as Bobby's player only because AliceAndBobbyBecomeFriends leaves his run going.
        Player& bob = *Player::Instance();
        // Two days is far from the ten minutes checked after the visit, so a fresh feeding time
        // cannot be mistaken for this one. The goldfish gets no time at all.
        const std::string old = Utility::FormatDateForStorage(DateTime::UtcNow().AddHours(-48));
        AddFish("koi1", "KoiRedLightbody", 0, old);
        AddFish("koi2", "KoiRedLightbody", 0, old);
        AddFish("gold1", "GoldfishRedStriped", 1);
        bob.OwnedTanks.insert_or_assign(1, Config::TankData("Seabed", "Second"));
        bob.PlacedDecs.insert_or_assign(
            "castle",
            Config::PlacedDecData("CastleWhite", 0, Config::SerializableVector3(engine::Vector3(1, 0.5f, 0.6f)), 0, 1,
                                  std::nullopt));
        bob.BreedingData.insert_or_assign(
            0,
            Config::BreedingData("koi1", "koi2", Utility::FormatDateForStorage(DateTime::UtcNow()), std::nullopt, 50));
        // Everything above lives only in Bobby's running game. It has to be stored before the
        // caller starts Alice, who sees his tank through the backend.
        SaveToCloud(w);
    }

    // Goes the player's way, through the friends panel and the Visit button, and returns once the
    // tank is shown and settled. The friend is found by the name on the list entry, so it must
    // match the registered name exactly.
    void Visit(SocialWorld& w, Game& g, const std::string& who) {
        g.OpenFriends();
        SocialListItem* item = nullptr;
        for (SocialListItem* i : g.Panel().Items())
            if (i->nameText->text() == who) item = i;
        // Stops before the null item is used below. It leaves only this helper, so the calling
        // test goes on to its own checks.
        ASSERT_NE(item, nullptr) << who << " is not listed";
        w.Tap(item->visitBtn.Get());
        ASSERT_TRUE(Visiting(w));
        w.Settle();
    }

    void VisitBoostFeedAndReturn(SocialWorld& w) {
        Game g(w);
        Arrange(w);
        w.Start("alice");
        // Taken before the visit, while Level still holds Alice's own tank; the count after the
        // return is compared with it.
        const size_t ownFish = Live("Fish").size();
        Visit(w, g, "bobby");
        EXPECT_FALSE(g.Panel().IsOpen());
        // Bobby owns three fish, but gold1 is in tank 1, so only koi1 and koi2 may appear. A count
        // of three would mean the tank number was ignored.
        EXPECT_EQ(Live("Fish").size(), 2u) << "Bobby's two koi";
        EXPECT_EQ(Live("Decorations").size(), 1u) << "Bobby's castle";
        EXPECT_TRUE(Tanks().visitingUI->activeInHierarchy());
        EXPECT_EQ(Tanks().friendNameText->text(), "Visiting bobby");
        // The visit begins at tank 0, with nothing before it and one tank after it. After one step
        // the arrows swap roles, as tank 1 is Bobby's last.
        EXPECT_FALSE(Tanks().prevTankBtn->interactable());
        ASSERT_TRUE(Tanks().nextTankBtn->interactable());
        w.Tap(Tanks().nextTankBtn.Get());
        w.Settle();
        EXPECT_EQ(Tanks().CurrentFriendTankNumber(), 1);
        EXPECT_EQ(Live("Fish").size(), 1u) << "Bobby's goldfish in his second tank";
        EXPECT_FALSE(Tanks().nextTankBtn->interactable());
        w.Tap(Tanks().prevTankBtn.Get());
        w.Settle();
        EXPECT_EQ(Live("Fish").size(), 2u);
        // A tap on a friend's fish opens nothing; the feeder feeds Bobby's fish for free.
        w.Tap(Live("Fish").front());
        const FishInfoHandler* handler = engine::FindObjectOfType<FishInfoHandler>();
        ASSERT_NE(handler, nullptr);
        EXPECT_FALSE(handler->InfoPaneOpen());
        // Read just before the feeder is tapped, so the equality below concerns the feeding alone.
        const int coins = Player::Instance()->Coins;
        w.Tap(engine::GameObject::Find("SpawnFood"));
        w.Settle();
        EXPECT_EQ(Player::Instance()->Coins, coins);
        w.Tap(Tanks().breedingBoostButton.Get());
        w.Settle();
        EXPECT_FALSE(Tanks().breedingBoostButton->interactable()) << "one boost a visit";
        ASSERT_FALSE(w.Messages().empty());
        // rfind with position 0 can match only at the start, so this is a test for the prefix; the
        // rest of the message is left open.
        EXPECT_EQ(w.Messages().front().rfind("Breeding boost sent!", 0), 0u);
        w.CloseMessages();
        w.Tap(Tanks().returnToMyTankBtn.Get());
        ASSERT_TRUE(BackHome(w));
        w.Settle();
        EXPECT_EQ(Live("Fish").size(), ownFish) << "home again";

        // Starting Bobby's run replaces Alice's player, so the boost and feeding times read below
        // have travelled through the backend rather than stayed in her memory.
        w.Start("bobby");
        w.Settle();
        const Player& bob = *Player::Instance();
        ASSERT_TRUE(bob.BreedingBoostEndTime.has_value()) << "Alice's boost reached Bobby";
        // The boost lasts an hour from when it was sent. The lower bound of 55 leaves five minutes
        // for the rest of the run, and the upper bound catches a boost added twice.
        const double left = (*bob.BreedingBoostEndTime - DateTime::UtcNow()).TotalMinutes();
        EXPECT_GT(left, 55);
        EXPECT_LE(left, 60);
        DateTime fed;
        ASSERT_TRUE(Utility::TryParseAnyDate(bob.OwnedFish.at("koi1").TimeLastFed, fed));
        EXPECT_LT((DateTime::UtcNow() - fed).TotalMinutes(), 10) << "Alice fed Bobby's koi";
        // Arrange stored an empty time for gold1, so failing to parse is a pass. If a time is
        // there it must be over an hour old; the || reads fed only after a successful parse.
        ASSERT_TRUE(Utility::TryParseAnyDate(bob.OwnedFish.at("gold1").TimeLastFed, fed) == false ||
                    (DateTime::UtcNow() - fed).TotalHours() > 1)
            << "only the fed tank's fish";
    }

    // Alice gifts her goldfish from the fish panel; Bobby accepts it (`accept`) or declines.
    void GiftFromThePanel(SocialWorld& w, bool accept) {
        Game g(w);
        Arrange(w);
        w.Start("alice");
        // The fish is added to the running game only, and switching to tank 0 again rebuilds the
        // tank so that it gets an object to tap.
        AddFish("present", "GoldfishRedStriped", 0);
        Tanks().SwitchTanks(0);
        w.Settle();
        engine::GameObject* fish = Tanks().FindFishObject("present");
        ASSERT_NE(fish, nullptr);
        FishInfoHandler* handler = engine::FindObjectOfType<FishInfoHandler>();
        ASSERT_NE(handler, nullptr);
        FishInfoHandler& panel = *handler;
        // The fish may swim on between press and release: a player taps again.
        for (int i = 0; i < 8 && !panel.InfoPaneOpen(); ++i) {
            // The object is looked up anew on each try so that the tap aims at where the fish is
            // now. Eight tries bound the loop, and the assertion after it reports a panel that
            // never opened.
            w.Tap(Tanks().FindFishObject("present"));
            w.harness->StepSeconds(0.6f);
        }
        ASSERT_TRUE(panel.InfoPaneOpen());
        // Another fish swam in front: its neighbours' arrows lead to this one.
        for (size_t i = 0; i < Player::Instance()->OwnedFish.size() && panel.UIDSelected != "present"; ++i) {
            // One step for each owned fish is enough to go round them all, so the loop ends even
            // if the gift is never reached; the assertion below then fails.
            w.Tap(panel.nextFishBtn.Get());
            w.harness->StepSeconds(0.3f);
        }
        ASSERT_EQ(panel.UIDSelected, "present");
        // The gift button may sit on the other page of the fish panel, so the page is turned only
        // when the button is not showing.
        if (!panel.giftBtn->gameObject()->activeInHierarchy()) w.Tap(panel.nextInfoBtn.Get());
        w.Tap(panel.giftBtn.Get());
        ASSERT_TRUE(g.Panel().IsOpen());
        EXPECT_TRUE(g.Panel().isGiftMode);
        EXPECT_EQ(g.Panel().mainTitleText->text(), "Choose a friend");
        w.Settle();
        EXPECT_FALSE(g.Panel().requestsBtn->interactable());
        // With Bobby the sole entry, Only() below is certain to be his.
        ASSERT_EQ(g.Names(), std::vector<std::string>{"bobby"});
        w.Tap(g.Only()->giftBtn.Get());
        ASSERT_TRUE(g.Panel().giftConfirmPanel->activeInHierarchy());
        w.Tap(g.Panel().giftNoBtn.Get());
        EXPECT_TRUE(g.Panel().isGiftMode) << "No keeps gift mode";
        w.Tap(g.Only()->giftBtn.Get());
        w.Tap(g.Panel().giftYesBtn.Get());
        // The panel stays open until the gift has gone, so this tap lands on the same button.
        // Bobby's count further down, exactly one more fish, would show a gift sent twice.
        w.Tap(g.Panel().giftYesBtn.Get());  // a second tap while the gift is on its way sends nothing more
        ASSERT_TRUE(w.Until([&] { return !g.Panel().IsOpen(); }));
        w.harness->StepSeconds(0.6f);
        EXPECT_FALSE(Player::Instance()->OwnedFish.contains("present"));
        EXPECT_EQ(Tanks().FindFishObject("present"), nullptr) << "the fish left the tank";
        EXPECT_TRUE(Player::Instance()->HasAchievement("GENEROUS_FRIEND"));

        // The checks above read the running game; a new start loads the save, which shows that the
        // removal was stored too.
        w.Start("alice");
        EXPECT_FALSE(Player::Instance()->OwnedFish.contains("present")) << "gone from Alice's save";

        w.Start("bobby");
        w.Settle();
        FishGiftWindow& gifts = *FishGiftWindow::Instance();
        ASSERT_TRUE(gifts.IsOpen()) << "Bobby is offered the gift";
        EXPECT_EQ(gifts.senderNameText->text(), "alice");
        EXPECT_EQ(gifts.messageText->text(), "has gifted you a fish!\n Meet Npresent");
        // Counted while the offer is open: the gift is not among Bobby's fish until he accepts, so
        // declining must leave this number and accepting must add exactly one.
        const size_t before = Player::Instance()->OwnedFish.size();
        if (!accept) {
            w.Tap(gifts.declineBtn.Get());
            w.Settle();
            EXPECT_FALSE(gifts.IsOpen());
            EXPECT_EQ(Player::Instance()->OwnedFish.size(), before);
            // A fresh start asks the backend for gifts again, so a decline that only closed the
            // window would bring the offer back here.
            w.Start("bobby");
            w.Settle();
            EXPECT_FALSE(FishGiftWindow::Instance()->IsOpen()) << "a declined gift is not offered again";
            return;
        }
        // Set before the first tap so that a rewarded ad on the way ends as rewarded after a short
        // moment, without depending on a real one.
        engine::RewardedAd::SetStandIn({false, engine::RewardedAd::Outcome::Rewarded, 0.1f});
        w.Tap(gifts.acceptBtn.Get());
        w.Tap(gifts.acceptBtn.Get());
        ASSERT_TRUE(w.Until([&] { return !gifts.IsOpen(); }));
        w.Settle();
        EXPECT_EQ(Player::Instance()->OwnedFish.size(), before + 1) << "one fish, however many taps";
        // The search goes by name, type and tank, not by uid, so it holds whatever key the fish is
        // stored under at Bobby's.
        bool found = false;
        for (const auto& [uid, f] : Player::Instance()->OwnedFish)
            if (f.Name == "Npresent" && f.Type == "GoldfishRedStriped" && f.TankNumber == 0) found = true;
        EXPECT_TRUE(found);
        // Nothing here saves between accepting and this start, so the game itself must have stored
        // the new fish and settled the gift.
        w.Start("bobby");
        w.Settle();
        EXPECT_EQ(Player::Instance()->OwnedFish.size(), before + 1) << "saved at once";
        EXPECT_FALSE(FishGiftWindow::Instance()->IsOpen()) << "never offered twice";
    }
};

// The scenario lives in the fixture and takes its world as an argument, so the embedded and the
// HTTP run make exactly the same checks.
TEST_F(VisitGiftTest, AliceVisitsBoostsAndFeedsBobbysTankOnTheEmbeddedBackend) {
    SocialWorld w(SocialWorld::Kind::Embedded);
    VisitBoostFeedAndReturn(w);
}

TEST_F(VisitGiftTest, AliceVisitsBoostsAndFeedsBobbysTankOverHttp) {
    SocialWorld w(SocialWorld::Kind::Http);
    VisitBoostFeedAndReturn(w);
}

// A gift from the fish panel, accepted once or declined, on each backend.
class GiftTest : public VisitGiftTest, public ::testing::WithParamInterface<std::tuple<SocialWorld::Kind, bool>> {};
// Two backends times two answers give four tests, such as HttpAccepted and EmbeddedDeclined.
INSTANTIATE_TEST_SUITE_P(BackendsAndAnswers, GiftTest,
                         ::testing::Combine(::testing::Values(SocialWorld::Kind::Embedded, SocialWorld::Kind::Http),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             // GoogleTest requires names that are unique and made of letters,
                             // digits or underscores. The std::string around the first part is
                             // needed because two character pointers cannot be joined with +.
                             return std::string(std::get<0>(info.param) == SocialWorld::Kind::Http ? "Http"
                                                                                                   : "Embedded") +
                                    (std::get<1>(info.param) ? "Accepted" : "Declined");
                         });

TEST_P(GiftTest, AGiftFromTheFishPanelIsAcceptedOnceOrDeclined) {
    SocialWorld w(std::get<0>(GetParam()));
    GiftFromThePanel(w, std::get<1>(GetParam()));
}

}  // namespace

namespace {

// A save as another client may have written it: ten thousand fish, names the tables do not know
// (some shaped as paths), numbers out of all bounds, tanks far away.
std::string HostileSave() {
    // Every third fish, from f0 to f9999, has the path as its type: 3334 of them, leaving 6666
    // goldfish. That is enough to exceed the display limit even after the unknown ones are
    // dropped.
    nlohmann::json fish = nlohmann::json::array();
    for (int i = 0; i < 10000; ++i)
        fish.push_back(
            {{"Key", "f" + std::to_string(i)},
             {"Value",
              {{"TankNumber", 0}, {"Type", i % 3 ? "GoldfishRedStriped" : "../../../etc/passwd"}, {"Name", "x"}}}});
    nlohmann::json decs = nlohmann::json::array();
    decs.push_back({{"Key", "d1"},
                    {"Value", {{"DecName", "../Secret"}, {"TankNumber", 0}, {"Pos", {{"x", 0}, {"y", 0}, {"z", 0}}}}}});
    // The one decoration with a known name carries the extreme numbers. 1e30 still fits a float,
    // whose limit is about 3.4e38, so the save is readable and the position has to be brought into
    // the tank afterwards.
    decs.push_back({{"Key", "d2"},
                    {"Value",
                     {{"DecName", "CastleWhite"},
                      {"TankNumber", 0},
                      {"SortingOrder", 1000000},
                      {"Opacity", 1e30},
                      {"Pos", {{"x", 1e30}, {"y", -1e30}, {"z", 1e30}}}}}});
    nlohmann::json tanks = nlohmann::json::array();
    tanks.push_back({{"Key", 0}, {"Value", {{"BackgroundName", "../../Backgrounds"}, {"TankName", "t"}}}});
    // The largest 32-bit int: one more would overflow, so code that steps or counts up to this key
    // has to bound it first.
    tanks.push_back({{"Key", 2147483647}, {"Value", {{"BackgroundName", "Seabed"}, {"TankName", "far"}}}});
    // Returned as text because the wrapper's SaveData is expected to be a string holding JSON; the
    // first case of the test passes an object there and must be refused.
    return nlohmann::json{{"fishDataList", fish}, {"decDataList", decs}, {"tankDataList", tanks}}.dump();
}

TEST_F(VisitGiftTest, AFriendsSaveAtItsWorstStillLetsThePlayerLookAndGoHome) {
    SocialWorld w(SocialWorld::Kind::Embedded);
    Game g(w);
    w.Start("alice");
    g.Register("alice");
    const size_t own = Live("Fish").size();
    // The field visits tells whether the tank is expected to open; otherwise the player stays at
    // home with one message.
    struct Case {
        const char* what;
        nlohmann::json wrapper;
        bool visits;
    } cases[] = {
        {"save data not text", nlohmann::json{{"SaveData", nlohmann::json::object()}}, false},
        {"no save data", nlohmann::json::object(), false},
        {"not a save", nlohmann::json{{"SaveData", "[1,2"}}, false},
        {"ten thousand fish and unknown names", nlohmann::json{{"SaveData", HostileSave()}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hands the wrapper straight to the tank manager, without panel or backend, so that shapes
        // the server might not store can be tried as well.
        Tanks().LoadFriendTank(c.wrapper, "someone");
        w.Settle();
        EXPECT_FALSE(LoadingScreen::IsShown());
        if (!c.visits) {
            EXPECT_FALSE(Tanks().IsVisitingFriend());
            // Compares the whole list, so a second message would fail as well. Closing the
            // messages afterwards keeps them out of the next case.
            EXPECT_EQ(w.Messages(), std::vector<std::string>{"Failed to load friend's tank data"});
            EXPECT_EQ(Live("Fish").size(), own) << "the player's own tank stays";
            w.CloseMessages();
            continue;
        }
        ASSERT_TRUE(Tanks().IsVisitingFriend());
        EXPECT_LE(Live("Fish").size(), TankManager::kMaxFriendFishShown);
        EXPECT_GT(Live("Fish").size(), 0u);
        // Entries of unknown type must be left out, not shown under a substitute: any other name
        // here would be one of the path-shaped ones.
        for (engine::GameObject* f : Live("Fish")) EXPECT_EQ(f->name(), "GoldfishRedStriped");
        ASSERT_EQ(Live("Decorations").size(), 1u) << "only the decoration the tables know";
        const engine::Vector3 p = Live("Decorations").front()->transform()->position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        // The stored x was 1e30, so this holds only if the position was limited to the tank's
        // width; the 0.01 allows for rounding.
        EXPECT_LE(std::abs(p.x), TankView::HalfWidth() + 0.01f);
        EXPECT_FALSE(Tanks().nextTankBtn->interactable()) << "a tank number past any tank is not stepped to";
        w.CloseMessages();
        w.Tap(Tanks().returnToMyTankBtn.Get());
        ASSERT_TRUE(BackHome(w));
        w.Settle();
        EXPECT_EQ(Live("Fish").size(), own);
    }
}

// A friend's record as a modified client may store it on the server, within what the server takes
// (ten thousand fish, names the tables lack, some shaped as paths, numbers past every bound, values
// of the wrong kinds): through the friends panel's preview and the Visit button, Alice sees what
// can be shown and goes home.
std::string HostileStoredSave(double huge) {
    // Every fourth entry has the unknown type, which leaves 7500 koi. No entry has a TankNumber,
    // yet the visit is expected to show koi in the first tank.
    nlohmann::json fish = nlohmann::json::array();
    for (int i = 0; i < 10000; ++i)
        fish.push_back({{"Key", std::to_string(i)}, {"Value", {{"Type", i % 4 ? "KoiRedLightbody" : "../x"}}}});
    nlohmann::json states = nlohmann::json::array();
    for (int i = 0; i < 300; ++i) states.push_back({{"Key", "F" + std::to_string(i)}, {"State", i % 2 ? 2 : 99}});
    // The argument huge goes into the eye colour and the decoration's position and nowhere else,
    // so two records made with different values differ only in whether those numbers fit a float.
    return nlohmann::json{
        {"characterCustomization",
         {{"faceName", "../../etc/passwd"},
          {"headName", std::string(300, 'H')},
          {"topName", "Top1/../../x"},
          {"eyeColor", {{"r", huge}, {"g", -huge}, {"b", 0.5}, {"a", 7}}}}},
        {"fishCollectionStatesList", states},
        {"fishDataList", fish},
        {"decDataList",
         nlohmann::json::array(
             {{{"Key", "d"},
               {"Value",
                {{"DecName", "CastleWhite"}, {"Opacity", -3}, {"Pos", {{"x", -huge}, {"y", huge}, {"z", 0}}}}}}})},
        {"tankDataList", nlohmann::json::array({{{"Key", 0}, {"Value", {{"BackgroundName", "/dev/zero"}}}},
                                                {{"Key", 99}, {"Value", {{"BackgroundName", "Seabed"}}}}})}}
        .dump();
}

// A fixture of its own because its parameter is the backend alone, while GiftTest takes a pair.
class FriendsRecordTest : public VisitGiftTest, public ::testing::WithParamInterface<SocialWorld::Kind> {};
INSTANTIATE_TEST_SUITE_P(Backends, FriendsRecordTest,
                         ::testing::Values(SocialWorld::Kind::Embedded, SocialWorld::Kind::Http),
                         [](const auto& info) { return info.param == SocialWorld::Kind::Http ? "Http" : "Embedded"; });

TEST_P(FriendsRecordTest, AtItsWorstItReachesThePanelAndTheVisitAndAliceGoesHome) {
    SocialWorld w(GetParam());
    Game g(w);
    AliceAndBobbyBecomeFriends(w);
    w.Start("alice");
    const size_t own = Live("Fish").size();
    // Bobby's own session stores each record, as any client of his could.
    std::unique_ptr<backend::Client> bobby = w.OutsideClient();
    // Zero means no answer yet, 1 success and -1 failure. The wait ends on either answer, so a
    // refused login shows at the next assertion instead of running out the time.
    int loggedIn = 0;
    bobby->LoginWithPlayFab(
        {"bobby", socialtest::kPassword}, [&](auto&) { loggedIn = 1; }, [&](auto&) { loggedIn = -1; });
    ASSERT_TRUE(w.Until([&] { return loggedIn != 0; }));
    ASSERT_EQ(loggedIn, 1);
    // Overwrites Bobby's record and waits for the answer, since the panel opened next must read
    // the new one. It returns true only for a confirmed write; a refusal also reports the server's
    // message.
    auto store = [&](const std::string& save) {
        int stored = 0;
        backend::UpdateUserDataRequest write;
        write.Data["PlayerSaveData"] = save;
        bobby->UpdateUserData(
            write, [&](auto&) { stored = 1; },
            [&](const backend::PlayFabError& e) {
                stored = -1;
                ADD_FAILURE() << e.ErrorMessage;
            });
        return w.Until([&] { return stored != 0; }) && stored == 1;
    };

    // Numbers no single-precision field holds: the reader refuses the record whole; the panel still
    // lists Bobby and the visit says so and leaves Alice at home.
    ASSERT_TRUE(store(HostileStoredSave(1e300)));
    g.OpenFriends();
    ASSERT_NE(g.Only(), nullptr);
    EXPECT_FALSE(g.Only()->loadingImg->activeInHierarchy());
    w.Tap(g.Only()->visitBtn.Get());
    // Visiting cannot be used here, as this visit never begins; the message together with the
    // loading screen's end marks the outcome.
    ASSERT_TRUE(w.Until([&] { return !w.Messages().empty() && !LoadingScreen::IsShown(); }));
    EXPECT_EQ(w.Messages(), std::vector<std::string>{"Failed to load friend's tank data"});
    EXPECT_FALSE(Tanks().IsVisitingFriend());
    EXPECT_EQ(Live("Fish").size(), own);
    EXPECT_FALSE(g.Panel().IsOpen()) << "the panel closes all the same";
    w.CloseMessages();

    // Within what the reader takes, however odd.
    ASSERT_TRUE(store(HostileStoredSave(1e30)));
    g.OpenFriends();
    SocialListItem* item = g.Only();
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->loadingImg->activeInHierarchy()) << "the preview was read";
    const engine::Color eyes = item->eyesImg->color();
    // The record gave red 1e30, green -1e30 and alpha 7, so each channel must have been limited to
    // 0 to 1 before reaching the image.
    for (float c : {eyes.r, eyes.g, eyes.b, eyes.a}) EXPECT_TRUE(c >= 0 && c <= 1) << c;
    w.Tap(item->characterPreview.Get());
    EXPECT_TRUE(item->rankImg->gameObject()->activeInHierarchy());
    EXPECT_NE(item->rankImg->sprite(), nullptr) << "the rank from the owned entries";

    w.Tap(item->visitBtn.Get());
    ASSERT_TRUE(Visiting(w));
    w.Settle();
    EXPECT_GT(Live("Fish").size(), 0u);
    EXPECT_LE(Live("Fish").size(), TankManager::kMaxFriendFishShown);
    for (engine::GameObject* f : Live("Fish")) EXPECT_EQ(f->name(), "KoiRedLightbody");
    ASSERT_EQ(Live("Decorations").size(), 1u);
    const engine::Vector3 p = Live("Decorations").front()->transform()->position();
    EXPECT_LE(std::abs(p.x), TankView::HalfWidth() + 0.01f);
    EXPECT_TRUE(std::isfinite(p.y));
    ASSERT_TRUE(Tanks().nextTankBtn->interactable()) << "Bobby's tank 99";
    w.Tap(Tanks().nextTankBtn.Get());
    w.Settle();
    // One tap from tank 0 must give 1, not a jump to the stored key 99.
    EXPECT_EQ(Tanks().CurrentFriendTankNumber(), 1) << "tank by tank";
    w.CloseMessages();
    w.Tap(Tanks().returnToMyTankBtn.Get());
    ASSERT_TRUE(BackHome(w));
    w.Settle();
    EXPECT_EQ(Live("Fish").size(), own) << "home again";
    // The client's callbacks write to locals of this test, so calls still under way get up to ten
    // seconds to finish before those go out of scope.
    bobby->WaitForPending(std::chrono::milliseconds(10000));
}

TEST_F(VisitGiftTest, AGiftRecordIsOfferedOnlyForAKnownFishWithAPlainName) {
    struct Case {
        const char* what;
        std::string record;
        bool offered;
    } cases[] = {
        {"a known fish",
         R"({"SenderName":"x","FishType":"GoldfishRedStriped","FishName":"Go","TimeStamp":"2026-01-01T00:00:00Z"})",
         true},
        {"an unknown type", R"({"SenderName":"x","FishType":"NotAFish","FishName":"Go"})", false},
        {"a path", R"({"SenderName":"x","FishType":"../../etc/passwd","FishName":"Go"})", false},
        {"no name", R"({"SenderName":"x","FishType":"GoldfishRedStriped","FishName":""})", false},
        {"a long name",
         R"({"SenderName":"x","FishType":"GoldfishRedStriped","FishName":"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"})",
         false},
        {"not a record", "[]", false},
    };
    // ReadGift needs no running game, so the records go to it directly. EXPECT rather than ASSERT
    // lets each case report on its own.
    for (const Case& c : cases) EXPECT_EQ(FishGiftWindow::ReadGift(c.record).has_value(), c.offered) << c.what;
    // A sender's name that is not plain shows as "A friend".
    auto gift =
        FishGiftWindow::ReadGift(R"({"SenderName":"a\u0007b","FishType":"GoldfishRedStriped","FishName":"Go"})");
    // The record has a raw string, so the JSON reader itself turns the escape into a control
    // character. It also has no TimeStamp and is still read, so that field is optional. The
    // assertion guards the dereference below.
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->SenderName, "A friend");
}

}  // namespace

namespace {

// Pictures at 16:9, 21:9 and 9:16: a friend's tank with the visit bar, the friend list in gift
// mode, and the gift window.
TEST(VisitGiftPictures, FriendsTankGiftModeAndGiftWindow) {
    SocialWorld w(SocialWorld::Kind::Embedded);
    Game g(w);
    AliceAndBobbyBecomeFriends(w);
    for (int i = 0; i < 6; ++i)
        AddFish("b" + std::to_string(i), i % 2 ? "KoiRedLightbody" : "ClownfishOrangeStriped", 0);
    Player::Instance()->PlacedDecs.insert_or_assign(
        "castle", Config::PlacedDecData("CastleWhite", 0, Config::SerializableVector3(engine::Vector3(2, 0.5f, 0.6f)),
                                        0, 1, std::nullopt));
    // Stored once before the loop: each size visits this same tank, and Bobby's declined gifts add
    // nothing to it.
    SaveToCloud(w);
    for (auto [width, height] : {std::pair{1280, 720}, {2560, 1080}, {720, 1280}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        w.Start("alice", width, height);
        // The size makes the uid new in each round, as the fish of the round before has already
        // been given away.
        const std::string uid = "present" + size;
        AddFish(uid, "GoldfishRedStriped", 0);
        TankManager::Existing()->SwitchTanks(0);
        w.Settle();
        g.OpenFriends();
        w.Tap(g.Panel().closeBtn.Get());
        // Enters gift mode for this fish directly, without hunting for it in the water as the gift
        // tests do.
        TankManager::Existing()->gameObject()->GetComponent<TankNavigation>()->openGiftMode(uid);
        w.Settle();
        w.Screenshot("social_gift_mode_" + size);
        w.Tap(g.Only()->giftBtn.Get());
        w.Tap(g.Panel().giftYesBtn.Get());
        ASSERT_TRUE(w.Until([&] { return !g.Panel().IsOpen(); }));
        w.Settle();
        g.OpenFriends();
        SocialListItem* bob = g.Only();
        ASSERT_NE(bob, nullptr);
        w.Tap(bob->visitBtn.Get());
        ASSERT_TRUE(Visiting(w));
        w.Settle();
        w.harness->StepSeconds(1);
        w.Screenshot("social_friend_tank_" + size);
        // Every control of the visit bar whole in view and clear of the others.
        TankManager& tm = Tanks();
        // For the name, the parent of the text is measured, so the check covers the whole plate
        // and not only the letters.
        const engine::Component* bar[] = {
            tm.prevTankBtn.Get(),
            tm.friendNameText->transform()->parent()->gameObject()->GetComponent<engine::RectTransform>(),
            tm.nextTankBtn.Get(), tm.breedingBoostButton.Get(), tm.returnToMyTankBtn.Get()};
        for (size_t i = 0; i < std::size(bar); ++i) {
            const engine::Rect r = bar[i]->gameObject()->GetComponent<engine::RectTransform>()->worldRect();
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= width && r.y + r.height <= height)
                << bar[i]->gameObject()->name() << " at " << size;
            // Comparing each control only with those before it meets every pair once: five
            // controls make ten pairs.
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(r.Overlaps(bar[j]->gameObject()->GetComponent<engine::RectTransform>()->worldRect()))
                    << bar[i]->gameObject()->name() << " covers " << bar[j]->gameObject()->name() << " at " << size;
        }
        // Bobby has one tank: neither arrow leads anywhere, and neither looks as if it did.
        for (engine::Button* arrow : {tm.prevTankBtn.Get(), tm.nextTankBtn.Get()}) {
            EXPECT_FALSE(arrow->interactable());
            // The drawn opacity is the graphic's own alpha times its tint's, so a dimmed arrow may
            // come from either: 1.0 times 0.5 passes, 1.0 times 1.0 does not. The g of this loop
            // hides the Game of the same name.
            for (engine::Graphic* g : arrow->gameObject()->GetComponentsInChildren<engine::Graphic>())
                EXPECT_LT(g->color().a * g->tint().a, 0.75f) << g->gameObject()->name() << " drawn as if usable";
        }
        w.Start("bobby", width, height);
        w.Settle();
        ASSERT_TRUE(FishGiftWindow::Instance()->IsOpen());
        w.Screenshot("social_gift_window_" + size);
        // Declining clears the offer, so the window in the next round shows that round's gift and
        // Bobby's tank looks the same at each size.
        w.Tap(FishGiftWindow::Instance()->declineBtn.Get());
        w.Settle();
    }
}

}  // namespace
