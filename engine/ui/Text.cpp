/*
 * Breaks a string into styled, wrapped lines in device pixels, measures them and draws them. The
 * public calls turn the font size into a pixel size with Scale(), fetch the layout through
 * Cached(), which runs LayoutAt() again only when an input changed, and divide by the scale to get
 * back to canvas units. Faces come from a shared table of weak pointers and live as long as
 * something such as a layout holds them. Rendered line textures sit in the cached layout's
 * segments and go when it is replaced.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::string gBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Set once the default bold file fails to load, so later layouts skip the attempt. SetBoldFontPath
// clears it to give the new path its own try.
bool gBoldMissing = false;

// With a path set, bold and regular load the same file under separate keys. A file that fails to
// load leaves its slot empty and the default face is returned instead.
std::shared_ptr<Font> FaceFor(const std::string& path, bool bold, int px) {
    static std::map<std::tuple<std::string, bool, int>, std::weak_ptr<Font>> cache;
    if (path.empty() && !bold) return Font::Default(px);
    const std::string& file = bold ? (path.empty() ? gBoldPath : path) : path;
    auto& slot = cache[{file, bold, px}];
    if (auto f = slot.lock()) return f;
    if (bold && path.empty() && gBoldMissing) return Font::Default(px);
    auto f = Font::Load(file, px);
    if (!f) {
        if (bold && path.empty()) gBoldMissing = true;
        return Font::Default(px);
    }
    slot = f;
    return f;
}

// Returns the index after the UTF-8 character at i, by skipping continuation bytes (10xxxxxx): for
// the two bytes C3 A9 at 0 it returns 2. Needs i < s.size(), since the first byte is stepped over
// unread.
size_t Utf8Next(std::string_view s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// A piece of one style that may be followed by a line break: a word with its trailing spaces.
struct Atom {
    std::string text;
    // Index of the span that gives this piece its colour and weight.
    size_t span;
    bool breakBefore;  // a line may start here
    bool newline;      // forced break (text empty)
};

}  // namespace

// The inputs of the last layout beside its result. Callers ask for at least 1 pixel, so the
// initial pixelSize of -1 never matches and the first lookup lays the text out.
struct Text::Cache {
    std::string text;
    int pixelSize = -1;
    float wrapWidth = 0;
    bool bold = false, rich = true;
    float spacing = 1;
    std::string font;
    Layout layout;
};

// Constructors and destructor are defined below Cache because unique_ptr needs the complete type
// to delete it.
Text::Text() = default;
// cache_ is not copied: a unique_ptr cannot be, and the copy builds its own layout on first use.
Text::Text(const Text& other)
    : Graphic(other),
      alignment(other.alignment),
      horizontalOverflow(other.horizontalOverflow),
      verticalOverflow(other.verticalOverflow),
      supportRichText(other.supportRichText),
      lineSpacing(other.lineSpacing),
      text_(other.text_),
      fontSize_(other.fontSize_),
      fontStyle_(other.fontStyle_),
      fontPath_(other.fontPath_) {}
Text::~Text() = default;

void Text::SetBoldFontPath(std::string path) {
    gBoldPath = std::move(path);
    gBoldMissing = false;
}

// A zero or negative scale becomes 1, because callers divide by the result.
float Text::Scale() const {
    const float s = transform()->lossyScale().y;
    return s > 0 ? s : 1;
}

// Cuts the spans into atoms, then places the atoms on lines word by word. Widths and positions are
// in pixels at size px.
Text::Layout Text::LayoutAt(int px, float wrapWidth) const {
    Layout out;
    out.pixelSize = px;
    const bool baseBold = fontStyle_ == FontStyle::Bold;
    std::vector<RichSpan> spans =
        supportRichText ? ParseRichText(text_, baseBold) : std::vector<RichSpan>{{text_, std::nullopt, baseBold}};
    out.faces[0] = FaceFor(fontPath_, false, px);
    out.faces[1] = FaceFor(fontPath_, true, px);
    // The result then has no lines, so preferred sizes come out as 0 and nothing is drawn.
    if (!out.faces[0] || !out.faces[1]) return out;
    auto face = [&](bool bold) { return out.faces[bold ? 1 : 0]; };
    const auto& regular = out.faces[0];
    out.lineHeight = float(regular->lineHeight()) * lineSpacing;
    auto measure = [&](const std::string& s, bool bold) { return s.empty() ? 0.0f : face(bold)->MeasureLine(s).x; };

    // Words with their trailing spaces; a word split across styles cannot break inside.
    std::vector<Atom> atoms;
    // Starts true so the first atom may open a line, and carries over from span to span: spans
    // "ab" and "cd" make one word, as "cd" gets breakBefore false, while "ab " and "cd" can be
    // parted.
    bool afterSpace = true;
    for (size_t si = 0; si < spans.size(); ++si) {
        const std::string& t = spans[si].text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                atoms.push_back({"", si, true, true});
                afterSpace = true;
                ++i;
                continue;
            }
            size_t j = i;
            while (j < t.size() && t[j] != ' ' && t[j] != '\n') ++j;
            size_t k = j;
            while (k < t.size() && t[k] == ' ') ++k;
            // "one two" gives "one " and "two". Leading spaces form an atom of their own, since
            // the word part is then empty.
            atoms.push_back({t.substr(i, k - i), si, afterSpace, false});
            afterSpace = k > j;
            i = k;
        }
    }

    Line line;
    float x = 0;
    // Joins text to the previous segment when colour and weight match, so such a run is rendered
    // as one texture. x grows by the full width, trailing spaces included.
    auto push = [&](const std::string& s, size_t si) {
        const bool bold = spans[si].bold;
        if (!line.segments.empty() && line.segments.back().color == spans[si].color && line.segments.back().bold == bold) {
            line.segments.back().text += s;
        } else {
            line.segments.push_back({s, spans[si].color, bold, 0, 0, nullptr});
        }
        x += measure(s, bold);
    };
    // Closes the line even when it is empty, so two newlines in a row leave a blank line that
    // still takes up lineHeight.
    auto endLine = [&] {
        // Trailing spaces do not count for alignment; segment positions from their own widths.
        if (!line.segments.empty()) {
            std::string& last = line.segments.back().text;
            while (!last.empty() && last.back() == ' ') last.pop_back();
        }
        float at = 0;
        for (Segment& s : line.segments) {
            s.x = at;
            s.width = measure(s.text, s.bold);
            at += s.width;
        }
        line.width = at;
        out.lines.push_back(std::move(line));
        line = Line{};
        x = 0;
    };
    // Measures text as if it ended the line, so trailing spaces may hang over the edge: at a wrap
    // width of 50, a 48-pixel word followed by a space still fits.
    auto trimmedWidth = [&](const std::string& s, bool bold) {
        size_t n = s.size();
        while (n > 0 && s[n - 1] == ' ') --n;
        return measure(s.substr(0, n), bold);
    };
    for (size_t a = 0; a < atoms.size(); ++a) {
        const Atom& atom = atoms[a];
        if (atom.newline) {
            endLine();
            continue;
        }
        if (wrapWidth >= 0 && atom.breakBefore) {
            // The whole word (every atom up to the next break) must fit, else it starts a new line.
            float w = 0;
            size_t b = a;
            // Adds up the whole word across its styles. Spaces are trimmed from its last atom
            // only, because an earlier one is followed directly by more of the word.
            do {
                const bool lastOfWord = b + 1 >= atoms.size() || atoms[b + 1].breakBefore || atoms[b + 1].newline;
                w += lastOfWord ? trimmedWidth(atoms[b].text, spans[atoms[b].span].bold)
                                : measure(atoms[b].text, spans[atoms[b].span].bold);
                ++b;
            } while (b < atoms.size() && !atoms[b].breakBefore && !atoms[b].newline);
            // With wrapWidth 100 and x at 70, a word of 40 moves down and one of 30 stays. The x >
            // 0 test keeps an overlong word from leaving an empty line above it.
            if (x > 0 && x + w > wrapWidth) endLine();
        }
        const bool bold = spans[atom.span].bold;
        if (wrapWidth >= 0 && x + trimmedWidth(atom.text, bold) > wrapWidth) {
            // Too long for any line: break between characters.
            std::string rest = atom.text;
            // Each pass takes the longest prefix that fits. With wrapWidth 50 and characters 20
            // pixels wide, five characters split into 2, 2 and 1, and the last line stays open for
            // the next atom.
            while (!rest.empty()) {
                size_t cut = 0, next = Utf8Next(rest, 0);
                while (next <= rest.size() && x + trimmedWidth(rest.substr(0, next), bold) <= wrapWidth) {
                    cut = next;
                    if (next == rest.size()) break;
                    next = Utf8Next(rest, next);
                }
                if (cut == 0) {
                    // Not even one character fits in what is left of this line, so a fresh one is
                    // tried. endLine() sets x to 0, so the retry cannot repeat without progress.
                    if (x > 0) {
                        endLine();
                        continue;
                    }
                    cut = Utf8Next(rest, 0);  // at least one character a line
                }
                push(rest.substr(0, cut), atom.span);
                rest.erase(0, cut);
                if (!rest.empty()) endLine();
            }
            continue;
        }
        push(atom.text, atom.span);
    }
    // Closes the last line unconditionally: empty text gives one empty line, and "a" followed by a
    // newline gives two lines.
    endLine();
    return out;
}

// Holds a single layout. A call with another size or wrap width overwrites it, including the
// layout behind a reference returned earlier, so finish with one result before asking for the
// next.
const Text::Layout& Text::Cached(int px, float wrapWidth) const {
    if (!cache_) cache_ = std::make_unique<Cache>();
    Cache& c = *cache_;
    const bool bold = fontStyle_ == FontStyle::Bold;
    if (c.pixelSize != px || c.wrapWidth != wrapWidth || c.text != text_ || c.bold != bold ||
        c.rich != supportRichText || c.font != fontPath_ || c.spacing != lineSpacing) {
        c.layout = LayoutAt(px, wrapWidth);
        c.pixelSize = px;
        c.wrapWidth = wrapWidth;
        c.text = text_;
        c.bold = bold;
        c.rich = supportRichText;
        c.font = fontPath_;
        c.spacing = lineSpacing;
    }
    return c.layout;
}

float Text::preferredWidth() const {
    const float s = Scale();
    const Layout& l = Cached(std::max(1, int(std::lround(float(fontSize_) * s))), -1);
    float w = 0;
    for (const Line& line : l.lines) w = std::max(w, line.width);
    return w / s;
}

// Depends on the rect's current width when wrapping, so set the width before reading this. Three
// lines of 20 pixels at scale 2 give 30 units.
float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    const float s = Scale();
    const float wrap = (horizontalOverflow == HorizontalWrapMode::Wrap && rt) ? rt->rect().width * s : -1;
    const Layout& l = Cached(std::max(1, int(std::lround(float(fontSize_) * s))), wrap);
    return float(l.lines.size()) * l.lineHeight / s;
}

// Asks for the same pixel size and wrap width as DrawGraphic, so a draw with nothing changed in
// between finds the layout ready.
void Text::ForceMeshUpdate() const { (void)preferredHeight(); }

namespace {
// Negative when a line is wider than the box: 120 centred in 100 gives -10, an equal overhang on
// both sides.
float AlignX(TextAnchor a, float lineWidth, float boxWidth) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return (boxWidth - lineWidth) / 2;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return boxWidth - lineWidth;
        default: return 0;
    }
}
float AlignY(TextAnchor a, float blockHeight, float boxHeight) {  // distance from the top
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return (boxHeight - blockHeight) / 2;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return boxHeight - blockHeight;
        default: return 0;
    }
}
}  // namespace

Vector2 Text::EndOfTextPosition() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    const Rect r = rt->rect();
    const float s = Scale();
    const float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? r.width * s : -1;
    const Layout& l = Cached(std::max(1, int(std::lround(float(fontSize_) * s))), wrap);
    if (l.lines.empty()) return {r.x, r.yMax()};
    const float block = float(l.lines.size()) * l.lineHeight;
    const float top = AlignY(alignment, block, r.height * s);
    const Line& last = l.lines.back();
    const float x = AlignX(alignment, last.width, r.width * s) + last.width;
    // Half a line above the bottom of the last line: with two lines of 20 pixels and top at 0, y
    // is 30. It counts downward, so the return value subtracts it from yMax.
    const float y = top + (float(l.lines.size()) - 0.5f) * l.lineHeight;
    return {r.x + x / s, r.yMax() - y / s};
}

void Text::DrawGraphic(UiDrawContext& ctx) const {
    const RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    const Rect r = rt->rect();
    const float s = Scale();
    const int px = std::max(1, int(std::lround(float(fontSize_) * s)));
    const float boxW = r.width * s, boxH = r.height * s;
    const float wrap = horizontalOverflow == HorizontalWrapMode::Wrap ? boxW : -1;
    const Layout& l = Cached(px, wrap);
    size_t count = l.lines.size();
    // Only whole lines are shown: a box of 59 pixels holds two lines of 20, and one lower than a
    // line holds none. The 0.001 keeps rounding from dropping the last line of an exact fit.
    if (verticalOverflow == VerticalWrapMode::Truncate && l.lineHeight > 0)
        count = std::min(count, size_t(std::max(0.0f, std::floor(boxH / l.lineHeight + 0.001f))));
    // Aligns by the lines that are shown, not by those cut off.
    const float top = AlignY(alignment, float(count) * l.lineHeight, boxH);
    const Color base = DrawColor(ctx);
    // The rect's top-left corner on the device; text is drawn upright at that scale.
    const Vector3 corner = transform()->TransformPoint({r.x, r.yMax(), 0});
    // Flips y, which grows upward in the transform and downward on the device: a corner at 1000 on
    // a device 1080 high lands at 80.
    const float ox = corner.x, oy = float(ctx.deviceHeight) - corner.y;
    for (size_t i = 0; i < count; ++i) {
        const Line& line = l.lines[i];
        const float lx = AlignX(alignment, line.width, boxW);
        const float ly = top + float(i) * l.lineHeight;
        for (const Segment& seg : line.segments) {
            if (seg.text.empty()) continue;
            // Rendered at the first draw and kept for later ones; texture is mutable because the
            // layout is const here.
            if (!seg.texture && l.faces[seg.bold ? 1 : 0]) seg.texture = l.faces[seg.bold ? 1 : 0]->RenderLine(seg.text);
            if (!seg.texture) continue;
            Color c = base;
            // A span colour replaces the base colour, so the tint has to be applied again here.
            // Its alpha is multiplied by the base alpha, so it fades with the rest: 0.5 over 0.5
            // gives 0.25.
            if (seg.color) c = Color{seg.color->r * tint().r, seg.color->g * tint().g, seg.color->b * tint().b,
                                     seg.color->a * base.a};
            // Whole-pixel positions and the texture's own size keep glyphs from being blurred by
            // resampling.
            const Rect dest{std::round(ox + lx + seg.x), std::round(oy + ly), float(seg.texture->width()),
                            float(seg.texture->height())};
            ctx.graphics.DrawTexture(*seg.texture, {}, dest, c);
        }
    }
}

}  // namespace engine
