// A demo canvas drawn offscreen at 1280x720 and saved as ui-demo.png in the build folder:
// a 9-slice panel, a bar filled to 30 %, wrapped rich text, a button and a text field.
#include "UiTestSupport.h"
#include "engine/ui/InputField.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// A 12x12 panel sprite: a 3-pixel dark frame with a light corner dot, a teal centre.
std::shared_ptr<Sprite> PanelSprite() {
    auto t = Texture::Create(12, 12, Color::FromBytes(20, 60, 70));
    for (int y = 3; y < 9; ++y)
        for (int x = 3; x < 9; ++x) t->SetPixel(x, y, Color::FromBytes(60, 170, 170));
    for (int i = 0; i < 12; ++i) {
        t->SetPixel(i, 1, Color::FromBytes(120, 220, 210));
        t->SetPixel(1, i, Color::FromBytes(120, 220, 210));
    }
    return Sprite::Create(t, {}, {0.5f, 0.5f}, 16, {3, 3, 3, 3});
}

using UiDemoTest = UiFixture;

TEST_F(UiDemoTest, DemoCanvasScreenshot) {
    GameObject* canvas = MakeCanvas();
    Image* panel = Make<Image>("Panel", canvas, {0, 0}, {200, 140});
    panel->SetSprite(PanelSprite());
    panel->SetType(Image::Type::Sliced);

    Make<Text>("Title", panel->gameObject(), {0, 58}, {180, 12})->SetText("<b>Aquarium</b> UI demo");
    Image* barBack = Make<Image>("BarBack", panel->gameObject(), {0, 40}, {160, 10});
    barBack->SetColor(Color::FromBytes(30, 30, 40));
    Image* bar = Make<Image>("BarFill", barBack->gameObject(), {0, 0}, {160, 10});
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0.3f);
    bar->SetColor(Color::FromBytes(250, 200, 40));

    Text* body = Make<Text>("Body", panel->gameObject(), {0, 8}, {170, 40});
    body->SetText("You caught a <color=#FF6040>red snapper</color> and earned <color=yellow>25 coins</color>. "
                  "Long texts wrap inside their box, keeping each coloured span its own colour.");

    GameObject* btn = MakeRect("Button", panel->gameObject(), {-45, -30}, {70, 18});
    btn->AddComponent<Image>()->SetColor(Color::FromBytes(60, 140, 230));
    btn->AddComponent<Button>();
    Text* label = Make<Text>("Label", btn, {0, 0}, {70, 18});
    label->SetText("Keep");
    label->alignment = TextAnchor::MiddleCenter;

    GameObject* fieldGo = MakeRect("NameField", panel->gameObject(), {45, -30}, {80, 18});
    fieldGo->AddComponent<Image>()->SetColor(Color::White());
    Text* fieldText = Make<Text>("Text", fieldGo, {0, 0}, {74, 14});
    fieldText->SetColor(Color::Black());
    fieldText->alignment = TextAnchor::MiddleLeft;
    auto* field = fieldGo->AddComponent<InputField>();
    field->textComponent = fieldText;
    field->SetText("Nemo the 2nd");

    Step();
    auto frame = Draw();
    ASSERT_TRUE(frame->SavePng(std::filesystem::path(AQUARIUM_BINARY_DIR) / "ui-demo.png"));
    // The bar: lit for its first 30 % (48 of 160 units), dark after.
    const int barY = 360 - 40 * 4;
    EXPECT_EQ(frame->GetPixelRGBA(640 - 80 * 4 + 20, barY) >> 8, 0xFAC828u);
    EXPECT_EQ(frame->GetPixelRGBA(640 - 80 * 4 + 48 * 4 + 20, barY) >> 8, 0x1E1E28u);
}

}  // namespace
