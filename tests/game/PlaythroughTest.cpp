// The whole game as a new player plays it: started from nothing in the game's own scenes on the
// embedded backend, every step a tap, a hold or a drag through the real pointer routing, the
// clock moved on where the game waits on the wall clock, and the run quit and started again with
// everything kept. The social half is two players of one aquarium-backend over HTTP.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Decorations/DecoratorModeManager.h"
#include "game/Decorations/ShopBehaviour.h"
#include "game/Fishing/FishingManager.h"
#include "game/Fishing/ReelGame.h"
#include "game/Fishing/RodCustomiser.h"
#include "game/LocationSwitcher.h"
#include "game/Tanks/TankManager.h"
#include "game/UI/FishInfoWindowManager.h"
#include "game/UI/HintManager.h"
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
    // Frames of game time until `done`, at most `seconds` of it (and a minute of real time, for
    // the sanitizer runs).
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds / h().frameTime()) + 1;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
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
            read.push_back(shown.front());
            Ok(shown.front());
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
    // A cast, the bite waited for and hooked; the reel-in round is under way when it returns
    // (after the lessons a first hook brings).
    void CastAndHook() {
        ASSERT_TRUE(StepUntil(
            [&] {
                ReadHints();
                return Fishing().IsBoatAnimFinished() && Fishing().fishBtn->interactable() && Hints().empty();
            },
            10));
        testsupport::TapAt(h(), Water());
        ASSERT_TRUE(Fishing().IsFishing()) << "no cast";
        ASSERT_TRUE(StepUntil([&] { return Biting(); }, 120)) << "no bite";
        testsupport::TapAt(h(), Water());
        ASSERT_TRUE(StepUntil([&] { return Reel().GameInProgress() || !Hints().empty(); }, 5)) << "not hooked";
        lessons = ReadHints();
        ASSERT_TRUE(StepUntil([&] { return Reel().GameInProgress(); }, 5));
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
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        for (int frame = 0; frame < 60 * 60 && Reel().GameInProgress() && std::chrono::steady_clock::now() < end;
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

    size_t FishCount() { return ::Player::Instance()->OwnedFish.size(); }
    int Coins() { return ::Player::Instance()->Coins; }

    std::vector<std::string> lessons;  // the hints the last step brought
    SocialWorld& w;
};

class PlaythroughTest : public ::testing::Test {
protected:
    SocialWorld world{SocialWorld::Kind::Embedded};
    Road me{world};
};

TEST_F(PlaythroughTest, ANewPlayersRoadFromTheFirstStartToTheLake) {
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

    // A second one, then a lost round: nothing added.
    me.CatchOne();
    ASSERT_EQ(me.FishCount(), 2u);
    me.CastAndHook();
    me.Reel(false);
    me.h().StepFrames(30);
    EXPECT_EQ(me.FishCount(), 2u);
    me.ReadHints();

    // Home to the tank: the two fish swim there.
    me.Tap("BtnTank");
    ASSERT_TRUE(me.ReachScene(GameScenes::kTankScene));
    ASSERT_TRUE(world.InTank());
    me.ReadHints();
    EXPECT_EQ(TankManager::Existing()->FindFishObject(::Player::Instance()->OwnedFish.begin()->first) != nullptr, true);
    world.Screenshot("playthrough_tank_two_fish");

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
    EXPECT_EQ(me.Live("Fish").size(), 2u);

    // Saved up for the lake (the coins of many more rounds, given at once), bought on the location
    // screen and fished at with a bought grip.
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
        coins = me.Coins();
        me.Tap(rod.btnBuy.Get());
        EXPECT_EQ(me.Coins(), coins - 20);
        me.Tap(rod.btnEquip.Get());
        me.Tap(rod.btnBack.Get());
    }
    me.Tap(rod.btnClose.Get());
    ASSERT_FALSE(rod.IsCustomizerActive());
    EXPECT_EQ(std::get<0>(state.GetRodConfiguration()), "Basic Grip");
    EXPECT_EQ(std::get<1>(state.GetRodConfiguration()), "Basic Blank");
    me.CatchOne();
    world.Screenshot("playthrough_lake_catch");
}

}  // namespace
