#pragma once
// A texture piece drawn under any affine map (rotated, sheared, mirrored, scaled) straight into
// the pixels of a software target, by nearest texels, blended as SDL's software device blends a
// plain copy: a rotated sprite looks like the upright one and costs about as much, where SDL's
// triangle filler costs several times that.

#include <cstdint>

#include "engine/render/Graphics.h"

namespace engine::affine {

// 32-bit pixels with alpha in the top byte (the devices' ARGB8888); pitch in pixels.
struct Target {
    uint32_t* pixels = nullptr;
    int pitch = 0, width = 0, height = 0;
};
struct Source {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
};

// Where device pixels land in the texture, in texels: a pixel is drawn when its centre (x + 0.5,
// y + 0.5) maps into [u0, u1) x [v0, v1), from the texel under that point.
struct Map {
    double u = 0, ux = 1, uy = 0;  // u = u + ux * x + uy * y
    double v = 0, vx = 0, vy = 1;  // v = v + vx * x + vy * y
    double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// The map that takes a parallelogram's corners to a texture piece's: `origin` shows texel
// (u0, v0), `alongU` texel (u1, v0) and `alongV` texel (u0, v1); u1 < u0 or v1 < v0 mirror.
// False when the corners make no area or the piece would be squeezed past reason.
bool MapFromCorners(Vector2 origin, Vector2 alongU, Vector2 alongV, double u0, double v0, double u1, double v1,
                    Map& out);

// Draws the mapped piece over `area` (device pixels, which the caller has clipped to the
// target) with `tint` as SDL modulates colour and alpha. The piece must lie inside the texture.
void Draw(const Target& target, const RectInt& area, const Source& source, const Map& map, Color32 tint);

}  // namespace engine::affine
