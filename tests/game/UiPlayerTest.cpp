// Which player state the interface reads and marks: the live Player component when one exists,
// else the state handed over directly.
#include "InterfaceTestSupport.h"
#include "game/UI/HintManager.h"
#include "game/UI/UiPlayer.h"

using namespace engine;
using uitestgame::InterfaceFixture;

namespace {

class UiPlayerTest : public InterfaceFixture {
protected:
    void CloseHint(const std::string& key) {
        HintManager::Instance()->ShowHint(key);
        Step();
        Tap(HintManager::Instance()->transform()->Find("Hints/" + key + "/BtnOk")->gameObject());
    }
};

TEST_F(UiPlayerTest, TheLivePlayerComesFirstAndTakesTheHintFlags) {
    ASSERT_EQ(Player::Instance(), nullptr);
    EXPECT_EQ(UiPlayer::Current(), &player);

    GameObject* services = GameObject::Create("GameServices");
    Player* live = services->AddComponent<Player>();
    ASSERT_EQ(Player::Instance(), live);
    EXPECT_EQ(UiPlayer::Current(), live);

    CloseHint("FirstTimeTank");
    EXPECT_FALSE(live->IsFirstTime("FirstTimeTank"));
    EXPECT_FALSE(UiPlayer::IsFirstTime("FirstTimeTank"));
    EXPECT_TRUE(player.IsFirstTime("FirstTimeTank"));  // the stand-in is left alone

    // Once the live state is gone the stand-in is read again.
    DestroyImmediate(services);
    EXPECT_EQ(UiPlayer::Current(), &player);
    EXPECT_TRUE(UiPlayer::IsFirstTime("FirstTimeTank"));
}

}  // namespace
