/*
 * Builds trees of UI objects in code through UiNode, a handle on a game object and its
 * RectTransform whose setters return the node so that calls can be chained. The larger builders
 * put child nodes together from the same small steps and then connect the components to them. Text
 * looks come from a shared table of named styles that are copied into each text as it is built, so
 * a style has to be defined before the nodes that name it.
 */
#include "engine/ui/UiBuilder.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAssets.h"

namespace engine {

namespace {
// Created on first use, so styles can also be defined while other static objects are being
// initialised.
std::map<std::string, TextStyle>& Styles() {
    static std::map<std::string, TextStyle> styles;
    return styles;
}

void ApplyStyle(engine::Text* t, const TextStyle& s) {
    t->SetFontSize(s.fontSize);
    t->SetFontStyle(s.fontStyle);
    t->SetColor(s.color);
    t->alignment = s.alignment;
    t->horizontalOverflow = s.horizontalOverflow;
    // Text starts out ignoring pointer hits, so a label does not catch presses meant for the
    // control behind it. Taps() turns them on.
    t->raycastTarget = false;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& path) {
    return path.empty() ? nullptr : SpriteAssets::Load(path);
}

void SetSlicedSprite(engine::Image* image, const std::string& path) {
    auto sprite = LoadSprite(path);
    // A sprite with a border is drawn sliced, which keeps its corners from stretching with the
    // box. The border is read before the sprite is moved into the image.
    if (sprite && !sprite->border().empty()) image->SetType(engine::Image::Type::Sliced);
    image->SetSprite(std::move(sprite));
}
}  // namespace

// Defining a name again replaces the style for later texts; those already built keep their copied
// values.
void UiStyles::Define(const std::string& name, const TextStyle& style) { Styles()[name] = style; }

// An unknown name logs a warning and yields a default style, so the text is still created.
TextStyle UiStyles::Get(const std::string& name) {
    auto it = Styles().find(name);
    if (it != Styles().end()) return it->second;
    Log::Warning("No text style \"" + name + "\"; the default is used");
    return {};
}

bool UiStyles::Has(const std::string& name) { return Styles().count(name) != 0; }

// Wraps an existing object as well as a new one, adding a RectTransform only where there is none.
// A null object gives an empty node, on which the setters that use the object or its rect directly
// must not be called.
UiNode::UiNode(GameObject* go) : go_(go) {
    if (!go_) return;
    rect_ = go_->GetComponent<RectTransform>();
    if (!rect_) rect_ = go_->AddComponent<RectTransform>();
}

UiNode UiNode::Canvas(const std::string& name, int sortingOrder) {
    UiNode n(GameObject::Create(name));
    // The engine:: prefix is needed because inside UiNode the plain name finds the member function
    // Canvas; the same goes for Image, Text, Button, Toggle, Slider and InputField.
    n.go_->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    n.go_->AddComponent<CanvasScaler>();
    n.go_->AddComponent<GraphicRaycaster>();
    return n;
}

UiNode UiNode::Root(const std::string& name) {
    UiNode n(GameObject::Create(name));
    n.Fill();
    return n;
}

UiNode UiNode::Child(GameObject* parent, const std::string& name) {
    return UiNode(GameObject::Create(name, parent ? parent->transform() : nullptr));
}

UiNode UiNode::Child(const std::string& name) const { return Child(go_, name); }

UiNode& UiNode::Anchor(Vector2 a) { return Anchors(a, a); }

UiNode& UiNode::Anchors(Vector2 min, Vector2 max) {
    rect_->SetAnchors(min, max);
    return *this;
}

UiNode& UiNode::Pivot(Vector2 p) {
    rect_->SetPivot(p);
    return *this;
}

// Uses one point as both anchor and pivot: {1, 1} puts the node's top right corner on the
// parent's, and Pos(-10, -10) then moves it 10 units inward.
UiNode& UiNode::Corner(Vector2 anchorAndPivot) { return Anchor(anchorAndPivot).Pivot(anchorAndPivot); }

UiNode& UiNode::Pos(float x, float y) {
    rect_->SetAnchoredPosition({x, y});
    return *this;
}

UiNode& UiNode::Size(float w, float h) {
    rect_->SetSizeDelta({w, h});
    return *this;
}

UiNode& UiNode::Fill() {
    rect_->Stretch();
    return *this;
}

UiNode& UiNode::Active(bool on) {
    go_->SetActive(on);
    return *this;
}

UiNode& UiNode::Image(const std::string& spritePath) {
    auto* image = go_->AddComponent<engine::Image>();
    SetSlicedSprite(image, spritePath);
    // Off by default so that decoration does not block input; the builders of controls call Taps()
    // afterwards.
    image->raycastTarget = false;
    return *this;
}

UiNode& UiNode::NativeSize() {
    if (auto* image = Get<engine::Image>(); image && image->sprite()) image->SetNativeSize();
    return *this;
}

UiNode& UiNode::Filled(engine::Image::FillMethod method, float amount) {
    if (auto* image = Get<engine::Image>()) {
        image->SetType(engine::Image::Type::Filled);
        image->SetFillMethod(method);
        image->SetFillAmount(amount);
    }
    return *this;
}

Graphic* UiNode::graphic() const { return go_ ? go_->GetComponent<Graphic>() : nullptr; }

UiNode& UiNode::Color(engine::Color c) {
    if (Graphic* g = graphic()) g->SetColor(c);
    return *this;
}

UiNode& UiNode::Taps(bool on) {
    if (Graphic* g = graphic()) g->raycastTarget = on;
    return *this;
}

UiNode& UiNode::Text(const std::string& text, const std::string& style) {
    auto* t = go_->AddComponent<engine::Text>();
    ApplyStyle(t, UiStyles::Get(style));
    t->SetText(text);
    return *this;
}

// Shows markup characters as they are. On an input field this reaches the typed text but not the
// placeholder.
UiNode& UiNode::Plain() {
    if (auto* text = Get<engine::Text>()) text->supportRichText = false;
    if (auto* field = Get<engine::InputField>())
        if (engine::Text* typed = field->textComponent.Get()) typed->supportRichText = false;
    return *this;
}

UiNode& UiNode::Button(std::function<void()> onClick) {
    // A control needs a graphic to receive presses, so a bare node gets an image without a sprite.
    // Call Image() or Text() first to choose another.
    if (!graphic()) Image();
    Taps();
    auto* button = go_->AddComponent<engine::Button>();
    if (onClick) button->onClick.AddPersistentListener(std::move(onClick));
    return *this;
}

// Returns this node and not the new child, so the chain goes on with the parent.
UiNode& UiNode::Label(const std::string& text, const std::string& style) {
    Child("Text").Fill().Text(text, style);
    return *this;
}

UiNode& UiNode::Icon(const std::string& sprite, float size, const std::string& name) {
    Child(name).Size(size, size).Image(sprite);
    return *this;
}

UiNode& UiNode::Toggle(const std::string& checkSprite, bool isOn) {
    if (!graphic()) Image();
    Taps();
    auto* toggle = go_->AddComponent<engine::Toggle>();
    UiNode check = Child("Checkmark").Fill().Image(checkSprite);
    // Connected before the state is set, so that the check mark shows or hides at once.
    toggle->graphic = check.Get<engine::Image>();
    toggle->SetIsOnWithoutNotify(isOn);
    return *this;
}

UiNode& UiNode::Slider(const std::string& trackSprite, const std::string& fillSprite,
                       const std::string& handleSprite, Vector2 handleSize) {
    auto* slider = go_->AddComponent<engine::Slider>();
    Child("Background").Fill().Image(trackSprite).Taps();
    // Fill and handle each get a full-size parent, because the slider places them by anchors,
    // which are fractions of the parent, and reads the pointer along the handle's parent.
    UiNode fill = Child("Fill Area").Fill().Child("Fill").Fill().Image(fillSprite);
    // The handle travels over the whole track; its height is set by the track, its width fixed.
    UiNode handle = Child("Handle Slide Area")
                        .Fill()
                        .Child("Handle")
                        .Anchors({0, 0}, {0, 1})
                        .Size(handleSize.x, handleSize.y)
                        .Image(handleSprite)
                        .Taps();
    slider->fillRect = fill.rect();
    slider->handleRect = handle.rect();
    // The pressed, highlighted and disabled looks go on the handle, not on the track.
    slider->targetGraphic = handle.Get<engine::Image>();
    return *this;
}

UiNode& UiNode::InputField(const std::string& placeholder, const std::string& style, int characterLimit) {
    if (!graphic()) Image();
    Taps();
    auto* field = go_->AddComponent<engine::InputField>();
    UiNode text = Child("Text").Fill().Text("", style);
    UiNode hint = Child("Placeholder").Fill().Text(placeholder, style);
    engine::Color faded = UiStyles::Get(style).color;
    // The hint uses the same style at half its alpha: 0.8 becomes 0.4.
    faded.a *= 0.5f;
    hint.Color(faded);
    field->textComponent = text.Get<engine::Text>();
    field->placeholder = hint.Get<engine::Text>();
    field->characterLimit = characterLimit;
    // Has to come after textComponent is set, since Plain() finds the typed text through it.
    return Plain();
}

// Hands out the object in the middle of a chain, so a caller can keep it without breaking the
// chain up.
UiNode& UiNode::Bind(Ref<GameObject>& field) {
    field = go_;
    return *this;
}

UiNode& UiNode::Bind(GameObject*& field) {
    field = go_;
    return *this;
}

UiWindow UiNode::Window(const UiNode& parent, const std::string& name, Vector2 panelSize,
                        const std::string& panelSprite, engine::Color dim, const std::string& panelName) {
    UiWindow w;
    // An empty parent makes the window a root object of its own.
    w.root = parent ? parent.Child(name) : UiNode::Root(name);
    // The dim image fills the window and takes presses, so they do not reach what lies behind it.
    // The panel's image does not take them, so a press on its bare area lands here as well.
    w.root.Fill().Image().Color(dim).Taps();
    w.panel = w.root.Child(panelName).Size(panelSize.x, panelSize.y).Image(panelSprite);
    return w;
}

namespace {
// Builds the view and content shared by lists and grids and lets them scroll along one axis only.
// The caller adds the layout group and the fitter that size the content.
UiList MakeList(const UiNode& parent, const std::string& name, bool horizontal) {
    UiList list;
    list.view = parent.Child(name);
    // An invisible image so a drag anywhere in the view scrolls it.
    list.view.Image().Color(Color(1, 1, 1, 0)).Taps().Add<RectMask2D>();
    list.content = list.view.Child("Content");
    if (horizontal) {
        // Pinned to the left edge and as high as the view; with the pivot on that edge the content
        // grows to the right. The vertical case is pinned to the top and grows downward.
        list.content.Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f});
    } else {
        list.content.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1});
    }
    auto* scroll = list.view.go()->AddComponent<ScrollRect>();
    scroll->content = list.content.rect();
    scroll->viewport = list.view.rect();
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    return list;
}
}  // namespace

UiList UiNode::ScrollList(const UiNode& parent, const std::string& name, UiAxis axis, float spacing) {
    const bool horizontal = axis == UiAxis::Horizontal;
    UiList list = MakeList(parent, name, horizontal);
    HorizontalOrVerticalLayoutGroup* group = nullptr;
    if (horizontal) {
        group = list.content.go()->AddComponent<HorizontalLayoutGroup>();
    } else {
        group = list.content.go()->AddComponent<VerticalLayoutGroup>();
    }
    group->spacing = spacing;
    group->SetChildAlignment(horizontal ? TextAnchor::MiddleLeft : TextAnchor::UpperCenter);
    // Fits the content to its items along the scroll axis, so that it can outgrow the view and
    // scroll. Across that axis the stretched anchors set its size.
    list.content.Add<ContentSizeFitter>([horizontal](ContentSizeFitter& f) {
        (horizontal ? f.horizontalFit : f.verticalFit) = ContentSizeFitter::FitMode::PreferredSize;
    });
    return list;
}

UiList UiNode::ScrollGrid(const UiNode& parent, const std::string& name, Vector2 cell, Vector2 spacing,
                          int columns) {
    UiList list = MakeList(parent, name, false);
    list.content.Add<GridLayoutGroup>([&](GridLayoutGroup& g) {
        g.cellSize = cell;
        g.spacing = spacing;
        // Fixed columns make the grid grow by rows, in the scroll direction: 7 items in 3 columns
        // take 3 rows, which at a cell height of 50 and a spacing of 10 is 170 units without
        // padding.
        g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        g.constraintCount = columns;
        g.SetChildAlignment(TextAnchor::UpperCenter);
    });
    list.content.Add<ContentSizeFitter>(
        [](ContentSizeFitter& f) { f.verticalFit = ContentSizeFitter::FitMode::PreferredSize; });
    return list;
}

}  // namespace engine
