// SizeFitter's measure of how wide a layout rectangle's children spread.
#include "InterfaceTestSupport.h"
#include "game/Utils/Helpers/SizeFitter.h"

using namespace engine;
using uitestgame::InterfaceFixture;

namespace {

class SizeFitterTest : public InterfaceFixture {};

// A child's x is its centre, so its edges lie half a width to either side. Children at -30 and 25,
// each 10 wide, reach from -35 to 30 and give 65.
TEST_F(SizeFitterTest, SpanRunsFromTheLeftmostToTheRightmostChildEdge) {
    struct Child {
        float x, width;
    };
    struct Case {
        const char* what;
        float ownX;
        std::vector<Child> children;
        float span;
    };
    // The object's own x counts as a point of the span. In the fourth case the children reach from
    // 8 to 50, but the object stands at -50, so the result is 100 and not 42.
    const Case cases[] = {
        {"no children", 0, {}, 0},
        {"one child around the centre", 0, {{0, 20}}, 20},
        {"children on both sides", 0, {{-30, 10}, {25, 10}}, 65},
        {"all children right of the object's own x", -50, {{10, 4}, {40, 20}}, 100},
        {"a child inside another's span adds nothing", 0, {{0, 40}, {5, 4}}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* row = UiNode(canvas).Child("Row").Pos(c.ownX, 0).Size(10, 10).go();
        for (const Child& ch : c.children) UiNode(row).Child("Item").Pos(ch.x, 0).Size(ch.width, 8).go();
        auto* fitter = row->AddComponent<SizeFitter>();
        Step();
        EXPECT_NEAR(fitter->CheckForChanges(), c.span, 1e-3f);
        // Removed at once, so each case is measured with only its own row on the canvas.
        DestroyImmediate(row);
    }
}

TEST_F(SizeFitterTest, AnObjectWithoutItsOwnRectMeasuresTheFirstBelowIt) {
    // Made without a RectTransform. The fitter sits here, yet it must measure the children of Row:
    // A reaches from -15 to -5 and B from 17 to 23.
    GameObject* holder = GameObject::Create("Holder", canvas->transform());
    GameObject* row = UiNode::Child(holder, "Row").Pos(0, 0).Size(10, 10).go();
    UiNode(row).Child("A").Pos(-10, 0).Size(10, 8).go();
    UiNode(row).Child("B").Pos(20, 0).Size(6, 8).go();
    auto* fitter = holder->AddComponent<SizeFitter>();
    Step();
    EXPECT_NEAR(fitter->CheckForChanges(), 38, 1e-3f);  // -15 .. 23
}

}  // namespace
