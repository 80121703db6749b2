#pragma once
// Orthographic projection of a 2D world onto a screen, with the conventions the game code uses:
// - world: units, y up; the camera looks along +z, so larger z is farther away;
// - screen: pixels from the bottom-left corner of the view, y up, z = distance from the camera;
// - viewport: 0..1 across the view from the bottom-left, z = distance from the camera;
// - device: pixels from the top-left corner, y down (what Graphics draws in).
// The camera does not rotate. `size` is half the view's height in world units.

#include "engine/core/Math.h"

namespace engine {

struct Projection {
    Vector3 position{0, 0, -10};
    float size = 5;
    int pixelWidth = 1280;
    int pixelHeight = 720;

    float aspect() const { return pixelHeight > 0 ? float(pixelWidth) / float(pixelHeight) : 1.0f; }
    // Screen pixels per world unit (0 when the size is not positive).
    float pixelsPerUnit() const { return size > 0 ? float(pixelHeight) / (2.0f * size) : 0.0f; }
    // The visible world rectangle.
    Rect worldView() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // World point to device pixels (for drawing).
    Vector2 WorldToDevice(Vector3 world) const;
    static Vector2 ScreenToDevice(Vector2 screen, int pixelHeight) { return {screen.x, float(pixelHeight) - screen.y}; }
    static Vector2 DeviceToScreen(Vector2 device, int pixelHeight) { return {device.x, float(pixelHeight) - device.y}; }
};

}  // namespace engine
