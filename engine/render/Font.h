#pragma once
// Text rasterising: a TrueType face at one pixel size. Text comes out as white glyphs on a
// clear texture, to be tinted when drawn, so one rendering serves every colour.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

struct _TTF_Font;

namespace engine {

class Font {
public:
    // The game's face (DejaVu Sans unless SetDefaultPath changed it) at `pixelSize`, shared per size.
    static std::shared_ptr<Font> Default(int pixelSize);
    static void SetDefaultPath(std::filesystem::path path);
    // Logs and returns nullptr when the file cannot be read. Sizes are clamped to 1..512.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file, int pixelSize);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int pixelSize() const { return size_; }
    int lineHeight() const;  // distance between baselines
    int ascent() const;
    // Width and height in pixels of one line (line breaks are not interpreted).
    Vector2 MeasureLine(std::string_view utf8) const;
    // Width of the widest line and height of all lines, breaking at '\n'.
    Vector2 Measure(std::string_view utf8) const;
    // One line in white; nullptr for empty text.
    std::shared_ptr<Texture> RenderLine(std::string_view utf8) const;

private:
    Font(_TTF_Font* font, int size) : font_(font), size_(size) {}
    _TTF_Font* font_;
    int size_;
};

}  // namespace engine
