// Pictures of the shared windows at the two common window sizes, for looking at by eye, and
// checks of their pixels: each drew its panel, texts and buttons where it should.
#include <cmath>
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

constexpr Color kBackdrop(0.18f, 0.55f, 0.78f, 1);

class InterfacePrefabsTest : public InterfaceFixture {
protected:
    // The last picture's pixels inside an object's rect (screen pixels from the bottom-left).
    struct Counts {
        int total = 0, backdrop = 0, white = 0, green = 0, dimmed = 0;
    };
    Counts Inside(GameObject* go) {
        const Rect r = go->GetComponent<RectTransform>()->worldRect();
        auto pixels = graphics->ReadPixels();
        Counts c;
        for (int y = int(r.y) + 1; y < int(r.y + r.height) - 1; ++y)
            for (int x = int(r.x) + 1; x < int(r.x + r.width) - 1; ++x) {
                const Color p = pixels->GetPixel(x, pixels->height() - 1 - y);
                ++c.total;
                auto near = [](float a, float b) { return std::abs(a - b) < 0.02f; };
                if (near(p.r, kBackdrop.r) && near(p.g, kBackdrop.g) && near(p.b, kBackdrop.b)) ++c.backdrop;
                if (p.r > 0.9f && p.g > 0.9f && p.b > 0.9f) ++c.white;
                if (p.g > p.r + 0.2f && p.g > p.b + 0.1f) ++c.green;
                if (p.r < kBackdrop.r * 0.7f && p.g < kBackdrop.g * 0.7f && p.b < kBackdrop.b * 0.7f) ++c.dimmed;
            }
        return c;
    }
    GameObject* Find(GameObject* root, const char* path) { return uitestgame::FindChild(root, path); }
};

TEST_F(InterfacePrefabsTest, SharedWindowsDrawAtBothWindowSizes) {
    struct Size {
        int w, h;
    };
    for (Size s : {Size{1280, 720}, Size{1920, 1080}}) {
        Boot(s.w, s.h);
        Prefabs::BuildSettingsWindow(canvas);
        // A stand-in for the tank behind the interface.
        GameObject* backdrop = UiNode::Canvas("Backdrop", -10).go();
        backdrop->AddComponent<Image>()->SetColor(kBackdrop);
        Step();
        const std::string suffix = "_" + std::to_string(s.w) + "x" + std::to_string(s.h);
        player.Coins = 1250;
        player.Pearls = 40;
        PlayerBar::Instance()->txtCoins->GetComponent<Text>()->SetText(Utility::FormatPriceNumber(player.Coins));
        PlayerBar::Instance()->UpdatePearlsText();
        Step();
        Screenshot("ui_coins_bar" + suffix);
        GameObject* bar = PlayerBar::Instance()->playerBar.Get();
        // The bar is drawn over the backdrop, with light digits on it; the screen's middle is bare.
        EXPECT_LT(Inside(bar).backdrop, Inside(bar).total / 20);
        EXPECT_GT(Inside(PlayerBar::Instance()->txtCoins.Get()).white, 10);
        EXPECT_GT(Inside(PlayerBar::Instance()->txtPearls.Get()).white, 10);
        const Color middle = graphics->ReadPixels()->GetPixel(s.w / 2, s.h / 2);
        EXPECT_NEAR(middle.b, kBackdrop.b, 0.02f);
        EXPECT_NEAR(middle.r, kBackdrop.r, 0.02f);

        UIFunctions::Instance()->ShowMessage("Not enough coins!\nSell a fish or go fishing.");
        Step();
        Screenshot("ui_message" + suffix);
        GameObject* messages = GameObject::Find("ErrorMessages");
        {
            GameObject* window = messages->transform()->GetChild(0)->gameObject();
            // The dim darkens the corners, the panel shows its text and a green OK.
            const Counts all = Inside(window), panel = Inside(Find(window, "Panel"));
            EXPECT_EQ(all.backdrop, 0);
            EXPECT_GT(all.dimmed, all.total / 2);
            EXPECT_GT(Inside(Find(window, "Panel/Text")).white, 50);
            EXPECT_GT(Inside(Find(window, "Panel/BtnOk")).green, Inside(Find(window, "Panel/BtnOk")).total / 3);
            EXPECT_LT(panel.dimmed, panel.total / 10);  // its dark outline only
        }
        Destroy(messages->transform()->GetChild(0)->gameObject());
        Step();

        HintManager::Instance()->ShowHint("FirstTimeTank");
        Step();
        Screenshot("ui_hint" + suffix);
        {
            GameObject* hint = HintManager::Instance()->transform()->Find("Hints/FirstTimeTank")->gameObject();
            EXPECT_GT(Inside(Find(hint, "Title")).white, 30);
            EXPECT_GT(Inside(Find(hint, "Body")).white, 50);
            EXPECT_GT(Inside(Find(hint, "BtnOk")).green, Inside(Find(hint, "BtnOk")).total / 3);
            EXPECT_GT(Inside(HintManager::Instance()->gameObject()).dimmed, 0);
        }
        HintManager::Instance()->HideHint(HintManager::Instance()->transform()->Find("Hints/FirstTimeTank")->gameObject());
        Step();

        SettingsManager::Instance()->OpenSettings();
        Step();
        Screenshot("ui_settings" + suffix);
        {
            GameObject* panel = SettingsManager::Instance()->settingsPanel.Get();
            EXPECT_LT(Inside(panel).backdrop, Inside(panel).total / 50);  // its rounded corners only
            EXPECT_GT(Inside(Find(panel, "Title")).white, 50);
            EXPECT_GT(Inside(Find(panel, "MusicLabel")).white, 20);
            // The sound slider stands at full volume: its track is green along its length.
            EXPECT_GT(Inside(Find(panel, "SoundSlider/Fill Area/Fill")).green, 0);
            // The coins bar steps aside while the window is open.
            EXPECT_EQ(Inside(bar).backdrop, Inside(bar).total);
        }
    }
}

}  // namespace
