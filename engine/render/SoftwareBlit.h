#pragma once
// Drawing straight into the pixels of a software target, blended as SDL's software device blends
// a plain copy, so pictures look the same as SDL's own drawing:
// - a texture piece under any affine map (rotated, sheared, mirrored, scaled), by nearest texels:
//   a rotated sprite costs about what an upright one costs, where SDL's triangle filler costs
//   several times that;
// - a picture copied one to one, skipping its clear runs and copying its opaque ones whole (the
//   device's kept copies of scaled sprites, most of whose pixels are one or the other);
// - a rectangle of one colour.

#include <cstdint>
#include <vector>

#include "engine/render/Graphics.h"

namespace engine::blit {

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

// A picture with its rows cut into runs of opaque and of partly transparent pixels (clear ones
// are left out).
class RunImage {
public:
    RunImage() = default;
    RunImage(const uint32_t* pixels, int pitch, int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    bool opaque() const { return opaque_; }
    size_t bytes() const;

    // Copies the picture with its top-left at (x, y), inside `area` (clipped to the target).
    void Draw(const Target& target, const RectInt& area, int x, int y, Color32 tint) const;

private:
    struct Run {
        uint16_t x, length;
        bool opaque;
    };
    int width_ = 0, height_ = 0;
    bool opaque_ = false;
    std::vector<uint32_t> pixels_;
    std::vector<Run> runs_;
    std::vector<uint32_t> rowStart_;  // each row's first run; one more at the end
};

// Fills `area` with one colour, blended as SDL's software device fills a rectangle.
void Fill(const Target& target, const RectInt& area, Color32 color);

// Fills the pixels whose centres lie in the triangle (left and top edges in, right and bottom out,
// so triangles sharing an edge neither overlap nor leave a gap) with an opaque colour.
void FillTriangle(const Target& target, const RectInt& area, Vector2 a, Vector2 b, Vector2 c, Color32 color);

// Copies `width` x `height` pixels of `source` one to one with their top-left at (x, y).
void Copy(const Target& target, const RectInt& area, const Source& source, int width, int height, int x, int y,
          Color32 tint);

}  // namespace engine::blit
