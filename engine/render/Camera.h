#pragma once
// An orthographic camera: what part of the world the screen shows. Its object's position is the
// view's centre (z is where it looks from); `orthographicSize` is half the view height in world
// units. Screen points are pixels from the bottom-left of the game's view (Screen size).

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Projection.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public Component {
public:
    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    // The enabled camera on an active object tagged "MainCamera" (the first made), else the first
    // enabled camera; nullptr when there is none.
    static Camera* main();
    // Enabled cameras on active objects, in drawing order (depth, then creation order).
    static std::vector<Camera*> allCameras();

    float orthographicSize() const { return size_; }
    void SetOrthographicSize(float size) { size_ = size; }
    bool orthographic() const { return true; }
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    CameraClearFlags clearFlags() const { return clear_; }
    void SetClearFlags(CameraClearFlags flags) { clear_ = flags; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // The projection for the current screen size and this camera's position and size.
    Projection projection() const;

    Vector3 WorldToScreenPoint(Vector3 world) const { return projection().WorldToScreenPoint(world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return projection().ScreenToWorldPoint(screen); }
    Vector3 WorldToViewportPoint(Vector3 world) const { return projection().WorldToViewportPoint(world); }
    Vector3 ViewportToWorldPoint(Vector3 viewport) const { return projection().ViewportToWorldPoint(viewport); }
    Vector3 ScreenToViewportPoint(Vector3 screen) const { return projection().ScreenToViewportPoint(screen); }
    Vector3 ViewportToScreenPoint(Vector3 viewport) const { return projection().ViewportToScreenPoint(viewport); }

private:
    float size_ = 5;
    float depth_ = 0;
    Color background_ = Color::FromBytes(49, 77, 121);
    CameraClearFlags clear_ = CameraClearFlags::SolidColor;
};

}  // namespace engine
