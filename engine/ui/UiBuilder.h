#pragma once
// UiNode: fluent building of interface trees in code. A node is one object with a RectTransform;
// each call sets one thing (anchor, pivot, position and size are independent), adds one
// component, or makes a child. Images take no taps unless asked (`Taps()`); a button takes them.
// Texts name a style defined once by the game (`UiStyles::Define`). `Bind` stores a reference to
// what was just built in a field, so no one finds it again by name. What players type is shown
// as typed: an input field's text is never read as markup, nor a text marked `Plain`.
//
//   UiNode canvas = UiNode::Canvas("ShopCanvas", 0);
//   UiWindow w = UiNode::Window(canvas, "ShopWindow", {170, 84}, "Art/UI/Sliced/PanelBlue", dim);
//   w.panel.Child("Title").Pos(0, 30).Size(150, 12).Text("SHOP", "Title");
//   w.panel.Child("BtnOk").Pos(0, -30).Size(40, 14).Image("Art/UI/Btn")
//       .Button([self] { if (self) self->Close(); }).Label("OK", "Button").Bind(okButton);
//   w.panel.Child("BtnHelp").Pos(70, 30).Size(12, 12).Image("Art/UI/BtnBlue").Button().Icon("Art/UI/Help", 8);
//   w.panel.Child("Health").Pos(0, 10).Size(40, 4).Image("Art/UI/Bar").Filled(Image::FillMethod::Horizontal, 0);
//   UiList list = UiNode::ScrollList(w.panel, "Items", UiAxis::Vertical, 2);
//   list.view.Pos(0, 0).Size(150, 40);
//   for (const Item& item : items)
//       list.content.Child(item.name).Size(150, 10).Text(item.name, "Body");
//   w.panel.Child("Music").Pos(24, 12).Size(76, 6).Slider("Track", "Fill", "Knob", {10, 4}).Bind(music);
//
// Positions and sizes are canvas units on the parent; a new child is centred (anchor and pivot
// 0.5) with size 0 until told otherwise. One graphic (image or text) a node: a label goes on a
// child. Actions are the template's own wiring (persistent listeners): capture Refs, not raw
// pointers, since a copied tree keeps the same actions.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

struct TextStyle {
    int fontSize = 5;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
};

// Named text styles, defined once by the game. An unknown name logs a warning and uses the
// default style.
class UiStyles {
public:
    static void Define(const std::string& name, const TextStyle& style);
    static TextStyle Get(const std::string& name);
    static bool Has(const std::string& name);
};

enum class UiAxis { Horizontal, Vertical };

struct UiWindow;
struct UiList;

class UiNode {
public:
    UiNode() = default;
    // Wraps an object; gives it a RectTransform when it has none.
    explicit UiNode(GameObject* go);

    // A screen-overlay root canvas with the reference scaler and pointer hits.
    static UiNode Canvas(const std::string& name, int sortingOrder);
    // A rect with no parent (a template's root), stretched over whatever it is put under.
    static UiNode Root(const std::string& name);
    static UiNode Child(GameObject* parent, const std::string& name);

    UiNode Child(const std::string& name) const;

    // Placement. Anchor sets both anchor points; Corner sets anchor and pivot to one point.
    UiNode& Anchor(Vector2 a);
    UiNode& Anchors(Vector2 min, Vector2 max);
    UiNode& Pivot(Vector2 p);
    UiNode& Corner(Vector2 anchorAndPivot);
    UiNode& Pos(float x, float y);
    UiNode& Size(float w, float h);
    // Stretched over the parent with no margin.
    UiNode& Fill();
    UiNode& Active(bool on);

    // An image; 9-sliced when the sprite has borders. An empty path gives a plain white image
    // (tint it with Color). Takes no taps.
    UiNode& Image(const std::string& spritePath = "");
    // The sprite's own size.
    UiNode& NativeSize();
    // This node's image shows only `amount` (0..1) of its sprite, growing along `method` from the
    // left (horizontal) or the bottom (vertical).
    UiNode& Filled(engine::Image::FillMethod method, float amount = 1);
    // Colour of this node's graphic (image or text).
    UiNode& Color(engine::Color c);
    // This node's graphic takes taps.
    UiNode& Taps(bool on = true);
    UiNode& Text(const std::string& text, const std::string& style);
    // This node's text (or an input field's) shows what it is given literally, never as markup:
    // for names and words players typed.
    UiNode& Plain();
    // A button on this node's graphic (an image is added when there is none) with its action.
    UiNode& Button(std::function<void()> onClick = {});
    // A stretched child "Text" over this node.
    UiNode& Label(const std::string& text, const std::string& style);
    // A centred square child `name` of `sprite` over this node (an icon on a button).
    UiNode& Icon(const std::string& sprite, float size, const std::string& name = "Icon");
    // An on/off toggle whose check mark is a child image "Checkmark".
    UiNode& Toggle(const std::string& checkSprite, bool isOn = false);
    // A 0..1 slider: "Background" track, "Fill Area/Fill" growing from the left and
    // "Handle Slide Area/Handle" travelling the track.
    UiNode& Slider(const std::string& trackSprite, const std::string& fillSprite, const std::string& handleSprite,
                   Vector2 handleSize);
    // A one-line text field over this node's image: child "Text" and "Placeholder" in `style`. The
    // typed text is plain (never markup).
    UiNode& InputField(const std::string& placeholder, const std::string& style, int characterLimit = 0);

    // Any other component, configured as it is added.
    template <class T, class F>
    UiNode& Add(F&& configure) {
        configure(*go_->AddComponent<T>());
        return *this;
    }
    template <class T>
    UiNode& Add() {
        go_->AddComponent<T>();
        return *this;
    }

    // Stores what this node holds: the object, its rect, or its component of type T.
    UiNode& Bind(Ref<GameObject>& field);
    UiNode& Bind(GameObject*& field);
    template <class T>
    UiNode& Bind(Ref<T>& field) {
        field = Get<T>();
        return *this;
    }
    template <class T>
    UiNode& Bind(T*& field) {
        field = Get<T>();
        return *this;
    }

    template <class T>
    T* Get() const {
        if constexpr (std::is_same_v<T, engine::RectTransform>) {
            return rect_;
        } else {
            return go_ ? go_->GetComponent<T>() : nullptr;
        }
    }
    GameObject* go() const { return go_; }
    RectTransform* rect() const { return rect_; }
    explicit operator bool() const { return go_ != nullptr; }

    // A full-screen window under `parent` (a template's root without one): a dim layer of `dim`
    // that takes the taps, and a centred panel `panelName` of `panelSprite`.
    static UiWindow Window(const UiNode& parent, const std::string& name, Vector2 panelSize,
                           const std::string& panelSprite, engine::Color dim, const std::string& panelName = "Panel");
    // A scrolling list: the view (ScrollRect over a tap-taking invisible image, clipped by a
    // RectMask2D) and its content "Content", a row or column that grows with its children.
    static UiList ScrollList(const UiNode& parent, const std::string& name, UiAxis axis, float spacing);
    // The same with the content a grid of `cell`-sized cells, `columns` a row.
    static UiList ScrollGrid(const UiNode& parent, const std::string& name, Vector2 cell, Vector2 spacing,
                             int columns);

private:
    Graphic* graphic() const;
    GameObject* go_ = nullptr;
    RectTransform* rect_ = nullptr;
};

struct UiWindow {
    UiNode root, panel;
};

struct UiList {
    UiNode view, content;
};

}  // namespace engine
