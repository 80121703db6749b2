/*
 * Converts points between world, screen, viewport and device spaces using only the struct's own
 * values. Most paths go through screen space, where a single scale, pixelsPerUnit, serves both
 * axes; viewport to world goes through worldView instead.
 */
#include "engine/render/Projection.h"

namespace engine {

Rect Projection::worldView() const {
    float halfH = size, halfW = size * aspect();
    return {position.x - halfW, position.y - halfH, 2 * halfW, 2 * halfH};
}

Vector3 Projection::WorldToScreenPoint(Vector3 world) const {
    const float ppu = pixelsPerUnit();
    // With the default values the scale is 720 / 10 = 72, so world (1, 1) lands on screen (712,
    // 432).
    return {(world.x - position.x) * ppu + pixelWidth * 0.5f, (world.y - position.y) * ppu + pixelHeight * 0.5f,
            world.z - position.z};
}

Vector3 Projection::ScreenToWorldPoint(Vector3 screen) const {
    const float ppu = pixelsPerUnit();
    // The scale is 0 when the size or the screen height is 0; the camera's centre is returned
    // instead of dividing by it.
    if (ppu <= 0) return {position.x, position.y, position.z + screen.z};
    return {(screen.x - pixelWidth * 0.5f) / ppu + position.x, (screen.y - pixelHeight * 0.5f) / ppu + position.y,
            position.z + screen.z};
}

Vector3 Projection::ScreenToViewportPoint(Vector3 screen) const {
    return {pixelWidth > 0 ? screen.x / pixelWidth : 0, pixelHeight > 0 ? screen.y / pixelHeight : 0, screen.z};
}

Vector3 Projection::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * pixelWidth, viewport.y * pixelHeight, viewport.z};
}

Vector3 Projection::WorldToViewportPoint(Vector3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Projection::ViewportToWorldPoint(Vector3 viewport) const {
    // Straight from the view rectangle, so it holds even for a zero-sized screen.
    Rect v = worldView();
    return {v.x + viewport.x * v.width, v.y + viewport.y * v.height, position.z + viewport.z};
}

Vector2 Projection::WorldToDevice(Vector3 world) const {
    Vector3 s = WorldToScreenPoint(world);
    // Only y changes: screen y 432 on a 720-pixel view is device y 288.
    return {s.x, float(pixelHeight) - s.y};
}

}  // namespace engine
