// The whole game as a new player plays it: started from nothing in the game's own scenes on the
// embedded backend, every step a tap, a hold or a drag through the real pointer routing, the
// clock moved on where the game waits on the wall clock, and the run quit and started again with
// everything kept. The social half is two players of one aquarium-backend over HTTP.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/RewardedAds.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Breeding/BottleWindow.h"
#include "game/Breeding/BreedingManager.h"
#include "game/Breeding/BreedingPoller.h"
#include "game/CharacterCustomizer.h"
#include "game/Decorations/DecoratorModeManager.h"
#include "game/Decorations/ShopBehaviour.h"
#include "game/Fish/FishInfoHandler.h"
#include "game/Fishing/FishingManager.h"
#include "game/Fishing/ReelGame.h"
#include "game/Fishing/RodCustomiser.h"
#include "game/LocationSwitcher.h"
#include "game/MiniGames/BubbleBust/BubbleBustBubble.h"
#include "game/MiniGames/BubbleBust/BubbleBustMinigame.h"
#include "game/MiniGames/CavernDash/CavernDashMiniGame.h"
#include "game/MiniGames/MiniGameSelect.h"
#include "game/MiniGames/TotalDoreruzo/MemoryGrid.h"
#include "game/MiniGames/TotalDoreruzo/TotalDoreruzo.h"
#include "game/Progression/AchievementsBehaviour.h"
#include "game/Progression/CollectionsBehaviour.h"
#include "game/Progression/CompletionWindowBehaviour.h"
#include "game/Social/FishGifts.h"
#include "game/Social/SocialPanelBehaviour.h"
#include "game/Tanks/TankManager.h"
#include "game/UI/FishInfoWindowManager.h"
#include "game/UI/HintManager.h"
#include "game/UI/MessageInBottleWindow.h"
#include "game/Utils/Helpers/DateTime.h"
#include "game/Utils/Helpers/Utility.h"
#include "tests/game/SocialWorld.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector2;
using socialtest::SocialWorld;

std::string Scene() { return engine::SceneManager::GetActiveScene().name; }

// What a player does, on the screen of the run in `w`.
class Road {
public:
    explicit Road(SocialWorld& w) : w(w) {}

    engine::TestHarness& h() { return *w.harness; }
    // Frames of game time until `done`, at most `seconds` of it (and three minutes of real time, for
    // the sanitizer runs).
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds / h().frameTime()) + 1;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        for (int i = 0; i < frames && std::chrono::steady_clock::now() < end; ++i) {
            if (done()) return true;
            h().StepFrames(1);
        }
        return done();
    }
    bool ReachScene(const std::string& name) {
        return w.Until([&] { return Scene() == name && !SaveSystem::IsSaving(); }, 60);
    }

    void Tap(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        w.Tap(go);
    }
    void Tap(const engine::GameObject* go) { w.Tap(go); }
    void Tap(const engine::Component* c) { w.Tap(c); }

    // The first-time hints on show, by key.
    std::vector<std::string> Hints() {
        std::vector<std::string> out;
        if (HintManager* hints = HintManager::Instance())
            if (engine::Transform* root = hints->transform()->Find("Hints"))
                for (engine::Transform* t : root->children())
                    if (t->gameObject()->activeInHierarchy()) out.push_back(t->gameObject()->name());
        return out;
    }
    // Taps the OK of the hint `key`, which must be on show.
    void Ok(const std::string& key) {
        HintManager* hints = HintManager::Instance();
        ASSERT_NE(hints, nullptr);
        engine::Transform* t = hints->transform()->Find("Hints/" + key);
        ASSERT_TRUE(t && t->gameObject()->activeInHierarchy()) << key << " is not shown";
        w.Tap(t->Find("BtnOk")->gameObject());
    }
    // Reads and closes every hint that comes up, one after another; the keys read, in order.
    std::vector<std::string> ReadHints() {
        std::vector<std::string> read;
        for (int i = 0; i < 10; ++i) {
            std::vector<std::string> shown = Hints();
            if (shown.empty()) break;
            // The one drawn on top, as a player sees it.
            read.push_back(shown.back());
            Ok(shown.back());
            h().StepFrames(2);
        }
        return read;
    }

    // Fishing, as the player sees it: the float's mark, the reel-in bar and the hooked fish.
    FishingManager& Fishing() { return *FishingManager::Instance(); }
    FishingMinigame& Reel() { return *FishingMinigame::Instance(); }
    bool Biting() {
        GameObject* mark = GameObject::Find("exclamation");
        return mark && mark->GetComponent<engine::SpriteRenderer>()->enabled();
    }
    Vector2 Water() {
        const Vector2 size(static_cast<float>(w.graphics->width()), static_cast<float>(w.graphics->height()));
        return {size.x * 0.7f, size.y * 0.4f};
    }
    // A bottle's riddle on show, if any.
    BottleWindow* Riddle() {
        BottleWindow* bottle = engine::FindObjectOfType<BottleWindow>();
        return bottle && bottle->IsOpen() ? bottle : nullptr;
    }
    // A cast, the bite waited for and hooked (a bite tapped too late is followed by another wait,
    // and the next one is tapped); the reel-in round is under way when it returns (after the
    // lessons a first hook brings), or the riddle of a bottle on the line shows (`bottle`).
    void CastAndHook() {
        ASSERT_TRUE(StepUntil(
            [&] {
                ReadHints();
                return Fishing().IsBoatAnimFinished() && Fishing().fishBtn->interactable() && Hints().empty();
            },
            10));
        testsupport::TapAt(h(), Water());
        ASSERT_TRUE(Fishing().IsFishing()) << "no cast";
        auto hooked = [&] { return Reel().GameInProgress() || !Hints().empty() || Riddle(); };
        for (int bite = 0; bite < 5 && !hooked(); ++bite) {
            ASSERT_TRUE(StepUntil([&] { return Biting() || hooked(); }, 120)) << "no bite";
            if (hooked()) break;
            testsupport::TapAt(h(), Water());
            StepUntil(hooked, 2);
        }
        lessons = ReadHints();
        ASSERT_TRUE(StepUntil([&] { return Reel().GameInProgress() || Riddle(); }, 5)) << "not hooked";
        bottle = Riddle() != nullptr;
    }
    // Reads the bottle's riddle and closes it.
    void CloseRiddle() {
        ASSERT_TRUE(
            StepUntil([&] { return Riddle() && Riddle()->window->closeButton->gameObject()->activeInHierarchy(); }, 5));
        Tap(Riddle()->window->closeButton.Get());
        ASSERT_TRUE(StepUntil([&] { return !Riddle() && Fishing().fishBtn->interactable(); }, 10));
        ReadHints();
    }
    // A round on the line that is lost, holding the bar away from the fish (bottles read on the way).
    void LoseOne() {
        const size_t before = FishCount();
        for (int i = 0; i < 5; ++i) {
            CastAndHook();
            if (!bottle) break;
            CloseRiddle();
        }
        ASSERT_FALSE(bottle) << "only bottles";
        Reel(false);
        h().StepFrames(30);
        EXPECT_EQ(FishCount(), before);
        ReadHints();
    }

    // Holds the half of the screen that brings the bar under the fish (`win`) or away from it,
    // until the round ends.
    void Reel(bool win) {
        lessons.clear();
        const float width = static_cast<float>(w.graphics->width()), height = static_cast<float>(w.graphics->height());
        const Vector2 left(width * 0.1f, height * 0.8f), right(width * 0.9f, height * 0.8f);
        auto centre = [](const engine::Ref<engine::RectTransform>& r) { return r ? r->worldRect().center().x : 0.0f; };
        int held = 0;  // -1 left, 1 right
        float lastBar = centre(Reel().bar.bar), lastFish = centre(Reel().fish.marker);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(150);
        for (int frame = 0; frame < 180 * 60 && Reel().GameInProgress() && std::chrono::steady_clock::now() < end;
             ++frame) {
            if (!Hints().empty()) {
                // A lesson mid-round (the first mine, the first leap) stops the game until read.
                if (held) Input::InjectUp(held < 0 ? left : right);
                held = 0;
                h().StepFrames(1);
                for (const std::string& key : ReadHints()) lessons.push_back(key);
                continue;
            }
            // Where the bar will be in a third of a second at its present speed, against the fish;
            // near enough, the bar coasts.
            const float bar = centre(Reel().bar.bar);
            const float ahead = bar + (bar - lastBar) * 20;
            lastBar = bar;
            const float fish = centre(Reel().fish.marker);
            const float toFish = fish + (fish - lastFish) * 10 - ahead;
            lastFish = fish;
            const float slack = Reel().bar.bar->worldRect().width * 0.15f;
            int want = std::abs(toFish) < slack ? 0 : toFish < 0 ? -1 : 1;
            if (!win) want = toFish < 0 ? 1 : -1;
            if (want != held) {
                if (held) Input::InjectUp(held < 0 ? left : right);
                if (held && want) h().StepFrames(1);
                if (want) Input::InjectDown(want < 0 ? left : right);
                held = want;
            }
            h().StepFrames(1);
        }
        if (held) Input::InjectUp(held < 0 ? left : right);
        h().StepFrames(1);
        EXPECT_FALSE(Reel().GameInProgress()) << "the round never ended";
    }
    // Keeps the fish the result window shows, after the rewards before it.
    void KeepTheCatch() {
        FishInfoWindowManager* window = FishInfoWindowManager::Instance();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(w.Until(
            [&] {
                ReadHints();
                return window->IsFishInfoWindowActive();
            },
            20))
            << "no caught-fish window";
        Tap(window->keepButton.Get());
        h().StepFrames(2);
        lessons = ReadHints();
    }

    // Presses on a world point, drags to another and lets go there.
    void Drag(engine::Vector3 from, engine::Vector3 to) {
        auto screen = [](engine::Vector3 p) {
            const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(p);
            return Vector2(s.x, s.y);
        };
        const Vector2 a = screen(from), b = screen(to);
        Input::InjectDown(a);
        h().StepFrames(1);
        for (int i = 1; i <= 4; ++i) {
            Input::InjectMove(a + (b - a) * (static_cast<float>(i) / 4));
            h().StepFrames(1);
        }
        Input::InjectUp(b);
        h().StepFrames(1);
    }
    // A row of the tank switcher, by its picture at the left end.
    void TapRow(GameObject* row) {
        const engine::Rect r = row->GetComponent<engine::RectTransform>()->worldRect();
        testsupport::TapAt(h(), {r.x + r.height / 2, r.y + r.height / 2});
    }
    std::vector<GameObject*> Live(const std::string& group) {
        std::vector<GameObject*> out;
        for (engine::Transform* t : GameObject::Find("Level")->transform()->Find(group)->children())
            if (!t->gameObject()->IsPendingDestroy()) out.push_back(t->gameObject());
        return out;
    }

    // Rounds until one is won and its fish kept (a player tries again), at most `tries`.
    void CatchOne(int tries = 10) {
        const size_t before = FishCount();
        for (int i = 0; i < tries && FishCount() == before; ++i) {
            CastAndHook();
            if (bottle) {
                CloseRiddle();
                continue;
            }
            Reel(true);
            ASSERT_TRUE(w.Until(
                [&] {
                    ReadHints();
                    return FishInfoWindowManager::Instance()->IsFishInfoWindowActive() ||
                           (!Fishing().IsInPostFishingSequence() && Fishing().fishBtn->interactable());
                },
                30));
            if (FishInfoWindowManager::Instance()->IsFishInfoWindowActive()) KeepTheCatch();
        }
        ASSERT_EQ(FishCount(), before + 1) << "no fish in " << tries << " rounds";
    }

    // Two fish of one species that may breed (unique fish do not), if the player has them.
    std::optional<std::pair<std::string, std::string>> Pair() {
        const auto& fish = ::Player::Instance()->OwnedFish;
        for (auto a = fish.begin(); a != fish.end(); ++a)
            for (auto b = std::next(a); b != fish.end(); ++b)
                if (a->second.Type.rfind("Unique", 0) != 0 &&
                    Utility::GetFishType(a->second.Type) == Utility::GetFishType(b->second.Type))
                    return std::pair{a->first, b->first};
        return std::nullopt;
    }
    // A tap on a swimming fish opens its panel (it may have swum on between press and release:
    // a player taps again).
    void OpenPanel(const std::string& uid) {
        FishInfoHandler& panel = *engine::FindObjectOfType<FishInfoHandler>();
        for (int i = 0; i < 8 && !panel.InfoPaneOpen(); ++i) {
            GameObject* fish = TankManager::Existing()->FindFishObject(uid);
            ASSERT_NE(fish, nullptr) << uid;
            Tap(fish);
            h().StepSeconds(0.6f);
        }
        ASSERT_TRUE(panel.InfoPaneOpen()) << "no panel for " << uid;
        ReadHints();
        // Another fish swam in front: its neighbours' arrows lead to this one.
        for (size_t i = 0; i < ::Player::Instance()->OwnedFish.size() && panel.UIDSelected != uid; ++i) {
            Tap(panel.nextFishBtn.Get());
            h().StepSeconds(0.3f);
        }
        ASSERT_EQ(panel.UIDSelected, uid);
    }
    // The panel's action `button`, on whichever of its pages it is.
    void PanelAction(const engine::Ref<engine::Button>& button) {
        FishInfoHandler& panel = *engine::FindObjectOfType<FishInfoHandler>();
        if (!button->gameObject()->activeInHierarchy()) Tap(panel.nextInfoBtn.Get());
        Tap(button.Get());
    }
    // The close button of the window under `host`.
    void CloseWindowOf(const engine::Component* host) {
        std::vector<engine::Transform*> open{host->transform()};
        while (!open.empty()) {
            engine::Transform* t = open.back();
            open.pop_back();
            if (t->gameObject()->name() == "BtnClose" && t->gameObject()->activeInHierarchy()) {
                Tap(t->gameObject());
                return;
            }
            for (engine::Transform* c : t->children()) open.push_back(c);
        }
        ADD_FAILURE() << "no close button under " << host->gameObject()->name();
    }

    // Moves the wall clock on by `minutes`; from then on it runs with the game's frames, so each
    // save is stamped later than the one before, as on a real clock.
    void MoveClockOn(double minutes) {
        DateTime::SetNowForTests(DateTime::UtcNow().AddMinutes(minutes));
        KeepClockRunning();
    }
    // The moved clock runs on in this run of the game.
    void KeepClockRunning() {
        const double dt = h().frameTime();
        h().engine().AddHook(engine::FramePhase::BeforeUpdate,
                             [dt] { DateTime::SetNowForTests(DateTime::UtcNow().AddSeconds(dt)); });
    }

    size_t FishCount() { return ::Player::Instance()->OwnedFish.size(); }
    int Coins() { return ::Player::Instance()->Coins; }

    std::vector<std::string> lessons;  // the hints the last step brought
    bool bottle = false;               // the last hook brought up a bottle
    SocialWorld& w;
};

class PlaythroughTest : public ::testing::Test {
protected:
    // The run ends before the clock is given back: its frames move the clock on.
    void TearDown() override {
        world.Stop();
        DateTime::SetNowForTests(std::nullopt);
    }
    SocialWorld world{SocialWorld::Kind::Embedded};
    Road me{world};
};

TEST_F(PlaythroughTest, ANewPlayersWholeRoadAloneOnTheEmbeddedBackend) {
    // The start-up road from an empty data folder: guest login, a new game, the tank.
    engine::Random::Seed(36);
    world.Start("newcomer", 1280, 720, /*pastLessons=*/false);
    EXPECT_EQ(Scene(), GameScenes::kTankScene);
    EXPECT_EQ(me.FishCount(), 0u);
    EXPECT_EQ(me.Coins(), 200);
    EXPECT_FALSE(world.FullyLoggedIn());
    world.Screenshot("playthrough_first_tank");

    // The first lesson leads to fishing: the location screen, then the river.
    me.Ok("FirstTimeTank");
    ASSERT_TRUE(me.ReachScene(GameScenes::kLocationSelect));
    me.Ok("FirstTimeLocationSelect");
    ASSERT_TRUE(me.ReachScene(GameScenes::kFishingScene));
    EXPECT_EQ(::Player::Instance()->currentLocationName, "river");
    me.ReadHints();

    // The first fish: cast, hook, reel in, won, kept.
    me.CastAndHook();
    me.Reel(true);
    me.KeepTheCatch();
    ASSERT_EQ(me.FishCount(), 1u);
    const int afterFirst = me.Coins();
    EXPECT_GT(afterFirst, 200);
    world.Screenshot("playthrough_first_catch");

    // More, until two of one species may breed; then a lost round: nothing added.
    for (int i = 0; i < 6 && !me.Pair(); ++i) me.CatchOne();
    ASSERT_TRUE(me.Pair()) << "no pair in " << me.FishCount() << " fish";
    const size_t caught = me.FishCount();
    me.LoseOne();

    // Home to the tank: the fish swim there.
    me.Tap("BtnTank");
    ASSERT_TRUE(me.ReachScene(GameScenes::kTankScene));
    ASSERT_TRUE(world.InTank());
    me.ReadHints();
    for (const auto& [uid, fish] : ::Player::Instance()->OwnedFish)
        EXPECT_NE(TankManager::Existing()->FindFishObject(uid), nullptr) << uid;
    world.Screenshot("playthrough_tank_first_fish");

    // Feeding: the first tap teaches it, the next pays 20 coins and drops the pellets.
    ::Player& state = *::Player::Instance();
    me.Tap("SpawnFood");
    me.ReadHints();
    int coins = me.Coins();
    if (me.Live("Food").empty()) {
        me.Tap("SpawnFood");
        EXPECT_EQ(me.Coins(), coins - 20);
    }
    EXPECT_FALSE(me.Live("Food").empty()) << "no pellets";
    me.h().StepSeconds(3);
    for (const auto& [uid, fish] : state.OwnedFish) EXPECT_FALSE(fish.TimeLastFed.empty()) << uid;

    // A decoration bought with coins, placed where dragged, then picked up again and sold.
    me.Tap("BtnDecorator");
    me.ReadHints();
    me.Tap("ShopBtn");
    me.ReadHints();
    ShopBehaviour& shop = *engine::FindObjectOfType<ShopBehaviour>();
    ASSERT_TRUE(shop.IsOpen());
    if (shop.CurrentTab() != "DecsCoins") me.Tap("DecsCoins");
    GameObject* tile = nullptr;  // the first one the purse can pay
    for (const engine::Ref<GameObject>& t : shop.Tiles())
        if (t && !tile) tile = t.Get();
    ASSERT_NE(tile, nullptr);
    me.Tap(tile);
    ASSERT_TRUE(shop.IsPlacing());
    coins = me.Coins();
    const engine::Vector3 start = shop.FloatingItem()->transform()->position();
    me.Drag(start, start + engine::Vector3(-3, -1, 0));
    me.Tap("BuyBtn");
    me.ReadHints();
    ASSERT_EQ(state.PlacedDecs.size(), 1u);
    const int price = coins - me.Coins();
    EXPECT_GT(price, 0);
    ASSERT_EQ(me.Live("Decorations").size(), 1u);
    world.Screenshot("playthrough_decorated");
    const engine::Vector3 placed = me.Live("Decorations").front()->transform()->position();
    me.Drag(placed, placed);
    ASSERT_TRUE(shop.IsPlacing());
    me.Tap("SellBtn");
    EXPECT_TRUE(state.PlacedDecs.empty());
    EXPECT_EQ(me.Coins(), coins - price + ShopBehaviour::Refund(price));
    me.Tap("BackBtn");
    me.ReadHints();

    // A second tank bought (two taps on its cover), switched to, and back to the first.
    TankManager& tanks = *TankManager::Existing();
    me.Tap("BtnTankSwitcher");
    me.ReadHints();
    ASSERT_TRUE(tanks.tankSwitcherOpen);
    GameObject* forSale = tanks.instantiatedObjects.at(1).Get();
    coins = me.Coins();
    me.Tap(forSale->transform()->Find("UnlockCover")->gameObject());
    me.Tap(forSale->transform()->Find("UnlockCover")->gameObject());
    ASSERT_TRUE(state.OwnedTanks.contains(1));
    EXPECT_LT(me.Coins(), coins);
    me.TapRow(tanks.instantiatedObjects.at(1).Get());
    me.ReadHints();
    EXPECT_EQ(tanks.currentTankNumber, 1);
    EXPECT_TRUE(me.Live("Fish").empty());
    me.Tap("BtnTankSwitcher");
    me.TapRow(tanks.instantiatedObjects.at(0).Get());
    EXPECT_EQ(tanks.currentTankNumber, 0);
    EXPECT_EQ(me.Live("Fish").size(), caught);

    // Saved up for the lake (the coins of many more rounds, given at once), bought on the location
    // screen and fished at.
    state.AddMoney(1200);
    me.Tap("Btn Fishing");
    ASSERT_TRUE(me.ReachScene(GameScenes::kLocationSelect));
    me.ReadHints();
    LocationSwitcher& where = *engine::FindObjectOfType<LocationSwitcher>();
    me.Tap(where.nxtBtn.Get());
    ASSERT_EQ(where.titleText->text(), "LAKE");
    me.Tap(where.buyButton.Get());
    me.ReadHints();
    EXPECT_TRUE(state.IsLocationPurchased("lake"));
    me.Tap(where.selectBtn.Get());
    ASSERT_TRUE(me.ReachScene(GameScenes::kFishingScene));
    EXPECT_EQ(state.currentLocationName, "lake");
    me.CatchOne();
    world.Screenshot("playthrough_lake_catch");

    // Home again: a breeding started from a fish's panel, the clock moved on past its time, the
    // egg tapped and the baby kept.
    me.Tap("BtnTank");
    ASSERT_TRUE(me.ReachScene(GameScenes::kTankScene));
    ASSERT_TRUE(world.InTank());
    me.ReadHints();
    const auto [mother, father] = *me.Pair();
    FishInfoHandler& panel = *engine::FindObjectOfType<FishInfoHandler>();
    me.OpenPanel(mother);
    me.ReadHints();
    me.PanelAction(panel.breedBtn);
    me.ReadHints();
    BreedingManager& breeding = *BreedingManager::Instance();
    ASSERT_TRUE(breeding.BreedingOpen());
    // The hatch's draw, fixed so that even the lowest chance hatches.
    uint32_t seed = 0;
    for (;; ++seed) {
        std::mt19937 draws(seed);
        if (std::uniform_int_distribution<int>(0, 99)(draws) < 40) break;
    }
    breeding.SeedHatchDraws(seed);
    me.Tap(breeding.btnBreed.Get());
    me.ReadHints();
    ASSERT_TRUE(state.BreedingData.contains(0));
    if (breeding.BreedingOpen()) me.Tap(breeding.btnClose.Get());
    const float minutes = Utility::GetBreedingTimeForFish(mother, state.OwnedFish);
    me.MoveClockOn(minutes + 1);
    ASSERT_TRUE(me.StepUntil([&] { return breeding.State() == BreedingManager::BreedingState::ReadyToHatch; }, 3));
    me.Tap(BreedingPoller::Instance()->navBarBtnBreed.Get());
    me.ReadHints();
    ASSERT_TRUE(breeding.BreedingOpen());
    const size_t beforeHatch = me.FishCount();
    me.Tap(breeding.Egg.Get());
    me.ReadHints();
    ASSERT_EQ(me.FishCount(), beforeHatch + 1) << "no baby";
    ASSERT_TRUE(FishInfoWindowManager::Instance()->IsFishInfoWindowActive());
    world.Screenshot("playthrough_hatched");
    me.Tap(FishInfoWindowManager::Instance()->keepButton.Get());
    me.ReadHints();
    EXPECT_FALSE(state.BreedingData.contains(0));

    // Each of the three games played to its end with the mother, from her panel: the score shown
    // as the last one when the game's start screen comes again.
    me.h().StepSeconds(1);
    me.OpenPanel(mother);
    me.PanelAction(panel.miniGameBtn);
    ASSERT_TRUE(me.ReachScene(GameScenes::kMiniGameSelect));
    me.ReadHints();
    auto choose = [&](const std::string& game) {
        MiniGameSelect& chooser = *engine::FindObjectOfType<MiniGameSelect>();
        for (int i = 0; i < 3 && chooser.minigameName != game; ++i) me.Tap(chooser.prevBtn.Get());
        ASSERT_EQ(chooser.minigameName, game);
        me.Tap(chooser.playBtn.Get());
        ASSERT_TRUE(me.ReachScene(game));
        me.h().StepFrames(2);
        me.ReadHints();
    };
    const float width = static_cast<float>(world.graphics->width()),
                height = static_cast<float>(world.graphics->height());

    choose(GameScenes::kBubbleBust);
    {
        BubbleBustMinigame* game = BubbleBustMinigame::Instance();
        me.Tap(game->startBtn.Get());
        // Pops every good bubble in reach (a tap tests the point half a unit above the finger).
        ASSERT_TRUE(me.StepUntil(
            [&] {
                if (!game->isGameActive) return true;
                for (BubbleBustBubble* b : engine::FindObjectsOfType<BubbleBustBubble>()) {
                    if (!b->isGoodBubble() || !b->GetComponent<engine::Collider2D>()->enabled()) continue;
                    const engine::Vector3 at = b->transform()->position();
                    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint({at.x, at.y - 0.5f, 0});
                    if (p.y > 0.05f * height && p.y < 0.75f * height && p.x > 0 && p.x < width) {
                        testsupport::TapAt(me.h(), {p.x, p.y});
                        break;
                    }
                }
                return false;
            },
            180))
            << "the round never ended";
        const int score = game->currentScore();
        EXPECT_GT(score, 0);
        ASSERT_TRUE(
            me.StepUntil([&] { return BubbleBustMinigame::Instance() && BubbleBustMinigame::Instance() != game; }, 30));
        me.h().StepFrames(2);
        EXPECT_EQ(BubbleBustMinigame::Instance()->lastScoreText->text(), std::to_string(score));
        world.Screenshot("playthrough_bubbles_scored");
        me.Tap(BubbleBustMinigame::Instance()->backBtn.Get());
        ASSERT_TRUE(me.ReachScene(GameScenes::kMiniGameSelect));
    }

    choose(GameScenes::kCavernDash);
    {
        CavernDashMiniGame* game = CavernDashMiniGame::Instance();
        const Vector2 water(width * 0.6f, height * 0.45f);
        me.Tap(game->startBtn.Get());
        me.ReadHints();
        testsupport::TapAt(me.h(), water);
        ASSERT_EQ(game->CurrentState(), CavernDashMiniGame::GameState::Playing);
        // Held: the fish rises into the roof of the cavern.
        Input::InjectDown(water);
        ASSERT_TRUE(me.StepUntil([&] { return game->CurrentState() == CavernDashMiniGame::GameState::GameOver; }, 60));
        Input::InjectUp(water);
        const int score = static_cast<int>(game->currentScore);
        EXPECT_GT(score, 0);
        ASSERT_TRUE(
            me.StepUntil([&] { return CavernDashMiniGame::Instance() && CavernDashMiniGame::Instance() != game; }, 30));
        me.h().StepFrames(2);
        EXPECT_EQ(CavernDashMiniGame::Instance()->lastScoreText->text(), std::to_string(score));
        me.Tap(CavernDashMiniGame::Instance()->backBtn.Get());
        ASSERT_TRUE(me.ReachScene(GameScenes::kMiniGameSelect));
    }

    choose(GameScenes::kTotalDoreruzo);
    {
        TotalDoreruzo* game = engine::FindObjectOfType<TotalDoreruzo>();
        me.Tap(game->startBtn.Get());
        me.ReadHints();
        // The parade, watched in its order, then each fish's place tapped in that order.
        std::vector<std::string> parade;
        ASSERT_TRUE(me.StepUntil(
            [&] {
                for (engine::Transform* t : game->fishParent->transform()->children()) {
                    const std::string& name = t->gameObject()->name();
                    if (std::find(parade.begin(), parade.end(), name) == parade.end()) parade.push_back(name);
                }
                return game->GuessGridShown();
            },
            60));
        me.h().StepSeconds(2.2f);
        for (const std::string& type : parade) {
            const auto& places = game->grid->places;
            for (const auto& place : places)
                if (place && place->fishImg->sprite() &&
                    Utility::RemoveNumbers(place->fishImg->sprite()->name()) == type) {
                    me.Tap(place->button.Get());
                    break;
                }
        }
        ASSERT_TRUE(me.StepUntil([&] { return game->winPanel->activeSelf(); }, 10)) << "the round was not won";
        const int score = game->rules.score;
        ASSERT_TRUE(me.StepUntil([&] { return engine::FindObjectOfType<TotalDoreruzo>() != game; }, 20));
        me.h().StepFrames(2);
        EXPECT_EQ(engine::FindObjectOfType<TotalDoreruzo>()->lastScoreText->text(), std::to_string(score));
        me.Tap(engine::FindObjectOfType<TotalDoreruzo>()->backBtn.Get());
        ASSERT_TRUE(me.ReachScene(GameScenes::kMiniGameSelect));
    }
    EXPECT_FALSE(state.OwnedFish.get(mother)->TimeLastPlayed.empty()) << "played with";
    me.Tap(engine::FindObjectOfType<MiniGameSelect>()->tankBtn.Get());
    ASSERT_TRUE(me.ReachScene(GameScenes::kTankScene));
    ASSERT_TRUE(world.InTank());
    me.ReadHints();

    // The collection book, the completion window and the achievements window, each opened from the
    // tank and closed again.
    me.Tap("BtnCollection");
    me.ReadHints();
    CollectionsBehaviour& book = *engine::FindObjectOfType<CollectionsBehaviour>();
    ASSERT_TRUE(book.collectionsOpen);
    for (const auto& [uid, fish] : state.OwnedFish)
        EXPECT_EQ(state.GetFishCollectionState(fish.Type), Config::FishCollectionState::Owned) << fish.Type;
    world.Screenshot("playthrough_collection");
    me.CloseWindowOf(&book);
    EXPECT_FALSE(book.collectionsOpen);
    me.Tap("BtnCompletion");
    me.ReadHints();
    ASSERT_TRUE(CompletionWindowBehaviour::Instance()->IsOpen());
    me.Tap(CompletionWindowBehaviour::Instance()->closeButton.Get());
    EXPECT_FALSE(CompletionWindowBehaviour::Instance()->IsOpen());
    me.Tap("BtnAchievements");
    me.ReadHints();
    ASSERT_TRUE(AchievementsBehaviour::Instance()->IsOpen());
    me.Tap(AchievementsBehaviour::Instance()->closeBtn.Get());
    EXPECT_FALSE(AchievementsBehaviour::Instance()->IsOpen());

    // At the lake again (the rod screen's button shows once the first fish's lesson was read at
    // home): a grip and a blank bought and a fish caught with them; then the character dressed, by a
    // tap on the angler and another face worn.
    me.Tap("Btn Fishing");
    ASSERT_TRUE(me.ReachScene(GameScenes::kLocationSelect));
    me.Tap(engine::FindObjectOfType<LocationSwitcher>()->selectBtn.Get());
    ASSERT_TRUE(me.ReachScene(GameScenes::kFishingScene));
    ASSERT_TRUE(me.StepUntil(
        [&] {
            me.ReadHints();
            return me.Fishing().IsBoatAnimFinished() && GameObject::Find("BtnRod");
        },
        10));
    me.Tap("BtnRod");
    me.ReadHints();
    RodCustomiser& rod = *RodCustomiser::Instance();
    ASSERT_TRUE(rod.IsCustomizerActive());
    // The grip and the blank one up from the makeshift ones: a faster, longer bar.
    for (const auto& [kind, part] : {std::pair{RodCustomiser::SelectedComponent::Grip, "Basic Grip"},
                                     std::pair{RodCustomiser::SelectedComponent::Blank, "Basic Blank"}}) {
        SCOPED_TRACE(part);
        me.Tap(rod.parts[static_cast<size_t>(kind)].shadow.Get());
        for (int i = 0; i < 10 && rod.CurrentPart(rod.selectedComponent()) != part; ++i) me.Tap(rod.btnNext.Get());
        ASSERT_EQ(rod.CurrentPart(rod.selectedComponent()), part);
        const int purse = me.Coins();
        me.Tap(rod.btnBuy.Get());
        EXPECT_EQ(me.Coins(), purse - 20);
        me.Tap(rod.btnEquip.Get());
        me.Tap(rod.btnBack.Get());
    }
    me.Tap(rod.btnClose.Get());
    ASSERT_FALSE(rod.IsCustomizerActive());
    EXPECT_EQ(std::get<0>(state.GetRodConfiguration()), "Basic Grip");
    EXPECT_EQ(std::get<1>(state.GetRodConfiguration()), "Basic Blank");
    me.CatchOne();
    world.Screenshot("playthrough_lake_catch_with_the_new_rod");
    CharacterCustomizer& dresser = *engine::FindObjectOfType<CharacterCustomizer>();
    ASSERT_TRUE(me.StepUntil(
        [&] {
            me.ReadHints();
            return !me.Fishing().IsInPostFishingSequence() && me.Fishing().fishBtn->interactable();
        },
        10));
    me.Tap(dresser.clickTarget.Get());
    ASSERT_TRUE(dresser.IsCustomizerActive());
    me.h().StepSeconds(1.5f);
    me.ReadHints();
    const std::string face = state.CurrentCustomization.FaceName;
    me.Tap(dresser.faceBtn.Get());
    me.Tap(dresser.arrowRightBtn.Get());
    me.ReadHints();
    me.Tap(dresser.equipBtn.Get());
    const std::string worn = state.CurrentCustomization.FaceName;
    EXPECT_NE(worn, face);
    me.Tap(dresser.btnBack.Get());
    me.Tap(dresser.btnBackToFishing.Get());
    ASSERT_TRUE(me.StepUntil([&] { return !dresser.IsCustomizerActive(); }, 3));
    world.Screenshot("playthrough_dressed");
    me.Tap("BtnTank");
    ASSERT_TRUE(me.ReachScene(GameScenes::kTankScene));
    ASSERT_TRUE(world.InTank());

    // Quit and start again: everything kept, and no lesson comes twice.
    struct Kept {
        std::set<std::string> fish;
        int coins;
        size_t tanks;
        std::string face, grip, blank;
        bool lake;
        bool operator==(const Kept&) const = default;
    };
    auto now = [] {
        ::Player& p = *::Player::Instance();
        Kept k;
        for (const auto& [uid, fish] : p.OwnedFish) k.fish.insert(uid + " " + fish.Type);
        k.coins = p.Coins;
        k.tanks = p.OwnedTanks.size();
        k.face = p.CurrentCustomization.FaceName;
        k.grip = std::get<0>(p.GetRodConfiguration());
        k.blank = std::get<1>(p.GetRodConfiguration());
        k.lake = p.IsLocationPurchased("lake");
        return k;
    };
    const Kept before = now();
    world.Start("newcomer", 1280, 720, /*pastLessons=*/false);
    me.KeepClockRunning();
    EXPECT_TRUE(now() == before) << "not all kept";
    EXPECT_EQ(now().face, worn);
    me.h().StepSeconds(1);
    EXPECT_TRUE(me.Hints().empty()) << me.Hints().front();
    world.Screenshot("playthrough_started_again");
}

// The social half: two new players of one aquarium-backend process over HTTP, each started from an
// empty data folder, who register, become friends, visit, boost, feed and gift, and the gift is
// accepted.
class PlaythroughSocialTest : public ::testing::Test {
protected:
    void TearDown() override { engine::RewardedAd::SetStandIn({}); }

    // `name`'s game started again, the lessons on show read as they come (unless `read` is false).
    void Run(const std::string& name, bool read = true) {
        world.Start(name, 1280, 720, /*pastLessons=*/false);
        if (read) me.ReadHints();
    }
    // A new player's first start: the lessons to the river, a first fish kept, home, and a full
    // login by registering from the settings window.
    void Newcomer(const std::string& name) {
        Run(name, false);
        me.Ok("FirstTimeTank");
        ASSERT_TRUE(me.ReachScene(GameScenes::kLocationSelect));
        me.Ok("FirstTimeLocationSelect");
        ASSERT_TRUE(me.ReachScene(GameScenes::kFishingScene));
        me.CatchOne();
        me.Tap("BtnTank");
        ASSERT_TRUE(me.ReachScene(GameScenes::kTankScene));
        ASSERT_TRUE(world.InTank());
        me.ReadHints();
        game.SendRegistration(name + "@example.org", name, socialtest::kPassword);
        ASSERT_TRUE(world.Until([&] { return world.FullyLoggedIn(); })) << name << " was not registered";
        ASSERT_TRUE(world.InTank());
        world.Settle();
        me.ReadHints();
    }
    void OpenFriends() {
        me.Tap("BtnFriends");
        me.ReadHints();
        ASSERT_TRUE(game.Panel().IsOpen());
        world.Settle();
    }
    SocialListItem* Listed(const std::string& name) {
        for (SocialListItem* item : game.Panel().Items())
            if (item->nameText->text() == name) return item;
        ADD_FAILURE() << name << " is not listed";
        return nullptr;
    }

    SocialWorld world{SocialWorld::Kind::Http};
    Road me{world};
    socialtest::Game game{world};
};

TEST_F(PlaythroughSocialTest, TwoNewPlayersBefriendVisitBoostFeedAndGiftOverHttp) {
    Newcomer("alice");
    const std::string present = ::Player::Instance()->OwnedFish.begin()->first;
    const Config::OwnedFishData presentFish = ::Player::Instance()->OwnedFish.begin()->second;
    Newcomer("bobby");
    const size_t bobbysFish = me.FishCount();

    // Alice finds Bobby and asks; Bobby accepts from his requests.
    Run("alice");
    ASSERT_TRUE(world.FullyLoggedIn()) << "the login was kept";
    OpenFriends();
    game.Search("bobby");
    SocialListItem* found = Listed("bobby");
    ASSERT_NE(found, nullptr);
    me.Tap(found->addBtn.Get());
    world.Settle();
    Run("bobby");
    OpenFriends();
    EXPECT_TRUE(game.Badge()) << "a request waits";
    game.ChooseTab(socialtest::Tab::Requests);
    SocialListItem* request = Listed("alice");
    ASSERT_NE(request, nullptr);
    me.Tap(request->acceptBtns.front().Get());
    world.Settle();
    game.ChooseTab(socialtest::Tab::Friends);
    EXPECT_EQ(game.Names(), std::vector<std::string>{"alice"});
    me.Tap(game.Panel().closeBtn.Get());

    // Alice visits Bobby's tank, feeds his fish (for nothing) and sends a breeding boost, then home.
    Run("alice");
    OpenFriends();
    SocialListItem* friendItem = Listed("bobby");
    ASSERT_NE(friendItem, nullptr);
    me.Tap(friendItem->visitBtn.Get());
    TankManager* tanks = nullptr;
    ASSERT_TRUE(world.Until([&] {
        tanks = TankManager::Existing();
        return tanks && tanks->IsVisitingFriend() && !LoadingScreen::IsShown();
    }));
    world.Settle();
    me.ReadHints();
    EXPECT_EQ(me.Live("Fish").size(), bobbysFish) << "Bobby's fish";
    world.Screenshot("playthrough_visit");
    const int coins = me.Coins();
    me.Tap("SpawnFood");
    world.Settle();
    EXPECT_EQ(me.Coins(), coins);
    me.Tap(tanks->breedingBoostButton.Get());
    world.Settle();
    ASSERT_FALSE(world.Messages().empty());
    EXPECT_EQ(world.Messages().front().rfind("Breeding boost sent!", 0), 0u);
    world.CloseMessages();
    me.Tap(tanks->returnToMyTankBtn.Get());
    ASSERT_TRUE(world.Until([] {
        return TankManager::Existing() && !TankManager::Existing()->IsVisitingFriend() && !LoadingScreen::IsShown() &&
               Scene() == GameScenes::kTankScene;
    }));
    world.Settle();
    me.ReadHints();

    // Alice gifts her first fish to Bobby from its panel.
    FishInfoHandler& panel = *engine::FindObjectOfType<FishInfoHandler>();
    me.OpenPanel(present);
    me.PanelAction(panel.giftBtn);
    me.ReadHints();
    ASSERT_TRUE(game.Panel().IsOpen());
    ASSERT_TRUE(game.Panel().isGiftMode);
    world.Settle();
    SocialListItem* to = Listed("bobby");
    ASSERT_NE(to, nullptr);
    me.Tap(to->giftBtn.Get());
    me.Tap(game.Panel().giftYesBtn.Get());
    ASSERT_TRUE(world.Until([&] { return !game.Panel().IsOpen(); }));
    world.Settle();
    EXPECT_FALSE(::Player::Instance()->OwnedFish.contains(present));

    // Bobby: the boost and the feeding have reached him, and at his next start the gift is offered
    // and accepted (after its advert, which the stand-in plays in a tenth of a second).
    Run("bobby");
    world.Settle();
    ::Player& bob = *::Player::Instance();
    ASSERT_TRUE(bob.BreedingBoostEndTime.has_value()) << "Alice's boost reached Bobby";
    for (const auto& [uid, fish] : bob.OwnedFish) {
        DateTime fed;
        ASSERT_TRUE(Utility::TryParseAnyDate(fish.TimeLastFed, fed)) << uid;
        EXPECT_LT((DateTime::UtcNow() - fed).TotalMinutes(), 10) << "Alice fed " << uid;
    }
    EXPECT_FALSE(world.Messages().empty()) << "the boost's notice";
    world.CloseMessages();
    // A start that applied a boost leaves the gifts for the next one.
    Run("bobby");
    world.Settle();
    FishGiftWindow& gifts = *FishGiftWindow::Instance();
    ASSERT_TRUE(world.Until([&] { return gifts.IsOpen(); })) << "no gift offered";
    EXPECT_EQ(gifts.senderNameText->text(), "alice");
    world.Screenshot("playthrough_gift");
    engine::RewardedAd::SetStandIn({false, engine::RewardedAd::Outcome::Rewarded, 0.1f});
    me.Tap(gifts.acceptBtn.Get());
    ASSERT_TRUE(world.Until([&] { return !gifts.IsOpen(); }));
    world.Settle();
    EXPECT_EQ(me.FishCount(), bobbysFish + 1);
    bool arrived = false;
    for (const auto& [uid, fish] : ::Player::Instance()->OwnedFish)
        arrived = arrived || (fish.Type == presentFish.Type && fish.Name == presentFish.Name);
    EXPECT_TRUE(arrived) << "the gifted " << presentFish.Type << " " << presentFish.Name;
    Run("bobby");
    EXPECT_EQ(me.FishCount(), bobbysFish + 1) << "kept";
    EXPECT_FALSE(FishGiftWindow::Instance()->IsOpen()) << "never offered twice";
}

}  // namespace
