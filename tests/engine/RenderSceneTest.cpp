// The scene drawn through the frame loop: cameras, sprite renderers, sorting, visibility, input.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHarness.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Builds a scene of game objects, steps the engine and compares pixels read back from an offscreen
// target with packed RGBA colours. The fixture joins a RenderSystem to the harness's engine and
// the target, and adds a tagged camera. Tests place or change sprites, then call Frame, which
// steps once and looks up a world point through the camera's projection. Input and the sorting
// layer order are static state, so the fixture resets them after each test.
constexpr uint32_t kRed = 0xFF0000FF, kBlue = 0x0000FFFF, kGreen = 0x00FF00FF;

// 16 pixels at the default density make one world unit: a 1x1 square, pivot in the centre, 10
// device pixels wide at the fixture's zoom.
std::shared_ptr<Sprite> Solid(Color c) { return Sprite::Create(Texture::Create(16, 16, c)); }

// 160x90 target; the camera at the origin with size 4.5 gives 10 pixels per world unit.
class RenderSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        graphics = OffscreenGraphics::Create(160, 90);
        render = std::make_unique<RenderSystem>(harness.engine(), graphics.get());
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(4.5f);
        camera->SetBackgroundColor(Color::Black());
    }
    void TearDown() override {
        // The render system goes first, while the engine and the target it was given are still
        // alive.
        render.reset();
        Input::Reset();
        SortingLayers::SetOrder({});
    }
    SpriteRenderer* Place(const char* name, Vector3 at, Color c) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(Solid(c));
        return r;
    }
    // The colour at a world point after one frame.
    uint32_t Frame(Vector2 world) {
        // The step comes first so the pixels show changes made just before the call. Device y runs
        // downwards: with the camera at the origin, (1.5, 0.5) becomes (80 + 15, 45 - 5) = (95,
        // 40).
        harness.StepFrames(1);
        Vector2 d = camera->projection().WorldToDevice(world);
        return graphics->ReadPixels()->GetPixelRGBA(int(d.x), int(d.y));
    }

    TestHarness harness;
    std::unique_ptr<OffscreenGraphics> graphics;
    std::unique_ptr<RenderSystem> render;
    Camera* camera = nullptr;
};

TEST_F(RenderSceneTest, CameraPlacesSpritesAndFollowsItsObject) {
    Place("A", {2, 1, 0}, Color::Red());
    EXPECT_EQ(Screen::width(), 160);
    EXPECT_EQ(Frame({2, 1}), kRed);
    EXPECT_EQ(graphics->ReadPixels()->GetPixelRGBA(100, 35), kRed);  // (2, 1) -> device (100, 35)
    // The centre pixel is the world origin. The sprite covers device x 95 to 105 and y 30 to 40,
    // so the background shows here.
    EXPECT_EQ(graphics->ReadPixels()->GetPixelRGBA(80, 45), 0x000000FFu);
    // Moving the camera right moves the sprite left on screen; a larger size shrinks it.
    camera->transform()->SetPosition({2, 1, -10});
    EXPECT_EQ(Frame({2, 1}), kRed);
    EXPECT_EQ(graphics->ReadPixels()->GetPixelRGBA(80, 45), kRed);
    camera->SetOrthographicSize(9);  // 5 pixels per unit: the 1-unit sprite covers 5 pixels
    harness.StepFrames(1);
    auto f = graphics->ReadPixels();
    // The sprite is now centred on (80, 45) and spans x 77.5 to 82.5: pixel 81 is inside, 84
    // outside.
    EXPECT_EQ(f->GetPixelRGBA(81, 44), kRed);
    EXPECT_EQ(f->GetPixelRGBA(84, 45), 0x000000FFu);
    EXPECT_EQ(render->framesDrawn(), 3u);
}

TEST_F(RenderSceneTest, SortingLayerOrderAndDepthDecideWhatIsInFront) {
    SortingLayers::SetOrder({"Decorations", "Fish"});
    struct Case {
        const char* name;
        const char* layerA;
        int orderA;
        float zA;
        const char* layerB;
        int orderB;
        float zB;
        uint32_t expect;  // A is red, B is blue
    };
    // Each row ties the stronger keys so the next one decides: layer, order, z, then creation. The
    // first row also sets order against layer: 0 in Fish still beats 5 in Decorations.
    const Case cases[] = {
        {"later layer in front", "Fish", 0, 0, "Decorations", 5, 0, kRed},
        {"higher order in front", "Fish", 1, 0, "Fish", 0, 0, kRed},
        {"nearer in front", "Fish", 0, 0.5f, "Fish", 0, 1.0f, kRed},
        {"farther behind", "Fish", 0, 1.0f, "Fish", 0, 0.5f, kBlue},
        {"same everything: made later in front", "Fish", 0, 0, "Fish", 0, 0, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* a = Place("A", {0, 0, c.zA}, Color::Red());
        SpriteRenderer* b = Place("B", {0, 0, c.zB}, Color::Blue());
        a->SetSortingLayerName(c.layerA);
        a->SetSortingOrder(c.orderA);
        b->SetSortingLayerName(c.layerB);
        b->SetSortingOrder(c.orderB);
        EXPECT_EQ(Frame({0, 0}), c.expect);
        // Hit tests read the same order: the one on top comes last.
        const auto sorted = Renderer::SortedForDrawing();
        ASSERT_EQ(sorted.size(), 2u);
        EXPECT_EQ(sorted.back(), c.expect == kRed ? a : b);
        Destroy(a->gameObject());
        Destroy(b->gameObject());
        // Lets both Destroy calls take effect; otherwise the old pair would still be there for the
        // next row's count of two.
        harness.StepFrames(1);
    }
}

TEST_F(RenderSceneTest, HiddenRenderersAreNotDrawn) {
    // Lies behind the red sprite, so green at the origin shows both that the front one is hidden
    // and that the frame was still drawn.
    SpriteRenderer* back = Place("Back", {0, 0, 1}, Color::Green());
    struct Case {
        const char* name;
        void (*hide)(SpriteRenderer*);
    };
    // The last two rows depend on the camera: z -11 is behind its z of -10, and x 50 is far
    // outside the view, which spans -8 to 8.
    const Case cases[] = {
        {"disabled", [](SpriteRenderer* r) { r->SetEnabled(false); }},
        {"object inactive", [](SpriteRenderer* r) { r->gameObject()->SetActive(false); }},
        {"parent inactive",
         [](SpriteRenderer* r) {
             GameObject* p = GameObject::Create("Parent");
             r->transform()->SetParent(p->transform());
             p->SetActive(false);
         }},
        {"destroyed this frame", [](SpriteRenderer* r) { Destroy(r->gameObject()); }},
        {"transparent", [](SpriteRenderer* r) { r->SetColor(Color(1, 1, 1, 0)); }},
        {"no sprite", [](SpriteRenderer* r) { r->SetSprite(nullptr); }},
        {"behind the camera", [](SpriteRenderer* r) { r->transform()->SetPosition({0, 0, -11}); }},
        {"out of view", [](SpriteRenderer* r) { r->transform()->SetPosition({50, 0, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* front = Place("Front", {0, 0, 0}, Color::Red());
        // Taken before hiding: in the destroyed case front must not be used after the frame, but
        // the Ref can still be given to Destroy.
        Ref<GameObject> object = front->gameObject();
        EXPECT_EQ(Frame({0, 0}), kRed);
        c.hide(front);
        EXPECT_EQ(Frame({0, 0}), kGreen);
        Destroy(object);  // gone already in the "destroyed" case: then nothing happens
    }
    EXPECT_NE(back, nullptr);
}

TEST_F(RenderSceneTest, BoundsFollowTransformAndFlip) {
    auto t = Texture::Create(32, 16);
    SpriteRenderer* r = Place("R", {1, 2, 0.5f}, Color::White());
    r->SetSprite(Sprite::Create(t, {}, {0, 0}));  // 2 x 1 units, pivot bottom-left
    // No frame is needed before reading bounds. The pivot corner sits at (1, 2), so the box is
    // centred at (1 + 1, 2 + 0.5).
    Bounds b = r->bounds();
    EXPECT_EQ(b.center, (Vector3{2, 2.5f, 0.5f}));
    EXPECT_EQ(b.size(), (Vector3{2, 1, 0}));
    r->SetFlipX(true);
    EXPECT_EQ(r->bounds().center, (Vector3{0, 2.5f, 0.5f}));
    r->transform()->SetLocalScale({-2, 3, 1});  // mirrored back, and larger
    // Flip and negative scale cancel, so the box extends right from the pivot again: x 1 to 5, y 2
    // to 5, centre (3, 3.5).
    b = r->bounds();
    EXPECT_EQ(b.center, (Vector3{3, 3.5f, 0.5f}));
    EXPECT_EQ(b.size(), (Vector3{4, 3, 0}));
    r->SetSprite(nullptr);
    EXPECT_EQ(r->bounds().size(), (Vector3{0, 0, 0}));
}

TEST_F(RenderSceneTest, MainCameraAndConversions) {
    EXPECT_EQ(Camera::main(), camera);
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<Camera>();
    // The lower depth puts this camera first in allCameras although it was made second.
    second->SetDepth(-1);
    EXPECT_EQ(Camera::main(), camera);  // tagged wins
    EXPECT_EQ(Camera::allCameras().front(), second);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);  // else any enabled camera
    camera->SetEnabled(true);
    Destroy(other);
    harness.StepFrames(1);
    EXPECT_EQ(Camera::allCameras().size(), 1u);

    camera->transform()->SetPosition({3, 0, -10});
    EXPECT_EQ(camera->pixelWidth(), 160);
    // The camera is centred on x 3, so the point lands mid-target; the third value is the distance
    // along z, 0 - (-10) = 10.
    EXPECT_EQ(camera->WorldToScreenPoint({3, 0, 0}), (Vector3{80, 45, 10}));
    EXPECT_EQ(camera->ViewportToWorldPoint({0.5f, 0, 10}), (Vector3{3, -4.5f, 0}));
    // The pointer in world space goes through the main camera.
    Input::InjectDown({100, 55});
    harness.StepFrames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Screen y grows upwards, unlike device y: (100, 55) is 20 right and 10 up from the centre, so
    // 2 and 1 units are added to the camera's (3, 0). The z is the camera's own.
    EXPECT_EQ(Input::pointerWorldPosition(), (Vector3{5, 1, -10}));
}

TEST_F(RenderSceneTest, OverlaysDrawOverTheWorldInOrder) {
    Place("A", {0, 0, 0}, Color::Red());
    std::vector<int> calls;
    // Registered first but with the higher order, so it must run last. Its box lies inside the
    // green one, and both cover the centre pixel. The lambdas hold calls by reference, so frames
    // may run only while it exists.
    auto top = render->AddOverlay(10, [&](Graphics& g) {
        calls.push_back(10);
        g.FillRect({75, 40, 10, 10}, Color::Blue());
    });
    render->AddOverlay(1, [&](Graphics& g) {
        calls.push_back(1);
        g.FillRect({70, 35, 20, 20}, Color::Green());
    });
    EXPECT_EQ(Frame({0, 0}), kBlue);
    EXPECT_EQ(calls, (std::vector<int>{1, 10}));
    render->RemoveOverlay(top);
    EXPECT_EQ(Frame({0, 0}), kGreen);
}

TEST_F(RenderSceneTest, NothingIsDrawnWhenDrawingIsOffOrThereIsNoTarget) {
    Place("A", {0, 0, 0}, Color::Red());
    render->SetDrawing(false);
    harness.StepFrames(3);
    EXPECT_EQ(render->framesDrawn(), 0u);
    render->SetGraphics(nullptr);
    // Drawing is on again, so only the missing target keeps the count at zero.
    render->SetDrawing(true);
    harness.StepFrames(3);
    EXPECT_EQ(render->framesDrawn(), 0u);
    render->SetGraphics(graphics.get());
    render->DrawFrame();
    EXPECT_EQ(render->framesDrawn(), 1u);
    EXPECT_EQ(graphics->ReadPixels()->GetPixelRGBA(80, 45), kRed);
}

TEST_F(RenderSceneTest, MasksClipRenderersSetToShowInsideThem) {
    // A mask 2 x 2 units around (1, 0): device x 80..100, y 35..55.
    GameObject* maskObject = GameObject::Create("FishMask");
    maskObject->transform()->SetPosition({1, 0, 0});
    auto* mask = maskObject->AddComponent<SpriteMask>();
    mask->SetSize({2, 2});
    EXPECT_EQ(mask->worldRect(), (Rect{0, -1, 2, 2}));
    struct Case {
        const char* name;
        bool child;
        SpriteMaskInteraction interaction;
        bool maskActive;
        uint32_t inside, outside;
    };
    const uint32_t black = 0x000000FF;
    // Masks act on the whole scene: the third row is no child of the mask, yet is clipped the same
    // way. With no active mask VisibleInsideMask hides the sprite everywhere, while None ignores
    // masks.
    const Case cases[] = {
        {"child inside its mask", true, SpriteMaskInteraction::VisibleInsideMask, true, kRed, black},
        {"child not masked", true, SpriteMaskInteraction::None, true, kRed, kRed},
        {"elsewhere, clipped to the scene's masks", false, SpriteMaskInteraction::VisibleInsideMask, true, kRed, black},
        {"no active mask: hidden", false, SpriteMaskInteraction::VisibleInsideMask, false, black, black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        maskObject->SetActive(c.maskActive);
        SpriteRenderer* r = Place("Big", {0, 0, 0}, Color::Red());
        if (c.child) r->transform()->SetParent(maskObject->transform());
        // Eight times larger, the sprite is 80 device pixels across and covers all three sampled
        // points, so black there comes from masking.
        r->transform()->SetLocalScale({8, 8, 1});
        r->SetMaskInteraction(c.interaction);
        EXPECT_EQ(Frame({1.5f, 0.5f}), c.inside);
        auto f = graphics->ReadPixels();
        EXPECT_EQ(f->GetPixelRGBA(75, 45), c.outside);   // left of the mask
        EXPECT_EQ(f->GetPixelRGBA(90, 60), c.outside);   // below it
        Destroy(r->gameObject());
        harness.StepFrames(1);
    }
    // Scaling the mask's object scales the box; a sprite gives it its own size and pivot.
    maskObject->SetActive(true);
    maskObject->transform()->SetLocalScale({2, 1, 1});
    EXPECT_EQ(mask->worldRect(), (Rect{-1, -1, 4, 2}));
    mask->SetSprite(Sprite::Create(Texture::Create(16, 32), {}, {0, 0}));
    // The sprite is 1 x 2 units with its pivot at the lower left, so the box starts at (1, 0) and
    // the x scale widens it to 2.
    EXPECT_EQ(mask->worldRect(), (Rect{1, 0, 2, 2}));
}

}  // namespace
