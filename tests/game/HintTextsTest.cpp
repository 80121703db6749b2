// Every one-time hint has words of its own, and they fit the panel the interface builds.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <string>

#include "InterfaceTestSupport.h"
#include "engine/core/Transform.h"
#include "game/Core/Data/FirstTimeActionKeys.h"
#include "game/UI/HintManager.h"
#include "game/UI/HintTexts.h"

using namespace engine;
using uitestgame::InterfaceFixture;

namespace {

class HintTextsTest : public InterfaceFixture {};

TEST_F(HintTextsTest, EveryKeyHasItsOwnWordsInOrder) {
    const auto& keys = FirstTimeActionKeys::All();
    ASSERT_EQ(HintTexts::All().size(), keys.size());
    std::set<std::string_view> titles, bodies;
    for (size_t i = 0; i < keys.size(); ++i) {
        const HintTexts::Entry& e = HintTexts::All()[i];
        EXPECT_EQ(e.key, keys[i]);
        EXPECT_FALSE(e.title.empty()) << e.key;
        EXPECT_GE(e.body.size(), 30u) << e.key;
        titles.insert(e.title);
        bodies.insert(e.body);
    }
    EXPECT_EQ(titles.size(), keys.size()) << "each title is its own";
    EXPECT_EQ(bodies.size(), keys.size()) << "each body is its own";
    EXPECT_EQ(HintTexts::Find("NoSuchHint"), nullptr);
}

TEST_F(HintTextsTest, PanelsShowTheTableAndTheirWordsFitInside) {
    Transform* hints = HintManager::Instance()->transform()->Find("Hints");
    ASSERT_NE(hints, nullptr);
    for (const HintTexts::Entry& e : HintTexts::All()) {
        SCOPED_TRACE(std::string(e.key));
        Transform* panel = hints->Find(std::string(e.key));
        ASSERT_NE(panel, nullptr);
        auto* title = panel->Find("Title")->GetComponent<Text>();
        auto* body = panel->Find("Body")->GetComponent<Text>();
        EXPECT_EQ(title->text(), e.title);
        EXPECT_EQ(body->text(), e.body);
        for (Text* text : {title, body}) {
            const Vector2 box = text->GetComponent<RectTransform>()->size();
            EXPECT_LE(text->preferredWidth(), box.x) << text->text();
            EXPECT_LE(text->preferredHeight(), box.y) << text->text();
        }
    }
}

// The first tank's OK takes the player to the fishing spots, and its words say so.
TEST_F(HintTextsTest, FirstTankHintSaysItsOkGoesFishing) {
    const std::string body(HintTexts::Find("FirstTimeTank")->body);
    EXPECT_NE(body.find("Press OK to go fishing"), std::string::npos) << body;
}

// The first catch's hint comes once the catch is kept: its words speak of the tank the fish went to
// and the way there its closing opens, not of the keep-or-sell choice already made.
TEST_F(HintTextsTest, FirstCatchHintSpeaksOfWhatComesNext) {
    const std::string body(HintTexts::Find("FirstTimeFishCaught")->body);
    EXPECT_EQ(body.find("sell"), std::string::npos) << body;
    EXPECT_NE(body.find("tank"), std::string::npos) << body;
}

// The panel on show lies inside the view at every window shape; a picture of each is written.
TEST_F(HintTextsTest, ShownHintIsInsideTheView) {
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2560, 1080}, std::pair{400, 1000}}) {
        Boot(w, h);
        ASSERT_TRUE(HintManager::Instance()->ShowHint("FirstTimeTank"));
        Step();
        const Rect r = HintManager::Instance()->transform()->Find("Hints/FirstTimeTank")->GetComponent<RectTransform>()->worldRect();
        EXPECT_GE(r.xMin(), 0);
        EXPECT_GE(r.yMin(), 0);
        EXPECT_LE(r.xMax(), float(w));
        EXPECT_LE(r.yMax(), float(h));
        Screenshot("hint_FirstTimeTank_" + std::to_string(w) + "x" + std::to_string(h));
    }
}

}  // namespace
