#pragma once
// What a line quad's material holds: named float, vector, colour and texture properties, read at
// draw time by the material's line shader (painted on the CPU by LineSpriteRenderer).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// Four floats, as material vectors and boxes are handed around.
struct LineVector4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const LineVector4&) const = default;
};

// A texture of four 32-bit float channels (r, g, b, a), no mipmaps, no colour-space conversion.
// Writes go to the staging pixels; `Apply` uploads them, and shaders read only what was uploaded.
class LineFloatTexture {
public:
    // Sizes below 1 become 1: a texture always has at least one texel.
    LineFloatTexture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool mipmaps() const { return false; }
    bool linear() const { return true; }

    // Writes `count` texels of row `y` from column `x` on; texels outside the texture are dropped.
    void SetPixels(int x, int y, int count, const engine::Color* texels);
    engine::Color GetPixel(int x, int y) const;  // staging copy; outside: clear
    void Apply();
    // The uploaded copy (what the shader sees); outside: clear.
    engine::Color UploadedPixel(int x, int y) const;
    int uploadCount() const { return uploads_; }

private:
    int width_, height_;
    std::vector<engine::Color> staging_, uploaded_;
    int uploads_ = 0;
};

// Which line painter a material uses.
enum class LineShader {
    None,             // plain sprite
    Segment,          // "_PointA" to "_PointB" in world units
    VectorialSegment, // "_PointA" to "_PointB" in screen pixels, kept on the world by "_Origin"
    Polyline,         // "_PointsCount" points of "_PackedPoints", world units
};

class LineMaterial {
public:
    explicit LineMaterial(LineShader shader = LineShader::None) : shader_(shader) {}
    static std::shared_ptr<LineMaterial> Create(LineShader shader) { return std::make_shared<LineMaterial>(shader); }

    LineShader shader() const { return shader_; }

    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, LineVector4 value);
    void SetColor(std::string_view name, engine::Color value);
    void SetTexture(std::string_view name, std::shared_ptr<LineFloatTexture> texture);

    bool HasProperty(std::string_view name) const;
    // The stored value, else the line shaders' default for that name ("_Thickness" 4, the line
    // colours red, "_DottedLineLength" 99999, "_MainTex_ST" (1, 1, 0, 0); otherwise 0, zero, white, none).
    float GetFloat(std::string_view name) const;
    LineVector4 GetVector(std::string_view name) const;
    engine::Color GetColor(std::string_view name) const;
    std::shared_ptr<LineFloatTexture> GetTexture(std::string_view name) const;
    // How many property writes this material has had (a cheap change stamp).
    uint64_t writes() const { return writes_; }

private:
    struct Value {
        enum class Kind { Float, Vector, Color, Texture } kind = Kind::Float;
        LineVector4 v;  // float in x, colour as r, g, b, a
        std::shared_ptr<LineFloatTexture> texture;
    };
    const Value* Find(std::string_view name, Value::Kind kind) const;
    void Store(std::string_view name, Value value);

    LineShader shader_;
    std::map<std::string, Value, std::less<>> values_;
    uint64_t writes_ = 0;
};
