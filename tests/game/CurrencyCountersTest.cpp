// The player state's coins and pearls counters on the real persistent bar: text, flash colour
// and scale, and the colour each flash ends on.
#include <gtest/gtest.h>

#include "game/UI/CurrencyCounters.h"
#include "game/UI/PlayerBar.h"
#include "game/Utils/Helpers/Utility.h"
#include "InterfaceTestSupport.h"

namespace {

// Checks the coins counter from a balance change through to the drawn text. SetUp installs
// CurrencyCounters::Write as the player's counter hook, so AddMoney, SpendMoney and RefreshMoney
// end in the Text under the player bar. The tests then step the harness through a flash and sample
// text, colour and scale at chosen moments. Every test starts from 200 coins.
class CurrencyCountersTest : public uitestgame::InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        player.hooks.counter = CurrencyCounters::Write;
        player.Coins = 200;
    }
    // Gives null when the path is missing and when the object has no Text. The bar itself must
    // exist, as Instance() is dereferenced unchecked.
    engine::Text* Counter(const char* path) {
        engine::Transform* t = PlayerBar::Instance()->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    }
    // Alpha is not compared; the tolerance absorbs a colour sampled a frame beside its peak.
    static void ExpectColor(engine::Color got, engine::Color want) {
        EXPECT_NEAR(got.r, want.r, 0.02f);
        EXPECT_NEAR(got.g, want.g, 0.02f);
        EXPECT_NEAR(got.b, want.b, 0.02f);
    }
};

TEST_F(CurrencyCountersTest, GainFlashesGreenAndReturnsToTheColourItHad) {
    engine::Text* coins = Counter("PlayerBar/CoinsText");
    ASSERT_TRUE(coins);
    const engine::Color before = coins->color();
    player.AddMoney(50);
    EXPECT_EQ(coins->text(), "250");
    // The samples fall at 0.15 s for the swollen scale, 0.3 s for the full gain colour and 0.9 s,
    // when the flash must be over.
    harness->StepSeconds(0.15f);
    EXPECT_NEAR(coins->transform()->localScale().x, 1.2f, 0.03f);
    harness->StepSeconds(0.15f);
    ExpectColor(coins->color(), Player::kGainColor);
    harness->StepSeconds(0.6f);
    ExpectColor(coins->color(), before);
    EXPECT_NEAR(coins->transform()->localScale().x, 1.0f, 0.001f);
}

TEST_F(CurrencyCountersTest, SpendEndsBlackAndRefreshWritesWithoutFlash) {
    engine::Text* coins = Counter("PlayerBar/CoinsText");
    ASSERT_TRUE(coins);
    player.SpendMoney(200);
    EXPECT_EQ(coins->text(), "0");
    harness->StepSeconds(0.3f);
    ExpectColor(coins->color(), Player::kSpendColor);
    // A second change while the first flash runs starts afresh from a normal scale.
    player.SpendMoney(0);
    harness->StepSeconds(1.0f);
    ExpectColor(coins->color(), engine::Color(0, 0, 0, 1));
    EXPECT_NEAR(coins->transform()->localScale().x, 1.0f, 0.001f);

    player.Coins = 1500;
    // Taken after the spend flash has ended, so a refresh that started a flash would show as a
    // difference 0.2 s later.
    const engine::Color c = coins->color();
    player.RefreshMoney();
    EXPECT_EQ(coins->text(), Utility::FormatPriceNumber(1500));
    harness->StepSeconds(0.2f);
    ExpectColor(coins->color(), c);
}

TEST_F(CurrencyCountersTest, NothingHappensWithoutTheBar) {
    engine::DestroyImmediate(PlayerBar::Instance()->gameObject());
    ASSERT_FALSE(PlayerBar::Instance());
    // The counter is called directly and then through the player's hook; with no bar both must
    // return quietly, and the balance still goes from 200 to 205.
    CurrencyCounters::Write("coins", "5", Player::kGainColor, std::nullopt);
    player.AddMoney(5);
    EXPECT_EQ(player.Coins, 205);
}

}  // namespace
