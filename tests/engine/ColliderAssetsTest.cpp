// Collider outlines from the asset tool's files: read into a polygon collider that then takes
// hits inside the outline only; malformed files are refused whole.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TestHarness.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderAssets.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

TEST(ColliderAssetsTest, AnOutlineFileShapesAPolygonCollider) {
    const std::filesystem::path root = AQUARIUM_BINARY_DIR "/test-output/collider-assets";
    std::filesystem::create_directories(root / "Colliders");
    // A triangle and a square to its right, as the tool writes them.
    std::ofstream(root / "Colliders" / "Shape.json")
        << R"({"paths":[[[-1,-1],[1,-1],[0,1]],[[2,-0.5],[3,-0.5],[3,0.5],[2,0.5]]]})";
    TestHarness::Options o;
    o.assetRoot = root;
    TestHarness harness(o);

    GameObject* go = GameObject::Create("Fish");
    go->transform()->SetPosition(Vector3(10, 0, 0));
    auto* collider = go->AddComponent<PolygonCollider2D>();
    ASSERT_TRUE(ColliderAssets::Apply(*collider, "Colliders/Shape"));
    ASSERT_EQ(collider->pathCount(), 2);
    EXPECT_EQ(collider->GetPath(1).size(), 4u);
    struct Case {
        Vector2 point;
        bool hit;
    };
    for (Case c : {Case{{10, 0}, true}, Case{{10.9f, 0.9f}, false}, Case{{12.5f, 0}, true}, Case{{11.5f, 0}, false},
                   Case{{0, 0}, false}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(Physics2D::OverlapPoint(c.point) == collider, c.hit);
    }

    LogCapture log;
    EXPECT_FALSE(ColliderAssets::Apply(*collider, "Colliders/Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Colliders/Missing"));
    EXPECT_EQ(collider->pathCount(), 2);  // unchanged
}

TEST(ColliderAssetsTest, MalformedOutlinesAreRefusedWhole) {
    const char* bad[] = {
        "",
        "[1,2]",
        R"({"paths":[]})",
        R"({"paths":[[[0,0],[1,0]]]})",                 // two points
        R"({"paths":[[[0,0],[1,0],[1]]]})",             // a point with one number
        R"({"paths":[[[0,0],[1,0],["a",1]]]})",
        R"({"paths":[[[0,0],[1,0],[1,1e300]]]})",       // out of range
        R"({"paths":[[[0,0],[1,0],[1,1]],"square"]})",  // a good path, then not a path
        R"({"outline":[[[0,0],[1,0],[1,1]]]})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string why;
        EXPECT_FALSE(ColliderAssets::Parse(text, &why));
        EXPECT_FALSE(why.empty());
    }
    auto good = ColliderAssets::Parse(R"({"paths":[[[0,0],[1.5,0],[1,-2.25]]]})");
    ASSERT_TRUE(good);
    EXPECT_EQ((*good)[0][2], Vector2(1, -2.25f));
}

}  // namespace

namespace {

TEST(ColliderAssetsTest, EveryOutlineTheAssetToolMadeLoads) {
    TestHarness::Options o;
    o.assetRoot = AQUARIUM_BINARY_DIR "/assets";
    TestHarness harness(o);
    const auto files = Resources::List("Colliders");
    ASSERT_GE(files.size(), 12u);  // one a regular species at least
    for (const auto& f : files) {
        SCOPED_TRACE(f.path);
        auto paths = ColliderAssets::Load(f.path);
        ASSERT_TRUE(paths);
        // Convex outlines around the pivot, a few units across at most.
        for (const Vector2 p : (*paths)[0]) EXPECT_LT(std::abs(p.x) + std::abs(p.y), 8.0f);
    }
}

}  // namespace
