#pragma once
// The one drawing interface. Coordinates are device pixels with the origin at the top-left
// corner and y pointing down (the camera converts from world space). Two backends implement it:
// a window (WindowGraphics) and an offscreen software target (OffscreenGraphics) that needs no
// display, for tests and screenshots. Both draw through the same code, so pictures match.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// A colour with 8 bits a channel, laid out as r, g, b, a.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color32 From(Color c);
};

// One corner of a textured triangle: position in device pixels, tint, and texture
// coordinates in 0..1 (ignored for untextured triangles).
struct Vertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
};

// Integer rectangle in device pixels (top-left origin).
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectInt&) const = default;
    RectInt Intersect(const RectInt& o) const;
};

class Graphics {
public:
    virtual ~Graphics() = default;

    // Current size of the drawing surface in pixels (a window's changes when it is resized).
    virtual int width() const = 0;
    virtual int height() const = 0;
    // True for the offscreen backend (no window, nothing shown).
    virtual bool offscreen() const = 0;

    virtual void Clear(Color color) = 0;
    // Copies `source` (texture pixels; empty means the whole texture) into `dest`, tinted.
    virtual void DrawTexture(const Texture& texture, const Rect& source, const Rect& dest, Color tint,
                             bool flipX = false, bool flipY = false) = 0;
    // Triangles given by `indices` into `vertices` (every three make one). `texture` may be null.
    virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) = 0;
    virtual void FillRect(const Rect& rect, Color color) = 0;
    // Shows the frame (windows only; offscreen targets keep the pixels for ReadPixels).
    virtual void Present() = 0;
    // The pixels drawn so far this frame, as a new texture.
    virtual std::shared_ptr<Texture> ReadPixels() = 0;

    // A textured quad with corners given clockwise from the top-left of the source rectangle,
    // which lets a caller rotate, mirror or shear it freely.
    void DrawQuad(const Texture* texture, const Rect& source, const Vector2 (&corners)[4], Color tint);
    // A line as a quad of the given thickness in pixels.
    void DrawLine(Vector2 from, Vector2 to, float thickness, Color color);

    // Clip rectangles nest: each push narrows the drawable area to its intersection with the
    // current one, each pop restores the previous area.
    void PushClip(const RectInt& rect);
    void PopClip();
    std::optional<RectInt> currentClip() const;

    // ReadPixels() then a PNG file; false (and a logged error) on failure.
    bool SaveScreenshot(const std::filesystem::path& file);

protected:
    virtual void ApplyClip(const std::optional<RectInt>& clip) = 0;

private:
    std::vector<RectInt> clips_;
};

}  // namespace engine
