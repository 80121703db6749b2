#pragma once
// Base of everything drawn in the world (sprites now; lines, meshes and particles build on it).
// Each frame the live renderers are sorted back to front by sorting layer, sorting order, then
// depth (world z, farther first), then creation order, and drawn through each camera.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Graphics.h"
#include "engine/render/Projection.h"

namespace engine {

// Whether a renderer is clipped by sprite masks (see SpriteMask).
enum class SpriteMaskInteraction { None, VisibleInsideMask };

class Renderer : public Component {
public:
    Renderer();
    Renderer(const Renderer& other);
    ~Renderer() override;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    // Position of the layer in SortingLayers' current order.
    int sortingLayerIndex() const;
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    SpriteMaskInteraction maskInteraction() const { return maskInteraction_; }
    void SetMaskInteraction(SpriteMaskInteraction m) { maskInteraction_ = m; }

    // The world box the renderer covers (used for culling; game code reads it too).
    virtual Bounds bounds() const = 0;
    // Draws through `camera` into `graphics`; called only while active and enabled.
    virtual void Draw(Graphics& graphics, const Projection& camera) const = 0;
    // Depth for sorting; by default the object's world z.
    virtual float sortingDepth() const;

    // Every renderer that exists now, alive or not (callers check isActiveAndEnabled()).
    static const std::vector<Renderer*>& All();
    // The active and enabled renderers in drawing order, back to front: what is drawn last is on
    // top (hit tests that pick "the topmost drawn" walk this from the end).
    static std::vector<Renderer*> SortedForDrawing();

private:
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
};

}  // namespace engine
