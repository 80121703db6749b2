#pragma once
// Canvas: the root of a UI tree drawn over the world in screen space. Root canvases draw after
// the world renderers, lower sortingOrder first (ties: the one made first), each walking its tree
// depth first in sibling order, so later siblings draw on top. A canvas inside another canvas
// is drawn as part of its parent.
//
// The root canvas's rect covers the screen in canvas units: screen size / scaleFactor. Its
// scale factor is 1 unless a CanvasScaler on the same object sets it.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphics;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay };

class Canvas final : public Component {
public:
    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    RenderMode renderMode() const { return RenderMode::ScreenSpaceOverlay; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float s) { scaleFactor_ = s > 0 ? s : 1; }
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    // Root canvases on active objects, in drawing order (bottom first).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    uint64_t serial() const { return serial_; }

    void Awake() override;

    // Sizes and places the root canvas's rect for the current screen (the UI pass calls it).
    void UpdateRoot();

private:
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
    uint64_t serial_ = 0;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// How ScaleWithScreenSize meets a screen whose shape differs from the reference:
// - Expand: the canvas grows in one direction so the whole reference area fits on the screen
//   (the factor is the smaller of width / reference width and height / reference height);
// - Shrink: the canvas shrinks in one direction so the screen is filled (the larger factor);
// - MatchWidthOrHeight: the log average of the two factors, weighted by matchWidthOrHeight.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Sets its canvas's scale factor from the screen size, so UI authored in reference units keeps
// its proportions on any window.
class CanvasScaler final : public Component {
public:
    // The game's reference canvas, 320 x 180 units (4 px a unit at 1280x720). It is expanded, so
    // an interface laid out inside those units stays whole on every window shape: wider screens
    // add units left and right, taller ones add units above and below.
    static constexpr Vector2 kReferenceResolution{320, 180};

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution = kReferenceResolution;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 1;  // MatchWidthOrHeight only: 0 = width, 1 = height
    float scaleFactor = 1;         // ConstantPixelSize

    // The factor for a screen of this size.
    float ScaleFor(int screenWidth, int screenHeight) const;
    // Applies the factor at once, so a canvas built in code measures right before its first frame.
    void Awake() override;
};

// Lets pointers hit the graphics of its canvas; a canvas without an enabled one takes no taps.
class GraphicRaycaster final : public Component {
public:
    bool ignoreReversedGraphics = true;
};

// Alpha, interactable and raycast blocking for a whole subtree. Nested groups multiply (alpha)
// and combine (both flags must hold) up to one marked ignoreParentGroups.
class CanvasGroup final : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The groups' combined values for an object (1 / true when it has none).
    static float AlphaFor(const GameObject* go);
    static bool InteractableFor(const GameObject* go);
    static bool BlocksRaycastsFor(const GameObject* go);

private:
    float alpha_ = 1;
};

// Clips its children (not itself) to its rectangle, for drawing and for pointer hits. Masks
// nest (their areas intersect). `Mask` also clips to its rectangle (all masks here are
// rectangular) and can hide its own graphic.
class RectMask2D : public Component {
public:
    // The clipping area in UI world space.
    Rect clipRect() const;
};

class Mask final : public RectMask2D {
public:
    bool showMaskGraphic = true;
};

}  // namespace engine
