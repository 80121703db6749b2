/*
 * Tracks every constructed camera in one static list and picks from it on request. allCameras and
 * main filter that list at the time of the call, so disabled cameras stay registered but are
 * passed over. projection combines the camera's position and size with the current screen
 * dimensions.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

Camera::Camera() { Registry().push_back(this); }

Camera::Camera(const Camera& other)
    : Component(other), size_(other.size_), depth_(other.depth_), background_(other.background_),
      clear_(other.clear_) {
    // A copy must register itself too: the destructor erases what find returns, and erasing end()
    // is undefined.
    Registry().push_back(this);
}

Camera::~Camera() {
    auto& all = Registry();
    all.erase(std::find(all.begin(), all.end(), this));
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled() && !c->IsPendingDestroy()) out.push_back(c);
    // Lower depth comes first; equal depths fall back to instance id, which keeps the order
    // independent of the registry's.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return out;
}

Camera* Camera::main() {
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    auto earlier = [](Camera* c, Camera* best) { return !best || c->GetInstanceID() < best->GetInstanceID(); };
    for (Camera* c : Registry()) {
        if (!c->isActiveAndEnabled() || c->IsPendingDestroy()) continue;
        if (earlier(c, any)) any = c;
        if (c->CompareTag("MainCamera") && earlier(c, tagged)) tagged = c;
    }
    // Depth plays no part. With an untagged camera of id 3 and a tagged one of id 7, the result is
    // 7.
    return tagged ? tagged : any;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

Projection Camera::projection() const {
    Projection p;
    p.position = transform() ? transform()->position() : Vector3{};
    p.size = size_;
    p.pixelWidth = pixelWidth();
    p.pixelHeight = pixelHeight();
    return p;
}

}  // namespace engine
