/*
 * Keeps a registry of the existing renderers and produces their drawing order. Constructors add an
 * object and the destructor removes it, whether or not it is enabled; SortedForDrawing then
 * filters and sorts a fresh list, leaving the registry in creation order.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SortingLayers.h"

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
    // A function-local static is built on first use, so it is ready for the first renderer
    // whatever the static initialisation order.
    static std::vector<Renderer*> all;
    return all;
}
}  // namespace

Renderer::Renderer() { Registry().push_back(this); }

Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingLayerName_(other.sortingLayerName_),
      sortingOrder_(other.sortingOrder_),
      maskInteraction_(other.maskInteraction_) {
    // A copy must register itself too: otherwise it would not be drawn, and the destructor would
    // erase an entry that is not there.
    Registry().push_back(this);
}

Renderer::~Renderer() {
    auto& all = Registry();
    all.erase(std::find(all.begin(), all.end(), this));
}

int Renderer::sortingLayerIndex() const { return SortingLayers::IndexOf(sortingLayerName_); }

float Renderer::sortingDepth() const { return transform() ? transform()->position().z : 0.0f; }

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

std::vector<Renderer*> Renderer::SortedForDrawing() {
    // Sort keys are read once per renderer, so comparisons do not look up layers or transforms
    // again.
    struct Item {
        Renderer* renderer;
        int layer;
        int order;
        float depth;
        uint64_t serial;
    };
    std::vector<Item> items;
    for (Renderer* r : Registry()) {
        if (!r->isActiveAndEnabled() || r->IsPendingDestroy()) continue;
        items.push_back({r, r->sortingLayerIndex(), r->sortingOrder(), r->sortingDepth(), r->GetInstanceID()});
    }
    // Depth matters only within equal layer and order: order 1 at z 50 still draws over order 0 at
    // z -5. std::sort is not stable, so the instance ID settles full ties the same way each frame.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // farther first
        return a.serial < b.serial;
    });
    std::vector<Renderer*> out;
    out.reserve(items.size());
    for (const Item& it : items) out.push_back(it.renderer);
    return out;
}

}  // namespace engine
