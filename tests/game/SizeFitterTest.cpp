// SizeFitter's measure of how wide a layout rectangle's children spread.
#include "InterfaceTestSupport.h"
#include "game/UI/UiBuild.h"
#include "game/Utils/Helpers/SizeFitter.h"

using namespace engine;
using uitestgame::InterfaceFixture;

namespace {

class SizeFitterTest : public InterfaceFixture {};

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
    const Case cases[] = {
        {"no children", 0, {}, 0},
        {"one child around the centre", 0, {{0, 20}}, 20},
        {"children on both sides", 0, {{-30, 10}, {25, 10}}, 65},
        {"all children right of the object's own x", -50, {{10, 4}, {40, 20}}, 100},
        {"a child inside another's span adds nothing", 0, {{0, 40}, {5, 4}}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* row = uibuild::Rect("Row", canvas, {c.ownX, 0}, {10, 10});
        for (const Child& ch : c.children) uibuild::Rect("Item", row, {ch.x, 0}, {ch.width, 8});
        auto* fitter = row->AddComponent<SizeFitter>();
        Step();
        EXPECT_NEAR(fitter->CheckForChanges(), c.span, 1e-3f);
        DestroyImmediate(row);
    }
}

TEST_F(SizeFitterTest, AnObjectWithoutItsOwnRectMeasuresTheFirstBelowIt) {
    GameObject* holder = GameObject::Create("Holder", canvas->transform());
    GameObject* row = uibuild::Rect("Row", holder, {0, 0}, {10, 10});
    uibuild::Rect("A", row, {-10, 0}, {10, 8});
    uibuild::Rect("B", row, {20, 0}, {6, 8});
    auto* fitter = holder->AddComponent<SizeFitter>();
    Step();
    EXPECT_NEAR(fitter->CheckForChanges(), 38, 1e-3f);  // -15 .. 23
}

}  // namespace
