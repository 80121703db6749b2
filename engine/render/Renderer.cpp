#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SortingLayers.h"

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}
}  // namespace

Renderer::Renderer() { Registry().push_back(this); }

Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingLayerName_(other.sortingLayerName_),
      sortingOrder_(other.sortingOrder_) {
    Registry().push_back(this);
}

Renderer::~Renderer() {
    auto& all = Registry();
    all.erase(std::find(all.begin(), all.end(), this));
}

int Renderer::sortingLayerIndex() const { return SortingLayers::IndexOf(sortingLayerName_); }

float Renderer::sortingDepth() const { return transform() ? transform()->position().z : 0.0f; }

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

}  // namespace engine
