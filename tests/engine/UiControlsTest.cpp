// Toggles, sliders and text fields driven through the pointer and the keyboard.
#include "UiTestSupport.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;
using uitest::UiFixture;

namespace {

using UiControlsTest = UiFixture;

// Two taps on an off toggle give true then false; the list must hold exactly those two entries.
TEST_F(UiControlsTest, ToggleFlipsOnClickAndQuietlyFromCode) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = MakeRect("Toggle", canvas, {0, 0}, {20, 20});
    go->AddComponent<Image>();
    auto* toggle = go->AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    // The listener is already attached, so a notification from this call would show up as an extra
    // first entry. The call also fixes the start state at off.
    toggle->SetIsOnWithoutNotify(false);
    Tap(Screen({0, 0}));
    Tap(Screen({0, 0}));
    toggle->SetIsOn(false);  // no change: no event
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(UiControlsTest, SliderValueFromPointerAndCode) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = MakeRect("Slider", canvas, {0, 0}, {100, 10});  // x 440..840 on screen
    go->AddComponent<Image>();
    auto* slider = go->AddComponent<Slider>();
    GameObject* fill = MakeRect("Fill", go, {0, 0}, {0, 0});
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> seen;
    slider->SetValueWithoutNotify(3);  // set before listening: nothing to hear
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    EXPECT_FLOAT_EQ(slider->value(), 3);

    // The track is 400 px wide from x 440, so (540 - 440) / 400 = 0.25, which is 2.5 on the range
    // 0..10.
    Input::InjectDown({540, 360});  // a quarter along
    Step();
    EXPECT_NEAR(slider->value(), 2.5f, 0.01f);
    // (940 - 440) / 400 = 1.25 of the track, held at 1, so the value stops at 10.
    Input::InjectMove({940, 360});  // dragged past the end: clamped
    Step();
    Input::InjectUp({940, 360});
    Step();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // One event for the press and one for the drag; releasing at the same point changes nothing
    // and adds none.
    EXPECT_EQ(seen.size(), 2u);
    Step();
    // The fill shows the value as a share of the range through its right anchor: (10 - 0) / (10 -
    // 0) = 1.
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->anchorMax().x, 1);

    slider->wholeNumbers = true;
    // 4.4 lies inside 0..10, so the change to 4 comes from wholeNumbers and not from the clamp.
    slider->SetValue(4.4f);
    EXPECT_FLOAT_EQ(slider->value(), 4);
}

TEST_F(UiControlsTest, ButtonLooksFollowItsState) {
    GameObject* canvas = MakeCanvas();
    GameObject* go = MakeRect("Button", canvas, {0, 0}, {40, 20});
    auto* image = go->AddComponent<Image>();
    // An alpha of 0.8 makes this colour easy to tell from the button's tints, so the check below
    // would notice a tint written into color().
    image->SetColor(Color(1, 1, 1, 0.8f));
    auto* button = go->AddComponent<Button>();
    Step();
    EXPECT_EQ(image->tint(), button->colors.normalColor);
    Input::InjectDown(Screen({0, 0}));
    Step();
    EXPECT_EQ(image->tint(), button->colors.pressedColor);
    EXPECT_EQ(image->color(), Color(1, 1, 1, 0.8f));  // the game's colour stays its own
    // The press ends before the button is disabled, so the next look checked is the disabled one
    // alone.
    Input::InjectUp(Screen({0, 0}));
    Step();
    button->SetInteractable(false);
    Step();
    EXPECT_EQ(image->tint(), button->colors.disabledColor);

    // Sprite swap shows the disabled sprite over the normal one, and takes it away again.
    auto normal = Sprite::Create(Texture::Create(4, 4, Color::Green()));
    auto disabled = Sprite::Create(Texture::Create(4, 4, Color::Gray()));
    image->SetSprite(normal);
    button->transition = Selectable::Transition::SpriteSwap;
    button->spriteState.disabledSprite = disabled;
    Step();
    EXPECT_EQ(image->overrideSprite(), disabled);
    button->SetInteractable(true);
    Step();
    // With the button enabled again, overrideSprite() reports the image's own sprite rather than
    // null.
    EXPECT_EQ(image->overrideSprite(), normal);
}

// Gives each test a wired text field: the InputField sits on an image, and its label and
// placeholder share a child area. Two lists record end-edit and submit events separately, so a
// test can tell leaving the field from submitting it.
class UiInputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* canvas = MakeCanvas();
        GameObject* go = MakeRect("TankName", canvas, {0, 0}, {80, 12});
        go->AddComponent<Image>();
        GameObject* area = MakeRect("Text Area", go, {0, 0}, {76, 10});
        label = Make<Text>("Text", area, {0, 0}, {76, 10});
        placeholder = Make<Text>("Placeholder", area, {0, 0}, {76, 10});
        placeholder->SetText("Name...");
        field = go->AddComponent<InputField>();
        field->textComponent = label;
        field->placeholder = placeholder;
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
        field->onSubmit.AddListener([this](const std::string& t) { submitted.push_back(t); });
    }
    void Type(const std::string& utf8) {
        Input::InjectText(utf8);
        Step();
    }
    // Press and release each get a frame of their own, so calling this twice with the same key
    // counts as two presses.
    void Key(KeyCode k) {
        Input::InjectKey(k, true);
        Step();
        Input::InjectKey(k, false);
        Step();
    }
    Text* label = nullptr;
    Text* placeholder = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> ended, submitted;
};

TEST_F(UiInputFieldTest, TypingUtf8UpToTheLimitThenSubmit) {
    // The limit counts characters, not bytes: "Köi🐟a" is 5 characters but 1 + 2 + 1 + 4 + 1 = 9
    // bytes in UTF-8.
    field->characterLimit = 5;
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    Tap(Screen({0, 0}));
    EXPECT_TRUE(field->isFocused());
    // The caret is looked up beside the label, under the same text area, once the field has focus.
    EXPECT_NE(label->transform()->parent()->Find("Caret"), nullptr);
    Type("Kö");
    Type("i\n\t");  // control characters are dropped
    Type("🐟ab");    // the fish is one character; the limit cuts after 'a'
    EXPECT_EQ(field->text(), "Köi🐟a");
    // Backspace removes a whole character: first the one-byte 'a', then all four bytes of the
    // fish, so the text stays valid UTF-8.
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Köi🐟");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Köi");
    Step();
    EXPECT_EQ(label->text(), "Köi");
    EXPECT_FALSE(placeholder->enabled());
    // Return both submits and ends the edit, so each list gets the text once.
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(submitted, (std::vector<std::string>{"Köi"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"Köi"}));
}

TEST_F(UiInputFieldTest, PasswordMaskPlaceholderAndFocusLoss) {
    field->contentType = InputField::ContentType::Password;
    Step();
    EXPECT_TRUE(placeholder->enabled());
    // Focus can also come from code, without a tap.
    field->Select();
    EXPECT_TRUE(field->isFocused());
    Type("pässwörd");
    Step();
    // One star a character: the password has 8 characters but 10 bytes, as ä and ö take two each.
    // Only the label is masked; text() keeps the real string.
    EXPECT_EQ(label->text(), "********");
    EXPECT_EQ(field->text(), "pässwörd");
    // The field is 12 units high around y 0, so y 60 is well outside it. Losing focus this way
    // raises onEndEdit but not onSubmit.
    Tap(Screen({0, 60}));  // pressing elsewhere ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"pässwörd"}));
    EXPECT_TRUE(submitted.empty());

    field->readOnly = true;
    // Activating a read-only field must not let typed text in, so the earlier password stays.
    field->ActivateInputField();
    Type("x");
    EXPECT_EQ(field->text(), "pässwörd");
}

}  // namespace

namespace {

// The tween helpers drive the UI's own properties: anchored position, size, fill and alpha.
TEST_F(UiControlsTest, TweenHelpersDriveUiComponents) {
    GameObject* canvas = MakeCanvas();
    Image* bar = Make<Image>("Bar", canvas, {0, 0}, {40, 10});
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0);
    auto* rt = bar->rectTransform();
    auto* group = canvas->AddComponent<CanvasGroup>();
    Text* label = Make<Text>("Label", canvas, {0, 20}, {40, 10});
    Tweens::FillAmount(bar, 1, 0.5f).SetEase(Ease::Linear);
    Tweens::AnchorPosY(rt, -14, 0.5f).SetEase(Ease::Linear);
    Tweens::SizeDelta(rt, {60, 12}, 0.5f).SetEase(Ease::Linear);
    Tweens::Fade(group, 0, 0.5f).SetEase(Ease::Linear);
    Tweens::Fade(label, 0.25f, 0.5f).SetEase(Ease::Linear);
    // 0.6 s outlasts the 0.5 s tweens, so each one has reached its end and the exact target values
    // can be compared.
    harness->StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -14);
    EXPECT_EQ(rt->sizeDelta(), (Vector2{60, 12}));
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FLOAT_EQ(label->color().a, 0.25f);
    // A faded-out group draws nothing.
    auto frame = Draw();
    // The bar now sits at canvas y -14, which is 14 * 4 = 56 px below the centre, so this pixel
    // would be lit if the group were visible. The shift drops the alpha byte and leaves RGB.
    EXPECT_EQ(frame->GetPixelRGBA(640, 360 + 56) >> 8, 0u);
}

}  // namespace
