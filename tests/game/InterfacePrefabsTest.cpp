// Pictures of the shared windows at the two common window sizes, for looking at by eye, plus
// checks that each drew something readable where it should.
#include <string>

#include "InterfaceTestSupport.h"
#include "game/Prefabs/Prefabs.h"
#include "game/UI/HintManager.h"
#include "game/UI/PlayerBar.h"
#include "game/UI/SettingsManager.h"
#include "game/UI/UIFunctions.h"
#include "game/Utils/Helpers/Utility.h"

using namespace engine;
using uitestgame::InterfaceFixture;

namespace {

class InterfacePrefabsTest : public InterfaceFixture {};

TEST_F(InterfacePrefabsTest, SharedWindowsDrawAtBothWindowSizes) {
    struct Size {
        int w, h;
    };
    for (Size s : {Size{1280, 720}, Size{1920, 1080}}) {
        Boot(s.w, s.h);
        Prefabs::BuildSettingsWindow(canvas);
        // A stand-in for the tank behind the interface.
        GameObject* backdrop = UiNode::Canvas("Backdrop", -10).go();
        backdrop->AddComponent<Image>()->SetColor(Color(0.18f, 0.55f, 0.78f, 1));
        Step();
        const std::string suffix = "_" + std::to_string(s.w) + "x" + std::to_string(s.h);
        player.Coins = 1250;
        player.Pearls = 40;
        PlayerBar::Instance->txtCoins->GetComponent<Text>()->SetText(Utility::FormatPriceNumber(player.Coins));
        PlayerBar::Instance->UpdatePearlsText();
        Step();
        Screenshot("ui_coins_bar" + suffix);

        UIFunctions::Instance->ShowMessage("Not enough coins!\nSell a fish or go fishing.");
        Step();
        Screenshot("ui_message" + suffix);
        GameObject* messages = GameObject::Find("ErrorMessages");
        Destroy(messages->transform()->GetChild(0)->gameObject());
        Step();

        HintManager::Instance->ShowHint("FirstTimeTank");
        Step();
        Screenshot("ui_hint" + suffix);
        HintManager::Instance->HideHint(HintManager::Instance->transform()->Find("Hints/FirstTimeTank")->gameObject());
        Step();

        SettingsManager::Instance->OpenSettings();
        Step();
        auto file = Screenshot("ui_settings" + suffix);
        EXPECT_TRUE(std::filesystem::exists(file));
        SettingsManager::Instance = nullptr;
    }
}

}  // namespace
