#pragma once
// Text: a string drawn in its rect with a font size in canvas units, colour, alignment,
// wrapping and rich-text markup (see RichText.h). Glyphs are rasterised at the size the text
// covers on screen (font size x canvas scale), so small canvas sizes stay sharp.
// preferredWidth is the widest line unwrapped; preferredHeight the height of all lines wrapped
// at the rect's current width. Layout is redone when anything that changes it changes, so the
// values read right after SetText are already current.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold };

class Text : public Graphic {
public:
    Text();
    Text(const Text& other);
    ~Text() override;

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { fontSize_ = s < 1 ? 1 : s; }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s) { fontStyle_ = s; }
    // A TrueType file; empty means the game's default face.
    const std::string& fontPath() const { return fontPath_; }
    void SetFontPath(std::string path) { fontPath_ = std::move(path); }
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    bool supportRichText = true;
    float lineSpacing = 1;

    // In canvas units.
    float preferredWidth() const;
    float preferredHeight() const;
    // Lays the text out now (reading preferred sizes does this too).
    void ForceMeshUpdate() const;
    // Local position (rect space) just after the last character, at the baseline's line middle:
    // where a text field draws its caret.
    Vector2 EndOfTextPosition() const;

    void DrawGraphic(UiDrawContext& ctx) const override;

    // The bold face (DejaVu Sans Bold by default); regular text is used when it cannot be read.
    static void SetBoldFontPath(std::string path);

    struct Segment {
        std::string text;
        std::optional<Color> color;
        bool bold = false;
        float x = 0, width = 0;  // pixels from the line's start
        mutable std::shared_ptr<Texture> texture;
    };
    struct Line {
        std::vector<Segment> segments;
        float width = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        float lineHeight = 0;  // pixels
        int pixelSize = 0;
        std::shared_ptr<Font> faces[2];  // regular, bold: kept so glyphs render without reloading
    };
    // The layout at `pixelSize` wrapped at `wrapWidth` pixels (negative: no wrapping).
    Layout LayoutAt(int pixelSize, float wrapWidth) const;

private:
    struct Cache;
    // Canvas pixels per unit used for measuring and drawing.
    float Scale() const;
    const Layout& Cached(int pixelSize, float wrapWidth) const;

    std::string text_;
    int fontSize_ = 5;
    FontStyle fontStyle_ = FontStyle::Normal;
    std::string fontPath_;
    mutable std::unique_ptr<Cache> cache_;
};

}  // namespace engine
