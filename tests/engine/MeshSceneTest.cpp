#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Core.h"
#include "engine/core/TestHarness.h"
#include "engine/mesh/LineRenderer.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// A 16 x 16 rock texture: dark brown with a light stripe down its left quarter, so each repeat shows.
std::shared_ptr<Sprite> Stripes(Color base, Color stripe) {
    auto t = Texture::Create(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) t->SetPixel(x, y, x < 4 ? stripe : base);
    return Sprite::Create(t);
}

std::shared_ptr<Sprite> Disc(Color c) {
    auto t = Texture::Create(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x - 7.5f) * (x - 7.5f) + (y - 7.5f) * (y - 7.5f) < 56) t->SetPixel(x, y, c);
    return Sprite::Create(t);
}

bool Near(Color a, Color b, float tol = 0.08f) {
    return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
}

}  // namespace

TEST(MeshScene, CavernWallsInsideHeartsAMaskedSpriteAndAFishingLine) {
    TestHarness h;
    auto graphics = OffscreenGraphics::Create(320, 180);
    ASSERT_TRUE(graphics);
    RenderSystem rs(h.engine(), graphics.get());
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographicSize(3);
    cam->SetBackgroundColor(Color::Black());

    // The cavern: two wavy walls of 20 points and the inside between them as a mesh (z 0.1),
    // both with textures repeating along x, the walls' offset scrolled by a third of a repeat.
    const int n = 20;
    std::vector<Vector3> top, bottom;
    for (int i = 0; i < n; ++i) {
        float x = -6.5f + i * 13.0f / (n - 1);
        float s = 0.5f * std::sin(x * 0.9f);
        top.push_back({x, s + 1.6f, 0});
        bottom.push_back({x, s - 1.6f, 0});
    }
    auto rock = Stripes(Color::FromBytes(90, 60, 40), Color::FromBytes(230, 200, 150));
    for (auto* pts : {&top, &bottom}) {
        auto* line = GameObject::Create("wall")->AddComponent<LineRenderer>();
        line->SetPositions(*pts);
        line->SetWidth(0.5f);
        line->texture = rock;
        line->textureMode = LineTextureMode::RepeatPerSegment;
        line->textureScale = {0.5f, 1};
        line->textureOffset = {-0.3f, 0};
    }
    auto mesh = std::make_shared<Mesh>();
    for (auto& p : top) mesh->vertices.push_back({p.x, p.y, 0.1f});
    for (auto& p : bottom) mesh->vertices.push_back({p.x, p.y, 0.1f});
    for (auto& v : mesh->vertices) mesh->uv.push_back({v.x * 0.25f, &v < &mesh->vertices[n] ? 1.0f : 0.0f});
    for (int k = 0; k + 1 < n; ++k) mesh->triangles.insert(mesh->triangles.end(), {k, n + k, k + 1, k + 1, n + k, n + k + 1});
    mesh->RecalculateNormals();
    auto* inside = GameObject::Create("inside");
    inside->AddComponent<MeshFilter>()->mesh = mesh;
    auto* insideRenderer = inside->AddComponent<MeshRenderer>();
    insideRenderer->texture = Stripes(Color::FromBytes(20, 60, 110), Color::FromBytes(40, 110, 170));
    insideRenderer->textureOffset = {0.1f, 0};

    // A fish sprite in the middle, with rising hearts above it.
    auto* fish = GameObject::Create("fish");
    fish->transform()->SetPosition({-1.5f, 0, -0.1f});
    fish->AddComponent<SpriteRenderer>()->SetSprite(Disc(Color::FromBytes(255, 150, 30)));
    auto* hearts = GameObject::Create("hearts", fish->transform())->AddComponent<ParticleSystem>();
    hearts->sprite = Disc(Color::FromBytes(255, 60, 120));
    hearts->settings.rateOverTime = 4;
    hearts->settings.startLifetimeMin = hearts->settings.startLifetimeMax = 1.5f;
    hearts->settings.startSpeedMin = hearts->settings.startSpeedMax = 0.8f;
    hearts->settings.startSizeMin = hearts->settings.startSizeMax = 0.4f;
    hearts->settings.endColor = Color::White().WithAlpha(0.2f);
    hearts->settings.shapeSize = {0.6f, 0};
    hearts->transform()->SetLocalPosition({0, 0.6f, 0});

    // A hooked fish under a mask that shows only its left half, and a slack fishing line of 12
    // points sagging from the top-left corner to the fish.
    auto* maskGo = GameObject::Create("FishMask");
    maskGo->transform()->SetPosition({2.5f, -0.5f, 0});
    maskGo->AddComponent<SpriteMask>()->SetSize({1, 2});
    auto* hooked = GameObject::Create("hooked", maskGo->transform());
    hooked->transform()->SetLocalPosition({0.5f, 0, -0.2f});
    hooked->transform()->SetLocalScale({2, 2, 1});
    auto* hookedRenderer = hooked->AddComponent<SpriteRenderer>();
    hookedRenderer->SetSprite(Disc(Color::FromBytes(250, 230, 60)));
    hookedRenderer->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    auto* fishingLine = GameObject::Create("line")->AddComponent<LineRenderer>();
    fishingLine->SetWidth(0.06f);
    fishingLine->startColor = fishingLine->endColor = Color::White();
    Vector2 from{-5, 2.8f}, to{2.5f, -0.5f}, sag{-1, -1.5f};
    for (int i = 0; i < 12; ++i) {
        float t = i / 11.0f;
        Vector2 p = from * ((1 - t) * (1 - t)) + sag * (2 * t * (1 - t)) + to * (t * t);
        fishingLine->SetPositionCount(i + 1);
        fishingLine->SetPosition(i, {p.x, p.y, -0.3f});
    }

    rs.SetDrawing(false);
    h.StepSeconds(1.2f);
    rs.DrawFrame();
    auto shot = std::filesystem::path(AQUARIUM_BINARY_DIR) / "screenshots" / "mesh_scene.png";
    std::filesystem::create_directories(shot.parent_path());
    ASSERT_TRUE(graphics->SaveScreenshot(shot));

    auto pixels = graphics->ReadPixels();
    Projection view = cam->projection();
    auto at = [&](Vector2 w) {
        Vector2 d = view.WorldToDevice({w.x, w.y, 0});
        return pixels->GetPixel(static_cast<int>(d.x), static_cast<int>(d.y));
    };
    // On a wall: one of its two rock colours; between the walls the blue inside; outside black.
    Color onWall = at({bottom[14].x, bottom[14].y});
    EXPECT_TRUE(Near(onWall, Color::FromBytes(90, 60, 40)) || Near(onWall, Color::FromBytes(230, 200, 150)));
    Color inner = at({2, 0.5f * std::sin(2 * 0.9f)});
    EXPECT_TRUE(Near(inner, Color::FromBytes(20, 60, 110)) || Near(inner, Color::FromBytes(40, 110, 170)));
    EXPECT_TRUE(Near(at({0, 2.9f}), Color::Black()) || at({0, 2.9f}).b < 0.2f);
    EXPECT_TRUE(Near(at({-1.5f, -0.3f}), Color::FromBytes(255, 150, 30)));  // the fish over the inside
    EXPECT_GT(hearts->particleCount(), 2);
    // The masked fish shows inside the mask only.
    EXPECT_TRUE(Near(at({2.8f, -0.5f}), Color::FromBytes(250, 230, 60)));
    EXPECT_FALSE(Near(at({3.3f, -0.5f}), Color::FromBytes(250, 230, 60)));
    // The line passes through its middle point in white.
    Vector3 mid = fishingLine->GetPosition(5);
    EXPECT_TRUE(Near(at({mid.x, mid.y}), Color::White(), 0.15f));
}
