// The breeding cycle in the real tank scene on a settable clock: choosing a pair, a breeding that
// runs while the game is closed, the egg's hatch or failure, the pearl speed-up against the real
// backend service, the parents' hearts in the tank and the navigation bar's breed button.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <set>

#include "backend/client/Client.h"
#include "backend/client/Transport.h"
#include "backend/server/Service.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/LocalNotifications.h"
#include "engine/core/MainThread.h"
#include "engine/ui/Ui.h"
#include "game/Backend/GameBackend.h"
#include "game/Breeding/BreedingManager.h"
#include "game/Breeding/BreedingPoller.h"
#include "game/Core/NotificationManager.h"
#include "game/Fish/Move.h"
#include "game/UI/Components/HeartParticleSpawner.h"
#include "game/UI/FishInfoWindowManager.h"
#include "game/UI/PlayerBar.h"
#include "tests/game/TankTestWorld.h"

namespace {

using BS = BreedingManager::BreedingState;
using engine::GameObject;

// Ten decorations that are not shadows: with a recent feed and play, each fish has three hearts.
constexpr const char* kTenDecorations[] = {"SandMdFlat", "SandSmMound", "CastleWhite", "ShellBlue", "SnailBlue",
                                           "SeasnailBlue", "UrchinBlack", "ConchBlue", "SkullWhite", "EasterHeadGrey"};

// Adds to the tank fixture a way to start a breeding, a restart through the save file and a
// backend that runs in the process. Tests that need no pearls or friends leave the backend members
// empty.
class BreedingTest : public tanktest::TankFixture {
protected:
    void TearDown() override {
        // The game goes down first, because GameBackend was handed a raw pointer to the client.
        // The clients go next and the transport they share goes last.
        Shutdown();
        friendClient.reset();
        client.reset();
        transport.reset();
    }

    BreedingManager& Breeding() { return *BreedingManager::Instance(); }
    FishInfoWindowManager& Details() { return *FishInfoWindowManager::Instance(); }

    // Two fish of three hearts each, so the pair always succeeds.
    std::pair<std::string, std::string> HappyPair(const std::string& type1, const std::string& type2) {
        // Called before Loaded() in the tests that use it, so the tank is built with the
        // decorations that count towards the hearts.
        for (const char* dec : kTenDecorations) AddDec(dec, {0, 0.3f, 0.6f});
        // Braced initialisers run from left to right, so the first uid belongs to the fish that
        // was added first. Tests that check candidate indexes rely on that order.
        return {AddFish(type1, 0, false, tanktest::HoursAgo(1), tanktest::HoursAgo(1)),
                AddFish(type2, 0, false, tanktest::HoursAgo(1), tanktest::HoursAgo(1))};
    }

    // Gives null both for a path that doesn't exist and for an object without a button. The root
    // itself must be set.
    engine::Button* Child(const engine::Ref<GameObject>& root, const std::string& path) {
        engine::Transform* t = root->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
    void TapChild(const engine::Ref<GameObject>& root, const std::string& path) {
        engine::Button* b = Child(root, path);
        ASSERT_NE(b, nullptr) << path;
        Tap(b);
    }
    GameObject* NavButton() { return BreedingPoller::Instance()->navBarBtnBreed.Get(); }
    // Checks the whole chain of parents, so an active object inside a hidden window counts as not
    // shown. An empty or dead reference counts as not shown too.
    bool Shown(const engine::Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
    template <class C>
    bool Shown(const engine::Ref<C>& c) {
        return c && c->gameObject()->activeInHierarchy();
    }

    // Opens the window on `uid` and taps the breed button.
    void StartWith(const std::string& uid) {
        Breeding().OpenBreeding(uid);
        Step();
        // A breeding that already runs in this tank would open the window in another state, so the
        // tank must be free. A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(Breeding().State(), BS::Idle);
        Tap(Breeding().btnBreed);
        ASSERT_EQ(Breeding().State(), BS::Breeding);
    }

    // The game quits with its save and starts again `later`: the same record, read back from the
    // save file, in a new run of the engine.
    void RestartAfter(TimeSpan later) {
        player->SavePlayerAsync();
        // Lets the save finish before the file is read back.
        Step();
        // Read into memory before Boot starts the new run; the loaded data is then handed to the
        // new player.
        std::shared_ptr<PlayerData> saved = SaveSystem::LoadLocalPlayer();
        ASSERT_NE(saved, nullptr);
        Boot(1280, 720);
        // Counted from noon and not from the current test time. It is set before the data is
        // loaded, so the new run first sees the breeding at the later time.
        DateTime::SetNowForTests(tanktest::Noon().Add(later));
        player->LoadPlayerData(saved);
        Step(2);
    }

    // The real backend service in the process, with a guest whose balance is `pearls`.
    void ConnectBackend(int pearls) {
        backend::ServiceConfig config;
        // The database goes into the harness's own data folder, which keeps its accounts and
        // balances apart from other data.
        config.databasePath = (harness->dataFolder() / "backend.sqlite").string();
        config.initialPearls = pearls;
        transport = std::make_shared<backend::EmbeddedTransport>(config);
        // Answers are posted to the main thread, so a callback runs during a later Step() and not
        // inside the call that asked.
        client = std::make_unique<backend::Client>("", transport, [](std::function<void()> f) { engine::MainThread::Post(std::move(f)); });
        bool loggedIn = false;
        client->LoginWithCustomID({"device-breeding", true}, [&](const backend::LoginResult& r) { loggedIn = true, playerId = r.PlayFabId; },
                                  [](const backend::PlayFabError& e) { FAIL() << e.ErrorMessage; });
        // The login callback writes to a local of this function, so the answer has to arrive
        // before the function returns.
        ASSERT_TRUE(Settle([&] { return loggedIn; }));
        GameBackend::SetClient(client.get());
        // From here on the player's pearl changes go through the service, which can refuse them.
        player->hooks.pearls = GameBackend::Pearls();
    }
    // Each round gives the transport up to 50 milliseconds and then steps a frame, which runs the
    // posted answers. After 600 rounds it gives up. The condition is called many times, so it must
    // tolerate being repeated.
    bool Settle(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            transport->WaitIdle(std::chrono::milliseconds(50));
            Step();
        }
        return done();
    }

    // Runs one client call to its answer; false when it failed or never came.
    template <class Request, class Result>
    bool Run(backend::Client& c, void (backend::Client::*call)(const Request&, backend::ResultCallback<Result>, backend::ErrorCallback),
             const Request& request, Result* out = nullptr) {
        // Two flags, because an error is an answer too: the wait ends on either, but the result is
        // true just for a success.
        bool ok = false, answered = false;
        (c.*call)(request, [&](const Result& r) { ok = answered = true; if (out) *out = r; },
                  [&](const backend::PlayFabError& e) { answered = true; ADD_FAILURE() << e.ErrorMessage; });
        return Settle([&] { return answered; }) && ok;
    }
    bool Script(backend::Client& c, const std::string& name, nlohmann::json args) {
        backend::ExecuteCloudScriptResult result;
        // A script can fail although the call itself succeeded, so the error inside the result is
        // checked as well as the call.
        if (!Run(c, &backend::Client::ExecuteCloudScript, backend::ExecuteCloudScriptRequest{name, std::move(args), true}, &result)) return false;
        EXPECT_FALSE(result.Error.has_value()) << name << ": " << (result.Error ? result.Error->Error : "");
        return !result.Error;
    }

    // Shared by both clients, so the player and the friend reach the same service and see each
    // other's changes.
    std::shared_ptr<backend::EmbeddedTransport> transport;
    std::unique_ptr<backend::Client> client;
    std::string playerId;
    std::unique_ptr<backend::Client> friendClient;
};

// A seed whose first draw of 0..99 is above `above` (the hatch's success draw).
uint32_t SeedDrawingAbove(int above) {
    // Repeats the first draw for seeds from 1 upwards until one fits. `above` has to be below 99,
    // because no draw goes higher and the search would not end.
    for (uint32_t seed = 1;; ++seed) {
        std::mt19937 g(seed);
        if (std::uniform_int_distribution<int>(0, 99)(g) > above) return seed;
    }
}

// The rows go from two colours with two markings, through one shared marking, to identical
// parents, so the possible offspring shrink from four to two to one.
TEST_F(BreedingTest, ABreedingRunsWhileTheGameIsClosedAndTheEggHatchesAnOffspringOfTheParents) {
    struct Case {
        std::string parent1, parent2;
        std::set<std::string> offspring;
    };
    const Case cases[] = {
        {"GoldfishRedStriped", "GoldfishYellowLightfins",
         {"GoldfishRedStriped", "GoldfishRedLightfins", "GoldfishYellowStriped", "GoldfishYellowLightfins"}},
        {"GoldfishRedStriped", "GoldfishOrangeStriped", {"GoldfishRedStriped", "GoldfishOrangeStriped"}},
        {"HerringRedDarkfins", "HerringRedDarkfins", {"HerringRedDarkfins"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent1 + " x " + c.parent2);
        Boot(1280, 720);
        auto [a, b] = HappyPair(c.parent1, c.parent2);
        AddFish("KoiRedLightbody");  // another species: not a candidate
        Loaded();
        // Opened on the fish that was added second, so that finding it on the left can't be
        // explained by the order of the candidates.
        Breeding().OpenBreeding(b);
        Step();
        ASSERT_TRUE(Breeding().BreedingOpen());
        ASSERT_EQ(Breeding().Candidates().size(), 2u);
        EXPECT_EQ(Breeding().Candidates()[Breeding().Fish1Index()].first, b) << "the tapped fish on the left";
        EXPECT_EQ(Breeding().Candidates()[Breeding().Fish2Index()].first, a);
        EXPECT_FALSE(Breeding().btnNextFish1->interactable()) << "two candidates: nothing to step through";
        EXPECT_EQ(Breeding().successChanceTxt->text(), "<color=#77d6c1>SUCCESS: </color><color=#ffffe4>100%</color>");
        // The window shows one picture for each distinct offspring type, the same set the hatch
        // draws from.
        EXPECT_EQ(static_cast<size_t>(Breeding().ChildOptions->transform()->childCount()), c.offspring.size());
        Tap(Breeding().btnBreed);
        // Records are keyed by tank number, and 0 is this tank. The pointer is into the running
        // player's data, so it isn't used after the restart below.
        const Config::BreedingData* record = player->BreedingData.get(0);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Fish1UID, b);
        EXPECT_EQ(record->Fish2UID, a);
        EXPECT_EQ(record->SuccessChance, 100);
        // The type isn't settled when the breeding starts; it is drawn at the hatch.
        EXPECT_FALSE(record->OffspringType.has_value());
        // Read before the restart, while the parents are in the player's data.
        const float minutes = Utility::GetBreedingTimeForFish(b, player->OwnedFish);

        // Closed before the time is up, opened again after it: the egg waits in the tank.
        RestartAfter(TimeSpan::FromMinutes(minutes) + TimeSpan::FromSeconds(1));
        EXPECT_EQ(Breeding().State(), BS::ReadyToHatch) << "found ready without opening the window";
        ASSERT_NE(NavButton(), nullptr);
        ASSERT_TRUE(NavButton()->activeInHierarchy());
        EXPECT_FLOAT_EQ(Breeding().NavBarBreedHeartRed->fillAmount(), 1);
        Tap(NavButton());
        Step();
        ASSERT_TRUE(Breeding().BreedingOpen());
        ASSERT_TRUE(Shown(Breeding().Egg));
        // Counted after the restart and before the first tap, so the check for exactly one more
        // covers both taps.
        const size_t fishBefore = player->OwnedFish.size();
        Tap(Breeding().Egg);
        Breeding().Egg->onClick.Invoke();  // a second tap reaching the egg before it went

        ASSERT_EQ(player->OwnedFish.size(), fishBefore + 1) << "one baby, however often the egg is tapped";
        EXPECT_FALSE(player->BreedingData.contains(0));
        std::string baby;
        // The baby is found by elimination: not a parent and not the Koi. No row can produce a
        // Koi, so the match is unambiguous.
        for (const auto& [uid, fish] : player->OwnedFish)
            if (uid != a && uid != b && fish.Type != "KoiRedLightbody") baby = uid;
        ASSERT_FALSE(baby.empty());
        const Config::OwnedFishData& fish = *player->OwnedFish.get(baby);
        EXPECT_TRUE(c.offspring.contains(fish.Type)) << fish.Type;
        EXPECT_EQ(fish.TankNumber, 0);
        // The hatch itself records the type as owned and the species as bred, before the player
        // decides to keep the fish.
        EXPECT_EQ(player->GetFishCollectionState(fish.Type), Config::FishCollectionState::Owned);
        EXPECT_TRUE(player->BredSpecies.contains(Utility::GetFishType(c.parent1)));
        ASSERT_TRUE(Details().IsFishInfoWindowActive());
        EXPECT_EQ(FishObject(baby), nullptr) << "not swimming before it is kept";

        // Kept: the window closes and the baby pops into the tank half a second later.
        Tap(Details().keepButton);
        EXPECT_FALSE(Breeding().BreedingOpen());
        // Longer than the half second delay, so the pop has happened by the time the tank is
        // searched.
        StepSeconds(1.5f);
        EXPECT_NE(FishObject(baby), nullptr);
        EXPECT_FALSE(player->OwnedFish.get(baby)->IsNew);
        EXPECT_FALSE(NavButton()->activeSelf()) << "no breeding left in the tank";
        EXPECT_EQ(player->OwnedFish.size(), fishBefore + 1);
    }
}

TEST_F(BreedingTest, AFailedHatchByTheSeededChanceEndsTheBreedingWithoutABaby) {
    // No hearts: 40 %, so a draw above 40 fails.
    const std::string a = AddFish("GuppyBlackDarkfins"), b = AddFish("GuppyBlackDarkfins");
    // The fish were added without a feed or play time and the tank has no decorations, so they
    // bring no hearts to the chance.
    Loaded();
    StartWith(a);
    EXPECT_EQ(player->BreedingData.get(0)->SuccessChance, 40);
    // Exactly the breeding time, with no extra second: the egg is ready as soon as the full time
    // has passed.
    DateTime::SetNowForTests(tanktest::Noon().AddMinutes(Utility::GetBreedingTimeForFish(a, player->OwnedFish)));
    Step();
    ASSERT_EQ(Breeding().State(), BS::ReadyToHatch);
    // Seeded right before the tap, so the first draw after it decides success. A draw of 40 would
    // still win against a chance of 40, which is why the seed must give 41 or more.
    Breeding().SeedHatchDraws(SeedDrawingAbove(40));
    const int lost = Played("LoseSound");
    Tap(Breeding().Egg);
    EXPECT_EQ(Breeding().State(), BS::Failed);
    EXPECT_EQ(Played("LoseSound"), lost + 1);
    // A failure uses the breeding up just as a success does: the record goes, both parents stay,
    // and the pair can try again.
    EXPECT_FALSE(player->BreedingData.contains(0));
    EXPECT_EQ(player->OwnedFish.size(), 2u);
    EXPECT_TRUE(Shown(Breeding().breedingFailed));
    EXPECT_FALSE(Shown(Breeding().Egg));
    Tap(Breeding().btnFailedOK);
    EXPECT_FALSE(Breeding().BreedingOpen());
    // The navigation button isn't updated with the window, so the poller gets a little over a
    // second to take it away.
    StepSeconds(1.1f);
    EXPECT_FALSE(NavButton()->activeSelf());
    // Next time the window opens on the pair to choose again.
    Breeding().OpenBreeding(b);
    EXPECT_EQ(Breeding().State(), BS::Idle);
}

TEST_F(BreedingTest, ParentsSwimTogetherWithHeartsWhileTheBreedingTimeRuns) {
    auto [a, b] = HappyPair("KoiRedLightbody", "KoiBlueSidestriped");
    const std::string other = AddFish("KoiRedLightbody");
    // The fish were added as a, b and then the third, so they are candidates 0, 1 and 2. The
    // stepping below depends on this.
    Loaded();
    EXPECT_FALSE(NavButton()->activeSelf());
    Breeding().OpenBreeding(a);
    EXPECT_TRUE(Breeding().btnNextFish1->interactable()) << "three candidates";
    // Side 1 holds the tapped fish (first), side 2 the second: stepping side 1 on skips side 2's.
    ASSERT_EQ(Breeding().Fish1Index(), 0);
    ASSERT_EQ(Breeding().Fish2Index(), 1);
    Tap(Breeding().btnNextFish1);
    EXPECT_EQ(Breeding().Fish1Index(), 2);
    Tap(Breeding().btnPrevFish1);
    EXPECT_EQ(Breeding().Fish1Index(), 0) << "back past side 2's fish";
    EXPECT_EQ(Breeding().titleName1->text(), player->OwnedFish.get(a)->Name);
    Tap(Breeding().btnBreed);
    EXPECT_FALSE(Breeding().btnNextFish1->interactable()) << "the pair is set";
    // The window is closed first: the hearts and the courting belong to the tank and go on without
    // it.
    Breeding().CloseBreeding();
    StepSeconds(1.1f);
    // Both parents are checked, since each one carries its own flag and its own heart effect.
    for (const std::string& uid : {a, b}) {
        Move* move = FishObject(uid)->GetComponent<Move>();
        EXPECT_TRUE(move->isBreeding) << uid;
        EXPECT_TRUE(move->heartParticleSystem) << uid;
    }
    EXPECT_EQ(FishObject(a)->GetComponent<Move>()->breedingPartner.Get(), FishObject(b)->transform());
    EXPECT_FALSE(FishObject(other)->GetComponent<Move>()->isBreeding);
    EXPECT_TRUE(NavButton()->activeInHierarchy());
    const float minutes = Utility::GetBreedingTimeForFish(a, player->OwnedFish);
    // Half of the time has gone, so the fill should be near 0.5; the checks leave 0.05 to each
    // side.
    DateTime::SetNowForTests(tanktest::Noon().AddMinutes(minutes / 2));
    StepSeconds(1.1f);
    EXPECT_GT(Breeding().breedingProgressFill->fillAmount(), 0.45f);
    EXPECT_LT(Breeding().breedingProgressFill->fillAmount(), 0.55f);
    Screenshot("breeding_parents_hearts");

    // The whole time passed: the parents part, the button stays until the egg is hatched.
    DateTime::SetNowForTests(tanktest::Noon().AddMinutes(minutes));
    StepSeconds(1.1f);
    EXPECT_FALSE(FishObject(a)->GetComponent<Move>()->isBreeding);
    // The effect's reference must be empty too, not just the flag, or the hearts would go on after
    // the courting ended.
    EXPECT_FALSE(FishObject(b)->GetComponent<Move>()->heartParticleSystem);
    EXPECT_TRUE(NavButton()->activeInHierarchy());
}

// The first window explains breeding; the egg's wait is explained once BREED has started one.
TEST_F(BreedingTest, TheEggsHintComesWhenTheBreedingStarts) {
    auto [a, b] = HappyPair("KoiRedLightbody", "KoiBlueSidestriped");
    (void)b;
    // True means that the hint is still to be shown; once it has been read, IsFirstTime gives
    // false.
    player->FirstTimeActions.insert_or_assign("FirstTimeBreeding", true);
    player->FirstTimeActions.insert_or_assign("FirstTimeBreeding2", true);
    Loaded();
    Breeding().OpenBreeding(a);
    Step();
    ASSERT_TRUE(HintShown("FirstTimeBreeding"));
    TapUi("BtnOk");
    EXPECT_FALSE(HintShown("FirstTimeBreeding2")) << "no egg to wait for yet";
    Tap(Breeding().btnBreed);
    // Checked before the hint, so a missing hint can't be mistaken for a breeding that did not
    // start.
    ASSERT_EQ(Breeding().State(), BS::Breeding);
    EXPECT_TRUE(HintShown("FirstTimeBreeding2"));
    TapUi("BtnOk");
    EXPECT_FALSE(player->IsFirstTime("FirstTimeBreeding2"));
}

TEST_F(BreedingTest, TheSpeedUpCostsPearlsOnceAndEndsTheWait) {
    ConnectBackend(30);
    // The service holds the balance and the player a copy for display. Both start at 30, so the
    // local check and the service agree.
    player->Pearls = 30;
    auto [a, b] = HappyPair("GuppyBlackDarkfins", "GuppyBlackDarkfins");
    (void)b;
    Loaded();
    StartWith(a);
    ASSERT_TRUE(Shown(Breeding().btnSpeedUp));
    Tap(Breeding().btnSpeedUp);
    ASSERT_TRUE(Shown(Breeding().speedUpBreedingConfirmation));
    engine::Transform* priceTxt = Breeding().speedUpBreedingConfirmation->transform()->Find("MainPanel/LayoutGroup/PriceTxt");
    EXPECT_EQ(priceTxt->gameObject()->GetComponent<engine::Text>()->text(), "5") << "5 minutes left cost 5";
    Screenshot("breeding_speed_up");

    // Two taps before the answer: one spend.
    engine::Button* yes = Child(Breeding().speedUpBreedingConfirmation, "MainPanel/BtnYes");
    // Invoked directly, with no frame between the two, so the first answer can't have arrived when
    // the second tap comes.
    yes->onClick.Invoke();
    yes->onClick.Invoke();
    ASSERT_TRUE(Settle([&] { return !Breeding().SpeedUpPending(); }));
    // One spend of 5 from 30. A second one would have left 20.
    EXPECT_EQ(player->Pearls, 25);
    const Config::BreedingData* record = player->BreedingData.get(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->SuccessChance, 100);
    EXPECT_FALSE(Shown(Breeding().speedUpBreedingConfirmation));
    // The speed-up changes the record; the window's state follows when the next frame reads it.
    Step();
    EXPECT_EQ(Breeding().State(), BS::ReadyToHatch) << "ready at the next frame";
    // The service's balance went down once.
    int balance = -1;
    // The service is asked directly, because the player's own number alone would not show a second
    // spend. The starting -1 marks that no answer has come, as a real balance is 0 or more.
    client->GetUserInventory({}, [&](const backend::GetUserInventoryResult& r) { balance = static_cast<int>(r.VirtualCurrency.at("PL")); }, [](const backend::PlayFabError&) {});
    ASSERT_TRUE(Settle([&] { return balance >= 0; }));
    EXPECT_EQ(balance, 25);
}

TEST_F(BreedingTest, ARefusedSpendChangesNothing) {
    // Three pearls are below the smallest price of five, so the service has to refuse whatever the
    // player's copy says.
    ConnectBackend(3);
    struct Case {
        const char* what;
        int shownPearls;  // the mirror of the balance
    };
    // The first row stops at the local check. The second has a copy of 500 that passes this check,
    // so the refusal has to come back from the service.
    const Case cases[] = {
        {"too few pearls shown: refused at once", 3},
        {"a stale mirror: the service refuses", 500},
    };
    auto [a, b] = HappyPair("GoldfishRedStriped", "GoldfishRedStriped");
    (void)b;
    Loaded();
    StartWith(a);
    // A copy of the whole record, so that any changed field shows up after the refusal, not just
    // the start time.
    const Config::BreedingData before = *player->BreedingData.get(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->Pearls = c.shownPearls;
        Breeding().ShowSpeedUpBreedingConfirmation();
        engine::Button* yes = Child(Breeding().speedUpBreedingConfirmation, "MainPanel/BtnYes");
        yes->onClick.Invoke();
        ASSERT_TRUE(Settle([&] { return !Breeding().SpeedUpPending(); }));
        // The shown number stays as it was, even when it is the stale 500: a refusal neither
        // deducts from it nor corrects it.
        EXPECT_EQ(player->Pearls, c.shownPearls);
        EXPECT_EQ(*player->BreedingData.get(0), before);
        EXPECT_TRUE(Shown(Breeding().speedUpBreedingConfirmation)) << "the question stays open";
        Step();
        EXPECT_EQ(Breeding().State(), BS::Breeding);
    }
}

TEST_F(BreedingTest, TheWindowShowsTheRunningBreedingAndItsEgg) {
    auto [a, b] = HappyPair("KoiRedLightbody", "KoiBlueSidestriped");
    (void)b;
    Loaded();
    Breeding().OpenBreeding(a);
    Step();
    Screenshot("breeding_choose");
    Tap(Breeding().btnBreed);
    const float minutes = Utility::GetBreedingTimeForFish(a, player->OwnedFish);
    // Of the 480 minutes, 144 have passed and 336 are left. That is 5.6 hours, which the label
    // rounds up to 6H.
    DateTime::SetNowForTests(tanktest::Noon().AddMinutes(minutes * 0.3f));
    StepSeconds(0.4f);
    EXPECT_TRUE(Shown(Breeding().btnSpeedUp));
    EXPECT_FALSE(Shown(Breeding().btnBreed));
    EXPECT_EQ(Breeding().timeLeftText->text(), "6H") << "336 minutes left of Koi's 8 hours";
    Screenshot("breeding_running");
    DateTime::SetNowForTests(tanktest::Noon().AddMinutes(minutes));
    Step();
    EXPECT_TRUE(Shown(Breeding().Egg));
    EXPECT_TRUE(Shown(Breeding().readyToHatch));
    EXPECT_FALSE(Shown(Breeding().btnSpeedUp));
    Screenshot("breeding_egg");
    // Closed and opened again on the ready egg: the egg is back a frame later, without the chime.
    const int chimes = Played("Playful Keys - Notification 03");
    EXPECT_EQ(chimes, 1);
    Breeding().CloseBreeding();
    Breeding().OpenBreeding("");
    // The egg needs a frame to come back after the window opens, so it is looked for after two.
    Step(2);
    EXPECT_TRUE(Shown(Breeding().Egg));
    EXPECT_EQ(Played("Playful Keys - Notification 03"), chimes);
    Tap(Breeding().Egg);
    ASSERT_TRUE(Details().IsFishInfoWindowActive());
    Screenshot("breeding_hatch");

    // Sold from the window: paid its base price and gone before it ever swam.
    std::string baby;
    // The flag marks a baby that hasn't been kept yet. The parents don't carry it, so it finds the
    // right fish even when the baby has a parent's type.
    for (const auto& [uid, fish] : player->OwnedFish)
        if (fish.IsNew) baby = uid;
    ASSERT_FALSE(baby.empty());
    const int coins = player->Coins;
    Tap(Details().sellButton);
    EXPECT_EQ(player->Coins, coins + Config::FishAttributesDict().find("Koi")->second.basePrice);
    EXPECT_FALSE(player->OwnedFish.contains(baby));
    EXPECT_FALSE(Breeding().BreedingOpen());
    // As long as the wait after which a kept baby is already swimming, so a sold one that still
    // popped in would be seen.
    StepSeconds(1.5f);
    EXPECT_EQ(FishObject(baby), nullptr);
    EXPECT_EQ(player->OwnedFish.size(), 2u);
}

TEST_F(BreedingTest, ABreedingLongerThanTenMinutesLeavesAReminder) {
    // Added by hand, and stepped once so that it has started before a breeding needs it.
    player->gameObject()->AddComponent<NotificationManager>();
    Step();
    struct Case {
        const char* type;
        bool reminded;
    };
    for (const Case& c : {Case{"ShrimpRedStriped", false}, Case{"DiscusBlueStriped", true}}) {
        SCOPED_TRACE(c.type);
        // Clears everything a round leaves behind: the reminders, the remembered time, the
        // breeding record and the fish. With the old record in place, StartWith would not find the
        // window ready to choose.
        engine::LocalNotifications::CancelAllNotifications();
        NotificationManager::Instance()->nextBreedingNotificationTime.reset();
        player->BreedingData.clear();
        player->OwnedFish.clear();
        const std::string a = AddFish(c.type);
        AddFish(c.type);
        // The tank is loaded in the first round; the second adds its fish to the tank that is
        // already running.
        if (!Tanks().isInitialized) Loaded();
        StartWith(a);
        bool found = false;
        for (const auto& n : engine::LocalNotifications::Scheduled()) found = found || n.notification.title == "Breeding Complete!";
        EXPECT_EQ(found, c.reminded);
        Breeding().CloseBreeding();
    }
}

}  // namespace

namespace {

TEST_F(BreedingTest, ABoostHalvesTheWaitWhileTheParentsCourtForTheWholeTime) {
    auto [a, b] = HappyPair("KoiRedLightbody", "KoiBlueSidestriped");
    (void)b;
    Loaded();
    // Runs past the full eight hours, so the boost can't end in the middle of the first part of
    // the test.
    player->BreedingBoostEndTime = tanktest::Noon().AddHours(10);
    Breeding().OpenBreeding(a);
    Step();
    EXPECT_EQ(Breeding().durationText->text(), "<color=#77d6c1>DURATION: </color><color=#ffffe4>8H</color>")
        << "the label shows the unboosted time";
    Tap(Breeding().btnBreed);
    Step();
    EXPECT_TRUE(Shown(Breeding().boostActiveText));
    EXPECT_EQ(Breeding().breedingProgressFill->color(), Breeding().baseColorBoosted);
    EXPECT_EQ(Breeding().timeLeftText->text(), "4H");

    // Half the time: the egg is ready, the parents still court until the whole time has passed.
    DateTime::SetNowForTests(tanktest::Noon().AddHours(4));
    // At four hours the boosted wait of half of eight is over, while the poller, which uses the
    // whole time, still has four hours to go.
    StepSeconds(1.1f);
    EXPECT_EQ(Breeding().State(), BS::ReadyToHatch);
    EXPECT_TRUE(FishObject(a)->GetComponent<Move>()->isBreeding);
    // The boost ends before the hatch: the egg waits on the unboosted clock again.
    player->BreedingBoostEndTime = tanktest::Noon().AddHours(3);
    Breeding().CloseBreeding();
    Breeding().OpenBreeding("");
    Step(2);
    EXPECT_EQ(Breeding().State(), BS::Breeding);
    EXPECT_EQ(Breeding().timeLeftText->text(), "4H");
}

TEST_F(BreedingTest, AFullTankKeepsTheEggUntilThereIsRoom) {
    auto [a, b] = HappyPair("GoldfishRedStriped", "GoldfishRedStriped");
    (void)b;
    // With the pair this fills the tank to exactly TankLimit, the smallest number at which a baby
    // has no room.
    for (int i = 0; i < Config::TankLimit - 2; ++i) AddFish("KoiRedLightbody");
    Loaded();
    StartWith(a);
    DateTime::SetNowForTests(tanktest::Noon().AddMinutes(1));
    Step();
    ASSERT_EQ(Breeding().State(), BS::ReadyToHatch);
    // A copy, to show that a refused hatch leaves the breeding as it was and costs nothing.
    const auto record = *player->BreedingData.get(0);
    Tap(Breeding().Egg);
    EXPECT_EQ(player->OwnedFish.size(), static_cast<size_t>(Config::TankLimit));
    EXPECT_EQ(*player->BreedingData.get(0), record);
    EXPECT_EQ(Breeding().State(), BS::ReadyToHatch);
    EXPECT_TRUE(Shown(Breeding().Egg));
    // It says why; once it is read and room is made, the same egg hatches.
    GameObject* errors = GameObject::Find("ErrorMessages");
    // Exactly one message, so children().front() below is certain to be the one about the lack of
    // room.
    ASSERT_EQ(errors->transform()->childCount(), 1);
    GameObject* message = errors->transform()->children().front()->gameObject();
    EXPECT_EQ(message->GetComponentInChildren<engine::Text>(true)->text(), BreedingManager::kNoRoom);
    TapChild(engine::Ref<GameObject>(message), "Panel/BtnOk");
    for (const auto& [uid, fish] : player->OwnedFish)
        if (fish.Type == "KoiRedLightbody") {
            player->RemoveFish(uid);
            // Leaves the loop right after the removal: the container has changed, so going on with
            // its iterators would be invalid.
            break;
        }
    Tap(Breeding().Egg);
    // Full again: one fish went and the baby took its place. The removed record shows that the egg
    // did hatch this time.
    EXPECT_EQ(player->OwnedFish.size(), static_cast<size_t>(Config::TankLimit));
    EXPECT_FALSE(player->BreedingData.contains(0));
}

TEST_F(BreedingTest, ARecordFromElsewhereNeverBreaksTheWindow) {
    // Parents of two species (no offspring list), a start time that cannot be read, a parent that
    // is gone: the window stays usable and a hatch never draws from nothing.
    const std::string a = AddFish("GoldfishRedStriped"), b = AddFish("KoiRedLightbody");
    // Put in by hand, since the window pairs fish of one species. The start lies two days back so
    // the time is over, and a chance of 100 makes the hatch succeed without a seed.
    player->BreedingData.insert_or_assign(0, Config::BreedingData(a, b, tanktest::HoursAgo(48), std::nullopt, 100));
    Loaded();
    Breeding().OpenBreeding("");
    Step(2);
    ASSERT_EQ(Breeding().State(), BS::ReadyToHatch);
    Tap(Breeding().Egg);
    std::string baby;
    for (const auto& [uid, fish] : player->OwnedFish)
        if (uid != a && uid != b) baby = uid;
    // Although the two species share no offspring list, a baby has to appear; the hatch falls back
    // to a parent's type.
    ASSERT_FALSE(baby.empty());
    EXPECT_EQ(player->OwnedFish.get(baby)->Type, "GoldfishRedStriped") << "takes after the first parent";
    Tap(Details().keepButton);

    player->BreedingData.insert_or_assign(0, Config::BreedingData(a, "gone", "not a time", std::nullopt, 40));
    // The record was replaced behind the window's back, so the state has to be worked out again
    // before the window opens.
    Breeding().SetUIState();
    Breeding().OpenBreeding("");
    Step();
    EXPECT_EQ(Breeding().State(), BS::Idle) << "an unreadable start shows the pair to choose again";
    // Minus one stands for no fish on that side, as the second parent isn't among the candidates.
    EXPECT_EQ(Breeding().Fish2Index(), -1);
    Breeding().CloseBreeding();

    // A fish that is not in the tank, or has no partner there: the window stays shut.
    player->BreedingData.clear();
    Breeding().SetUIState();
    // The Koi is the only one of its species here, so it has no partner. The goldfish would not do
    // for this, because the baby kept above is a second one.
    for (const std::string& uid : {std::string("nobody"), std::string(), b}) {
        Breeding().OpenBreeding(uid);
        EXPECT_FALSE(Breeding().BreedingOpen()) << uid;
    }
}

}  // namespace

namespace {

TEST_F(BreedingTest, BoostsSentByAFriendGiveOneHourAtTheNextTankAndAreCleared) {
    ConnectBackend(0);
    // A second client over the same transport, so the friend is another account on the same
    // service.
    friendClient = std::make_unique<backend::Client>("", transport, [](std::function<void()> f) { engine::MainThread::Post(std::move(f)); });
    backend::LoginResult bob;
    // The id returned by this login is needed by the requests that follow, so it has to succeed
    // first.
    ASSERT_TRUE(Run(*friendClient, &backend::Client::LoginWithCustomID, backend::LoginWithCustomIDRequest{"device-bob", true}, &bob));
    ASSERT_TRUE(Run(*friendClient, &backend::Client::UpdateUserTitleDisplayName, backend::UpdateUserTitleDisplayNameRequest{"Bob"}));
    // Bob asks, the player accepts: the two are friends on the service.
    ASSERT_TRUE(Script(*friendClient, "SendFriendRequest",
                       {{"targetPlayFabId", playerId}, {"requesterId", bob.PlayFabId}, {"requesterName", "Bob"}, {"timestamp", "now"}}));
    ASSERT_TRUE(Run(*client, &backend::Client::AddFriend, backend::AddFriendRequest{bob.PlayFabId}));
    ASSERT_TRUE(Script(*client, "AcceptFriendRequest",
                       {{"requesterPlayFabId", bob.PlayFabId}, {"acceptorPlayFabId", playerId}, {"acceptorDisplayName", "Me"}}));
    // Both boosts are stored before Loaded(), because the tank collects them when it starts.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(Script(*friendClient, "RecordSendBreedBoost", {{"friendPlayFabId", playerId}, {"senderName", "Bob"}}));

    auto [a, b] = HappyPair("KoiRedLightbody", "KoiBlueSidestriped");
    (void)a;
    (void)b;
    Loaded();
    // Collecting takes several answers from the service, so the test waits for the tank's flag
    // instead of counting frames.
    ASSERT_TRUE(Settle([&] { return Tanks().appliedBreedingBoost; }));
    EXPECT_TRUE(player->IsBreedingBoostActive());
    ASSERT_TRUE(player->BreedingBoostEndTime.has_value());
    // The exact time can be compared because the test clock stands at noon. Adding the boosts up
    // would have given two hours.
    EXPECT_EQ(*player->BreedingBoostEndTime, tanktest::Noon().AddHours(1)) << "two boosts waiting give one hour";
    GameObject* errors = GameObject::Find("ErrorMessages");
    // Two boosts from one friend make a single message.
    ASSERT_EQ(errors->transform()->childCount(), 1);
    EXPECT_EQ(errors->transform()->children().front()->Find("Panel/PlayerName")->gameObject()->GetComponent<engine::Text>()->text(), "Bob");
    // Every record is gone from the player's data.
    backend::GetUserDataResult data;
    // Asked again and again, because the records are cleared on the service on their own time. The
    // result is emptied before each request, so old keys can't linger in it.
    ASSERT_TRUE(Settle([&] {
        data = {};
        Run(*client, &backend::Client::GetUserData, backend::GetUserDataRequest{}, &data);
        for (const auto& [key, record] : data.Data)
            if (key.starts_with("BreedingBoost_")) return false;
        return true;
    }));
}

}  // namespace

namespace {

// Saves that take a while, as on a device: a hatch's later changes must still reach the file.
TEST_F(BreedingTest, TheLastSaveOfAHatchHoldsAllItChanged) {
    // Save jobs wait here until the test runs them, which makes the moment a file is written a
    // choice of the test.
    std::vector<std::function<void()>> writes;
    SaveSystem::Services slow;
    slow.runOnWorker = [&](std::function<void()> job) { writes.push_back(std::move(job)); };
    // Delays run their job at once, so the queue above is what holds a save back.
    slow.delayRealtime = [](double, std::function<void()> job) { job(); };
    SaveSystem::Configure(std::move(slow), {}, nullptr);
    auto writeAll = [&] {
        // Goes on until the queue is empty and no save is under way, since finishing one save may
        // start the next. The limit of 120 frames keeps a save that never ends from hanging the
        // test.
        for (int frame = 0; frame < 120 && (!writes.empty() || SaveSystem::IsSaving()); ++frame) {
            // The batch is moved out before it runs, because a job may add to the queue, which
            // would invalidate a loop over it. Each frame after a batch lets the save finish on
            // the main thread.
            auto pending = std::move(writes);
            writes.clear();
            for (auto& job : pending) job();
            Step();
        }
        EXPECT_TRUE(writes.empty());
    };
    auto [a, b] = HappyPair("GoldfishRedStriped", "GoldfishRedStriped");
    (void)b;
    Loaded();
    writeAll();
    StartWith(a);
    // Emptied before the hatch too, so the writes waiting afterwards belong to the hatch and not
    // to the start of the breeding.
    writeAll();
    DateTime::SetNowForTests(tanktest::Noon().AddMinutes(1));
    Step();
    ASSERT_EQ(Breeding().State(), BS::ReadyToHatch);
    Tap(Breeding().Egg);
    // The hatch is complete in memory while its saves still wait; writeAll then has to bring the
    // later changes to the file as well.
    ASSERT_FALSE(player->BreedingData.contains(0));
    writeAll();

    std::shared_ptr<PlayerData> saved = SaveSystem::LoadLocalPlayer();
    ASSERT_NE(saved, nullptr);
    const size_t fish = player->OwnedFish.size();
    // Memory is spoiled on purpose: no species, no fish and a breeding that isn't real. What the
    // checks find afterwards must have come from the file.
    player->BredSpecies.clear();
    player->OwnedFish.clear();
    player->BreedingData.insert_or_assign(0, Config::BreedingData(a, b, "", std::nullopt, 1));
    player->LoadPlayerData(saved);
    EXPECT_EQ(player->OwnedFish.size(), fish) << "the baby";
    EXPECT_TRUE(player->BredSpecies.contains("Goldfish")) << "recorded after the hatch's first save began";
    EXPECT_FALSE(player->BreedingData.contains(0));
    // The service's job refers to the local queue, so nothing may be left waiting when the test
    // ends.
    writeAll();
}

}  // namespace

namespace {

// A breeding pair's hearts are small (their picture's own size, 8 pixels of art) and belong to the
// tank: the breeding window and its dialogs cover them, at every window shape.
TEST_F(BreedingTest, ThePairsHeartsAreSmallAndUnderTheWindow) {
    // A common wide screen, a very wide one and an upright one. Size and clipping are checked in
    // code, while the covering by window and dialog is kept in the screenshots.
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2560, 1080}, std::pair{720, 1280}}) {
        const std::string shape = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(shape);
        Boot(w, h);
        auto [a, b] = HappyPair("KoiRedLightbody", "KoiBlueSidestriped");
        Loaded();
        StartWith(a);
        Breeding().CloseBreeding();
        // The hearts come out over time, so the effect gets 2.5 seconds; without particles the
        // size loop would pass with nothing checked.
        StepSeconds(2.5f);
        engine::GameObject* effect = FishObject(a)->GetComponent<Move>()->heartParticleSystem.Get();
        ASSERT_NE(effect, nullptr);
        auto* hearts = effect->GetComponent<engine::ParticleSystem>();
        ASSERT_GT(hearts->particleCount(), 0);
        // The sprite's height in world units is the upper limit: a heart may shrink but must not
        // be drawn larger than its picture.
        const float picture = hearts->sprite->worldSize().y;
        for (const engine::Particle& p : hearts->simulation().particles())
            EXPECT_LE(hearts->simulation().SizeOf(p), picture + 1e-4f);
        Screenshot("breeding_hearts_tank_" + shape);

        Breeding().OpenBreeding(a);
        StepSeconds(0.5f);
        Screenshot("breeding_hearts_window_" + shape);
        // The window's own rising hearts are seen only inside its panel.
        HeartParticleSpawner* rising = Breeding().heartSpawner.Get();
        ASSERT_TRUE(rising && !rising->spawnedHearts.empty());
        const engine::Rect panel =
            Breeding().breedingWindow->transform()->Find("Panel")->GetComponent<engine::RectTransform>()->worldRect();
        for (const auto& heart : rising->spawnedHearts) {
            // The nearest mask above the heart is what cuts it off. If that mask's rectangle lies
            // inside the panel, nothing of the heart shows outside it, wherever it floats.
            auto* mask = heart ? heart->GetComponentInParent<engine::RectMask2D>() : nullptr;
            ASSERT_NE(mask, nullptr);
            const engine::Rect clip = mask->GetComponent<engine::RectTransform>()->worldRect();
            EXPECT_TRUE(clip.xMin() >= panel.xMin() && clip.xMax() <= panel.xMax() && clip.yMin() >= panel.yMin() &&
                        clip.yMax() <= panel.yMax());
        }
        // Opens the confirmation over the window, so that the third picture has the tank's hearts,
        // the window and the dialog together.
        Tap(Breeding().btnSpeedUp);
        ASSERT_TRUE(Shown(Breeding().speedUpBreedingConfirmation));
        StepSeconds(0.5f);
        Screenshot("breeding_hearts_dialog_" + shape);
        (void)b;
    }
}

TEST_F(BreedingTest, OnASquarishScreenTheWindowShrinksToStayInView) {
    // An aspect of about 1.11, just above the 1.1 that still gets the smallest scale, so 0.8 is
    // expected.
    Boot(800, 720);
    auto [a, b] = HappyPair("KoiRedLightbody", "KoiBlueSidestriped");
    (void)b;
    Loaded();
    Breeding().OpenBreeding(a);
    // Two frames, so that the scale and the layout are in place before they are measured.
    Step(2);
    engine::Transform* panel = Breeding().breedingWindow->transform()->Find("Panel");
    EXPECT_FLOAT_EQ(panel->localScale().x, 0.8f) << "800 / 720";
    const engine::Rect r = panel->gameObject()->GetComponent<engine::RectTransform>()->worldRect();
    // Measured after scaling, in screen pixels: both side edges of the panel must lie within the
    // width of 800.
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.width, 800);
    Screenshot("breeding_choose_800x720");
}

}  // namespace
