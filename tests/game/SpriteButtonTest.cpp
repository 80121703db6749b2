/*
 * Checks how a SpriteButton looks and moves its children while pressed, and when it returns to
 * rest. Each test builds its button through Make, which also stores the label whose height shows
 * whether the children are lowered: 1 at rest, -1 while pressed.
 */
#include <gtest/gtest.h>

#include "InterfaceTestSupport.h"
#include "engine/render/SpriteAssets.h"
#include "game/UI/SpriteButton.h"

using namespace engine;
using uitestgame::InterfaceFixture;

namespace {

class SpriteButtonTest : public InterfaceFixture {
protected:
    SpriteButton* Make(const std::string& sprite) {
        Button* b = UiNode(canvas).Child("Btn").Pos(0, -60).Size(40, 16).Image("").Button().Get<Button>();
        // The sprite is set before SpriteButton is added, since the component looks up its sheet
        // from it while being added.
        b->GetComponent<Image>()->SetSprite(SpriteAssets::Load(sprite));
        label = UiNode(b->gameObject()).Child("Label").Pos(0, 1).Size(40, 16).Text("Go", "Body").Get<Text>();
        return b->gameObject()->AddComponent<SpriteButton>();
    }
    // Valid only after Make, as label is null until then.
    Vector2 LabelPos() { return label->GetComponent<RectTransform>()->anchoredPosition(); }
    Text* label = nullptr;
};

TEST_F(SpriteButtonTest, ClickShowsThePressedLookForAWhileAndLowersTheChildren) {
    SpriteButton* sb = Make("Art/UI/BtnsArrows/BtnGreen");
    auto sheet = SpriteAssets::LoadAll("Art/UI/BtnsArrows/BtnGreen");
    // Stops the test here if the sheet is too short for the sheet[1] read below.
    ASSERT_GE(sheet.size(), 2u);
    Step();
    Tap(sb->gameObject());
    EXPECT_TRUE(sb->isInDownState);
    EXPECT_EQ(sb->buttonImage->sprite(), sheet[1]);
    EXPECT_FLOAT_EQ(LabelPos().y, -1);
    harness->StepSeconds(0.1f);
    // Were this click to count, the label would drop a second time, from -1 to -3, and not be back
    // at 1 below.
    sb->OnButtonClick();  // ignored while pressed
    harness->StepSeconds(0.2f);
    EXPECT_FALSE(sb->isInDownState);
    EXPECT_EQ(sb->buttonImage->sprite(), sheet[0]);
    EXPECT_FLOAT_EQ(LabelPos().y, 1);
}

TEST_F(SpriteButtonTest, SpriteWithoutASheetKeepsOneLookButStillPresses) {
    // Must exist before Make, because the message is expected with no frame stepped after it.
    LogCapture log;
    SpriteButton* sb = Make("Art/UI/Icons/Info");  // "Info_0", but no sheet under BtnsArrows
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Failed to load sprites for Info. Found 0 sprites when 2 were expected."));
    auto look = sb->buttonImage->sprite();
    sb->OnButtonClick();
    EXPECT_EQ(sb->buttonImage->sprite(), look);
    EXPECT_FLOAT_EQ(LabelPos().y, -1);
}

TEST_F(SpriteButtonTest, HidingWhilePressedResetsAtOnce) {
    SpriteButton* sb = Make("Art/UI/BtnsArrows/BtnGreen");
    sb->OnButtonClick();
    // No time is stepped between press and checks, so the reset has to come from the toggling, not
    // from the press running out.
    sb->gameObject()->SetActive(false);
    sb->gameObject()->SetActive(true);
    EXPECT_FALSE(sb->isInDownState);
    EXPECT_EQ(sb->buttonImage->sprite(), SpriteAssets::LoadAll("Art/UI/BtnsArrows/BtnGreen")[0]);
    EXPECT_FLOAT_EQ(LabelPos().y, 1);
}

}  // namespace
