/*
 * Assembles interface objects in layers: Rect creates an object with its placement, Image and Text
 * put a graphic on a Rect, and Button and Slider combine those results. Fill makes a child that
 * covers its parent, and Canvas makes the parentless root such a tree hangs from. Inside this
 * namespace the functions Image, Text, Button, Slider and Canvas hide the engine types of the same
 * names, which is why those types are written with engine::.
 */
#include "game/UI/UiBuild.h"

#include "engine/render/SpriteAssets.h"

namespace uibuild {

using namespace engine;

// Anchor and pivot are the same point, so pos runs from that point of the parent to the same point
// of the rectangle: anchor {0, 0} with pos {4, 4} sets that corner 4 units in on both axes. A null
// parent leaves the object without one.
GameObject* Rect(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Vector2 anchor) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
}

GameObject* Fill(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->AddComponent<RectTransform>()->Stretch();
    return go;
}

engine::Image* Image(const std::string& name, GameObject* parent, const std::string& spritePath, Vector2 pos,
                     Vector2 size, Vector2 anchor) {
    auto* image = Rect(name, parent, pos, size, anchor)->AddComponent<engine::Image>();
    if (!spritePath.empty()) {
        auto sprite = SpriteAssets::Load(spritePath);
        // A sprite that did not load skips the border test, and its null is still handed to the
        // image below.
        if (sprite && !sprite->border().empty()) image->SetType(engine::Image::Type::Sliced);
        image->SetSprite(sprite);
    }
    return image;
}

engine::Text* Text(const std::string& name, GameObject* parent, const std::string& text, int fontSize, Vector2 pos,
                   Vector2 size, TextAnchor align, Color color) {
    auto* t = Rect(name, parent, pos, size)->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->alignment = align;
    t->SetColor(color);
    // Otherwise a label lying over a button could take the pointer hit meant for it.
    t->raycastTarget = false;
    return t;
}

engine::Button* Button(const std::string& name, GameObject* parent, const std::string& spritePath,
                       const std::string& label, Vector2 pos, Vector2 size, Vector2 anchor) {
    engine::Image* image = Image(name, parent, spritePath, pos, size, anchor);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    if (!label.empty()) {
        auto* t = Text("Text", image->gameObject(), label, 5, {0, 0}, size);
        // Stretching replaces the size passed above, so the label keeps to the button's rectangle.
        t->gameObject()->GetComponent<RectTransform>()->Stretch();
        t->SetFontStyle(FontStyle::Bold);
    }
    return button;
}

engine::Slider* Slider(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Vector2 anchor) {
    GameObject* root = Rect(name, parent, pos, size, anchor);
    auto* slider = root->AddComponent<engine::Slider>();
    engine::Image* track = Image("Background", root, "Art/UI/Bars/BarTrack", {0, 0}, size);
    track->gameObject()->GetComponent<RectTransform>()->Stretch();
    GameObject* fillArea = Fill("Fill Area", root);
    engine::Image* fill = Image("Fill", fillArea, "Art/UI/Bars/BarFillGreen", {0, 0}, {0, 0});
    auto* fillRect = fill->gameObject()->GetComponent<RectTransform>();
    fillRect->Stretch();
    fill->raycastTarget = false;
    // The handle travels over the whole track; it is a little taller than the track.
    GameObject* slideArea = Fill("Handle Slide Area", root);
    // The handle's anchors span the track's height, so its y size of 4 means track height plus 4,
    // while the width must carry the full figure. For a track 8 high both come to 12, which keeps
    // the handle round.
    const float knob = size.y + 4;
    engine::Image* handle = Image("Handle", slideArea, "Art/UI/Currency/Pearl", {0, 0}, {knob, 4});
    auto* handleRect = handle->gameObject()->GetComponent<RectTransform>();
    handleRect->SetPivot({0.5f, 0.5f});
    handleRect->SetAnchors({0, 0}, {0, 1});
    handleRect->SetSizeDelta({knob, 4});
    handleRect->SetAnchoredPosition({0, 0});
    slider->fillRect = fillRect;
    slider->handleRect = handleRect;
    slider->targetGraphic = handle;
    slider->minValue = 0;
    slider->maxValue = 1;
    return slider;
}

GameObject* Canvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    return go;
}

// A null root gives null, so the result of one lookup can be the root of the next.
GameObject* Child(GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace uibuild
