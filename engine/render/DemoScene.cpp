/*
 * Builds a demo scene from code alone: a tagged camera, a painted square for each entry of
 * kShapes, a bobbing square and a text caption. Register hands SceneManager a builder under kName,
 * and the objects come into being when that builder runs. The squares draw as sprite renderers,
 * while the caption draws through an overlay of the current RenderSystem, so one must exist when
 * the caption is enabled.
 */
#include "engine/render/DemoScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::DemoScene {

namespace {
// A square with a darker rim and a white dot off-centre, so mirroring and placement show.
std::shared_ptr<Sprite> PaintSquare(Color color) {
    auto tex = Texture::Create(16, 16, color);
    const Color rim{color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, 1};
    // Each pass paints one pixel on all four edges; the corners are written twice with the same
    // colour.
    for (int i = 0; i < 16; ++i) {
        tex->SetPixel(i, 0, rim);
        tex->SetPixel(i, 15, rim);
        tex->SetPixel(0, i, rim);
        tex->SetPixel(15, i, rim);
    }
    // The dot covers columns 10 to 12 of 0 to 15, so a horizontal flip moves it to columns 3 to 5.
    for (int y = 3; y < 6; ++y)
        for (int x = 10; x < 13; ++x) tex->SetPixel(x, y, Color::White());
    return Sprite::Create(tex);
}

// A slow bob so a window shows the frame loop running.
class Bob : public Component {
public:
    // The rest position is read once. Update offsets from it rather than from the current
    // position, so the motion cannot drift.
    void Start() override { base_ = transform()->localPosition(); }
    void Update() override {
        t_ += Time::deltaTime();
        // The offset stays within 0.25 either way: the bobber placed at y 3.5 moves between 3.25
        // and 3.75.
        transform()->SetLocalPosition(base_ + Vector3{0, 0.25f * std::sin(t_ * 2.0f), 0});
    }

private:
    Vector3 base_;
    float t_ = 0;
};
// A line of text over the world, drawn as an overlay.
class Caption : public Component {
public:
    void OnEnable() override {
        RenderSystem* rs = RenderSystem::Current();
        if (!rs) return;
        // The callback captures nothing, so it does not depend on this component's lifetime. The
        // font size is worked out on each draw and follows the surface: height 720 gives 24
        // pixels, and anything below 390 gives 12.
        overlay_ = rs->AddOverlay(0, [](Graphics& g) {
            auto font = Font::Default(std::max(12, g.height() / 30));
            auto text = font ? font->RenderLine(kCaption) : nullptr;
            if (!text) return;
            const float margin = float(font->pixelSize());
            g.DrawTexture(*text, {}, {margin, margin, float(text->width()), float(text->height())},
                          Color(1, 1, 1, 0.9f));
        });
    }
    void OnDisable() override {
        // AddOverlay numbers from 1, so 0 can stand for no overlay, as when OnEnable found no
        // system.
        if (RenderSystem* rs = RenderSystem::Current(); rs && overlay_) rs->RemoveOverlay(overlay_);
        overlay_ = 0;
    }

private:
    RenderSystem::OverlayId overlay_ = 0;
};
}  // namespace

void Register() {
    SceneManager::Register(kName, [] {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<Camera>();
        camera->SetOrthographicSize(kCameraSize);
        camera->SetBackgroundColor(kBackground);
        int order = 0;
        for (const Shape& s : kShapes) {
            GameObject* go = GameObject::Create(s.name);
            go->transform()->SetPosition(s.position);
            go->transform()->SetLocalScale({kShapeScale, kShapeScale, 1});
            go->transform()->SetLocalEulerAngles({0, 0, s.degrees});
            auto* r = go->AddComponent<SpriteRenderer>();
            r->SetSprite(PaintSquare(s.color));
            r->SetFlipX(s.flipX);
            r->SetSortingOrder(order++);
        }
        GameObject* bobber = GameObject::Create("Bobber");
        bobber->transform()->SetPosition({0, 3.5f, 0});
        bobber->AddComponent<SpriteRenderer>()->SetSprite(PaintSquare(Color(0.6f, 0.6f, 1, 1)));
        bobber->AddComponent<Bob>();
        GameObject::Create("Caption")->AddComponent<Caption>();
    });
}

}  // namespace engine::DemoScene
