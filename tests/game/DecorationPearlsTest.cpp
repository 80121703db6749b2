// Pearl decorations through the real tank scene, pointer and backend service: a purchase is
// placed only once the backend took the pearls, two quick purchases cannot both pass on one
// balance, and a sale is refunded only after a stored save no longer shows the decoration and
// only for a purchase the backend recorded, or the decoration comes back.
#include <gtest/gtest.h>

#include "StartupTestSupport.h"
#include "TankTestWorld.h"
#include "backend/client/Client.h"
#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "game/Backend/GameBackend.h"
#include "game/Decorations/DecInfo.h"
#include "game/Decorations/DecoratorModeManager.h"
#include "game/Decorations/ShopBehaviour.h"

using namespace engine;

namespace {

// The real backend's pearl answers, held back until the test lets them through.
class HeldAnswers : public PearlBackend {
public:
    // The wrapped backend is not owned and has to outlive this object.
    explicit HeldAnswers(PearlBackend* real) : real_(real) {}
    void SubtractUserVirtualCurrency(const std::string& currency, int amount, const std::string& item,
                                     std::function<void(int)> ok, Error err) override {
        // The request goes out at once and only its answer is queued, so the server's balance can
        // already have changed while the game still waits. The callbacks are copied into the
        // queued jobs because those run after this call has returned.
        real_->SubtractUserVirtualCurrency(
            currency, amount, item, [this, ok](int b) { held.push_back([ok, b] { ok(b); }); },
            [this, err](const std::string& m) { held.push_back([err, m] { err(m); }); });
    }
    void GrantPearls(const std::string& reason, const std::string& proof, int amount, std::function<void(int)> ok,
                     Error err) override {
        // Grants are not held back; their answers reach the caller directly.
        real_->GrantPearls(reason, proof, amount, std::move(ok), std::move(err));
    }
    void Release() {
        // The queue is moved out before it is run, so an answer that starts another purchase
        // appends to the emptied member and not to the list being walked.
        auto answers = std::move(held);
        held.clear();
        for (auto& a : answers) a();
    }
    std::vector<std::function<void()>> held;

private:
    PearlBackend* real_;
};

// Runs pearl purchases and sales against an embedded backend with a logged-in client. SetUp starts
// the server, logs in, points the save system at the backend's saves and finally gives the player
// the backend's pearl hook. Two balances are therefore in play: player->Pearls, which the game
// shows, and the one ServerPearls asks the backend for. Answers arrive only while the harness
// steps, so tests wait with Settle or StepUntil before they compare the two.
class DecorPearlsTest : public tanktest::TankFixture {
protected:
    void SetUp() override {
        TankFixture::SetUp();
        // Prices are keyed by decoration and skin joined, such as KelpSmPearlsRed, the same form
        // as the names in the unlocked list.
        server = std::make_unique<startuptest::EmbeddedBackend>([](backend::ServiceConfig& c) {
            // The server knows what each pearl decoration cost, as the game's table says.
            for (const auto& [key, row] : Config::DecorationAttributesDict())
                if (row.Category == "DecsPearls")
                    for (const auto& [skin, price] : row.SkinPrices) c.pearlDecorationPrices[key + skin] = price;
        });
        backend::Client& client = server->Connect();
        bool in = false;
        client.LoginWithCustomID({"decor-device", true}, [&](const backend::LoginResult&) { in = true; }, {});
        // The later steps use the logged-in client, so a login that does not finish within the
        // limit ends the setup here.
        ASSERT_TRUE(startuptest::StepUntil(*harness, [&] { return in; }, 10));
        SaveSystem::Services services;
        // Save jobs run inline and delays are skipped, so saving needs no worker thread and no
        // real waiting in these tests.
        services.runOnWorker = [](std::function<void()> job) { job(); };
        services.delayRealtime = [](double, std::function<void()> job) { job(); };
        SaveSystem::Configure(std::move(services), {}, GameBackend::Saves());
        SaveSystem::Initialize(harness->dataFolder());
        player->hooks.pearls = GameBackend::Pearls();
    }
    // The client disconnects while the server still runs, and the server is destroyed only after
    // the base fixture has gone down. The null check matters because gtest calls TearDown even
    // when SetUp stopped on a failed assertion.
    void TearDown() override {
        if (server) server->Disconnect();
        TankFixture::TearDown();
        server.reset();
    }

    // The backend's balance, asked now.
    int ServerPearls() {
        // Minus one means not answered yet. A missing currency entry is read as 0, which still
        // ends the wait; a timeout returns -1 and so fails the caller's comparison.
        int balance = -1;
        GameBackend::Client()->GetUserInventory({}, [&](const backend::GetUserInventoryResult& r) {
            auto it = r.VirtualCurrency.find("PL");
            balance = it == r.VirtualCurrency.end() ? 0 : it->second;
        }, {});
        startuptest::StepUntil(*harness, [&] { return balance >= 0; }, 10);
        return balance;
    }
    // Adds to what the server already holds, then copies the server's total to the player so that
    // both start equal.
    void FillPurse(int pearls) {
        bool done = false;
        GameBackend::Client()->AddUserVirtualCurrency({"PL", pearls}, [&](const auto&) { done = true; }, {});
        ASSERT_TRUE(startuptest::StepUntil(*harness, [&] { return done; }, 10));
        player->Pearls = ServerPearls();
    }
    // Waits until the pearls sent to be spent are answered.
    void Settle() {
        // Also true at once when nothing was sent. A failed assertion returns from this helper
        // only, not from the test that called it.
        ASSERT_TRUE(startuptest::StepUntil(*harness, [&] { return player->PearlsInFlight() == 0; }, 10));
        Step(2);
    }

    void Unlock() {
        player->shopDecorationsUnlocked = {"KelpSmPearlsRed", "CastlePearlsBlue", "CastleWhite"};
    }
    ShopBehaviour& Shop() { return *FindObjectOfType<ShopBehaviour>(); }
    GameObject* TileOf(const std::string& key) {
        // Destroyed tiles leave null references, which are skipped. A tile is recognised by its
        // sprite's name without the last part, so KelpSmPearlsRed answers to KelpSmPearls.
        for (const Ref<GameObject>& t : Shop().Tiles()) {
            if (!t) continue;
            auto* image = t->transform()->Find("ItemSprite")->gameObject()->GetComponent<Image>();
            if (image->sprite() && Utility::RemoveLastPascalCasePart(image->sprite()->name()) == key) return t.Get();
        }
        return nullptr;
    }
    void BuyPearlDecoration(const std::string& key) {
        // Opens the shop only from the plain decorator screen, so the helper can be called again
        // right after an earlier purchase.
        if (!Shop().IsOpen() && !Shop().IsPlacing()) TapUi("ShopBtn");
        if (Shop().CurrentTab() != "DecsPearls") TapUi("DecsPearls");
        Tap(TileOf(key));
        TapUi("BuyBtn");
    }
    int Messages() {
        // A missing container counts as no messages.
        GameObject* errors = GameObject::Find("ErrorMessages");
        return errors ? static_cast<int>(errors->transform()->children().size()) : 0;
    }

    std::unique_ptr<startuptest::EmbeddedBackend> server;
};

TEST_F(DecorPearlsTest, APurchaseTheBackendRefusesLeavesNoDecoration) {
    // The scene is loaded before Unlock, so the list set here is the one the shop sees.
    Loaded();
    Unlock();
    // The shown balance says 200; the backend holds none.
    player->Pearls = 200;
    TapUi("BtnDecorator");
    BuyPearlDecoration("CastlePearls");
    EXPECT_TRUE(player->PlacedDecs.empty());  // nothing before the answer
    Settle();
    EXPECT_TRUE(player->PlacedDecs.empty());
    EXPECT_TRUE(Live("Decorations").empty());
    // The castle costs all 200, so the refused purchase must hand back the whole amount it had set
    // aside.
    EXPECT_EQ(player->Pearls, 200);
    EXPECT_EQ(Messages(), 1);
}

TEST_F(DecorPearlsTest, APurchaseIsPlacedOnceAndTwoCannotShareOneBalance) {
    Loaded();
    Unlock();
    FillPurse(200);
    TapUi("BtnDecorator");
    BuyPearlDecoration("KelpSmPearls");  // 150
    // The second is checked against what the first left, before the first is answered.
    BuyPearlDecoration("KelpSmPearls");
    // 200 - 150 leaves 50, less than the second 150, so that purchase is turned down on the spot
    // and its item stays in hand until cancelled.
    EXPECT_TRUE(Shop().IsPlacing());
    TapUi("CrossBtn");
    Settle();
    ASSERT_EQ(player->PlacedDecs.size(), 1u);
    EXPECT_EQ(player->PlacedDecs.begin()->second.DecName, "KelpSmPearlsRed");
    EXPECT_EQ(Live("Decorations").size(), 1u);
    // One charge on both sides: 200 - 150 = 50 in the game and on the server.
    EXPECT_EQ(player->Pearls, 50);
    EXPECT_EQ(ServerPearls(), 50);
}

TEST_F(DecorPearlsTest, APurchaseAnsweredDuringAMoveLeavesTheHeldDecoration) {
    // Added before loading, so the castle is already standing in the tank when the scene starts.
    const std::string held = AddDec("CastleWhite", {-3, 2, 0.7f});
    Loaded();
    Unlock();
    FillPurse(200);
    // Wraps the hook that SetUp installed; from here each purchase answer waits until Release.
    HeldAnswers answers(player->hooks.pearls);
    player->hooks.pearls = &answers;
    TapUi("BtnDecorator");
    BuyPearlDecoration("KelpSmPearls");
    // A queued answer means the server has decided while the game does not know it yet, which is
    // the moment the move has to begin.
    ASSERT_TRUE(startuptest::StepUntil(*harness, [&] { return !answers.held.empty(); }, 10));
    // Before the answer reaches the game, the castle is picked up.
    GameObject* castle = nullptr;
    for (GameObject* d : Live("Decorations"))
        if (d->GetComponent<DecInfo>()->GetUID() == held) castle = d;
    ASSERT_NE(castle, nullptr);
    TapAt(ScreenOf(castle->transform()->position()));
    ASSERT_TRUE(Shop().IsMoving());
    ASSERT_GT(player->PearlsInFlight(), 0);  // still unanswered
    answers.Release();
    Settle();
    // The castle's record is kept while it is held, and the kelp is added beside it.
    EXPECT_EQ(player->PlacedDecs.size(), 2u);
    ASSERT_TRUE(Shop().MovedDecoration());
    // Placing the bought kelp must not destroy the object the pointer is holding; cancelling the
    // move then leaves both in the tank.
    EXPECT_FALSE(Shop().MovedDecoration()->IsPendingDestroy());
    TapUi("CrossBtn");
    EXPECT_EQ(Live("Decorations").size(), 2u);
}

TEST_F(DecorPearlsTest, ASaleIsRefundedAfterTheStoredSaveNoLongerShowsIt) {
    Loaded();
    Unlock();
    FillPurse(200);
    // Enters, leaves and enters decorator mode again, so the purchase is made in a second visit.
    TapUi("BtnDecorator");
    TapUi("BackBtn");
    TapUi("BtnDecorator");
    BuyPearlDecoration("KelpSmPearls");
    Settle();
    ASSERT_EQ(player->PlacedDecs.size(), 1u);
    const std::string uid = player->PlacedDecs.begin()->first;
    GameObject* dec = Live("Decorations").front();
    const Vector3 at = dec->transform()->position();
    TapAt(ScreenOf(at));
    ASSERT_TRUE(Shop().IsPlacing());
    // Three quarters of 150 is 112.5, and the half rounds to the even 112.
    EXPECT_EQ(Shop().sellButton->gameObject()->GetComponentInChildren<Text>()->text(), "112");
    TapUi("SellBtn");
    // 50 left after buying plus 112 back makes 162; the wait covers both the save and the grant
    // that follows it.
    ASSERT_TRUE(startuptest::StepUntil(*harness, [&] { return player->Pearls == 50 + 112; }, 10));
    Step(5);
    EXPECT_TRUE(player->PlacedDecs.empty());
    EXPECT_TRUE(Live("Decorations").empty());
    EXPECT_EQ(ServerPearls(), 50 + 112);
    EXPECT_EQ(Messages(), 0);
}

TEST_F(DecorPearlsTest, ASaleTheBackendRefusesPutsTheDecorationBack) {
    // Placed earlier without spending on this server: nothing to refund against.
    const std::string uid = AddDec("KelpSmPearlsRed", {-3, 2, 0.7f});
    Loaded();
    Unlock();
    FillPurse(200);
    TapUi("BtnDecorator");
    const Vector3 at = Live("Decorations").front()->transform()->position();
    TapAt(ScreenOf(at));
    ASSERT_TRUE(Shop().IsPlacing());
    TapUi("SellBtn");
    // The message marks the refusal; the extra steps let the returned decoration appear before it
    // is counted.
    ASSERT_TRUE(startuptest::StepUntil(*harness, [&] { return Messages() == 1; }, 10));
    Step(2);
    EXPECT_EQ(player->Pearls, 200);
    ASSERT_EQ(player->PlacedDecs.count(uid), 1u);
    ASSERT_EQ(Live("Decorations").size(), 1u);
    // The decoration returns under its old uid, so its record and its scene object still match.
    EXPECT_EQ(Live("Decorations").front()->GetComponent<DecInfo>()->GetUID(), uid);
    // The save is read only once writing has stopped, and it must list the decoration again.
    ASSERT_TRUE(startuptest::StepUntil(*harness, [&] { return !SaveSystem::IsSaving(); }, 10));
    auto saved = SaveSystem::LoadLocalPlayer();
    ASSERT_TRUE(saved && saved->decDataList);
    EXPECT_EQ(saved->decDataList->size(), 1u);
}

TEST_F(DecorPearlsTest, ADecorationNeverBoughtIsNotRefundedThoughPearlsWereSpentOnAnother) {
    // In the save without a purchase the server recorded; the castle is bought, so the pearls
    // spent would cover the kelp's refund.
    const std::string kelp = AddDec("KelpSmPearlsRed", {-3, 2, 0.7f});
    Loaded();
    Unlock();
    FillPurse(400);
    TapUi("BtnDecorator");
    BuyPearlDecoration("CastlePearls");
    Settle();
    ASSERT_EQ(player->PlacedDecs.size(), 2u);
    // The castle took 200 of the 400, so 200 pearls of recorded spending exist when the kelp is
    // offered for sale.
    ASSERT_EQ(ServerPearls(), 200);
    // Picks the decoration up with a tap and sells it. If no live object has the uid nothing is
    // tapped, and the assertion on placing reports it.
    auto sell = [&](const std::string& uid) {
        for (GameObject* d : Live("Decorations"))
            if (d->GetComponent<DecInfo>()->GetUID() == uid) {
                TapAt(ScreenOf(d->transform()->position()));
                break;
            }
        ASSERT_TRUE(Shop().IsPlacing());
        TapUi("SellBtn");
    };
    sell(kelp);
    ASSERT_TRUE(startuptest::StepUntil(
        *harness, [&] { return Messages() == 1; }, 10));
    Step(2);
    // Neither balance moves: spending on the castle does not vouch for the kelp.
    EXPECT_EQ(player->Pearls, 200);
    EXPECT_EQ(ServerPearls(), 200);
    ASSERT_EQ(player->PlacedDecs.count(kelp), 1u);
    ASSERT_EQ(Live("Decorations").size(), 2u);
    Screenshot("never-bought-refused");
    // The castle that was bought is paid back.
    CloseMessage();
    std::string castle;
    // Two records are placed, so the one that is not the kelp is the castle.
    for (const auto& [uid, dec] : player->PlacedDecs)
        if (uid != kelp) castle = uid;
    sell(castle);
    // Three quarters of the castle's 200 is 150, giving 350 on both sides.
    ASSERT_TRUE(startuptest::StepUntil(
        *harness, [&] { return player->Pearls == 200 + 150; }, 10));
    Step(5);
    EXPECT_EQ(ServerPearls(), 200 + 150);
    EXPECT_EQ(player->PlacedDecs.count(castle), 0u);
    EXPECT_EQ(player->PlacedDecs.count(kelp), 1u);
}

}  // namespace
