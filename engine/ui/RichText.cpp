/*
 * Turns rich-text markup into runs of text that each have one colour and weight, and offers the
 * reverse step of escaping plain text. ParseRichText scans for '<', lets Classify decide what the
 * tag means, and keeps a stack of styles whose top applies to the text being read. Emit collects
 * the runs and merges neighbours of equal style. Tags that are unknown or malformed stay in the
 * text. StripRichText runs the same parser and keeps only the text, so both agree on what counts
 * as a tag.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <utility>

namespace engine {

namespace {

// Value of one hex digit in either case, or -1 for any other character, which ParseHtmlColor uses
// to reject the whole colour.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

struct Named {
    const char* name;
    uint8_t r, g, b;
};
// Names must be lower case here, because ParseHtmlColor lowers its input before comparing. Note
// that "green" is the half-bright 0, 128, 0 and "lime" the full one.
constexpr Named kNames[] = {
    {"aqua", 0, 255, 255},      {"black", 0, 0, 0},         {"blue", 0, 0, 255},        {"brown", 165, 42, 42},
    {"cyan", 0, 255, 255},      {"darkblue", 0, 0, 160},    {"fuchsia", 255, 0, 255},   {"green", 0, 128, 0},
    {"grey", 128, 128, 128},    {"gray", 128, 128, 128},    {"lightblue", 173, 216, 230}, {"lime", 0, 255, 0},
    {"magenta", 255, 0, 255},   {"maroon", 128, 0, 0},      {"navy", 0, 0, 128},        {"olive", 128, 128, 0},
    {"orange", 255, 165, 0},    {"purple", 128, 0, 128},    {"red", 255, 0, 0},         {"silver", 192, 192, 192},
    {"teal", 0, 128, 128},      {"white", 255, 255, 255},   {"yellow", 255, 255, 0},
};

// Removes one matching pair of quotes. A lone or mismatched quote stays, so a colour value such as
// "red with no closing quote fails to parse and its tag shows as typed.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Accepts digits and dots only, so signs, units and percentages turn a size tag into plain text.
// The number itself is not used, since sizes are not drawn.
bool IsNumber(std::string_view v) {
    if (v.empty()) return false;
    for (char c : v)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return false;
    return true;
}

struct Style {
    std::optional<Color> color;
    bool bold = false;
};

// What one tag does to the style stack; false when it is not a tag we know.
enum class TagKind { None, ColorOpen, ColorClose, BoldOpen, BoldClose, PlainOpen, ItalicClose, SizeClose, NoParse };

// Matches the tag body exactly and with case, so "B" or "b " is not a tag. The color argument is
// written only for "color=" tags, and a value that does not parse makes the whole tag unknown.
TagKind Classify(std::string_view body, std::optional<Color>& color) {
    if (body == "b") return TagKind::BoldOpen;
    if (body == "/b") return TagKind::BoldClose;
    if (body == "i") return TagKind::PlainOpen;
    if (body == "/i") return TagKind::ItalicClose;
    if (body == "/color") return TagKind::ColorClose;
    if (body == "/size") return TagKind::SizeClose;
    if (body == "noparse") return TagKind::NoParse;
    if (body.starts_with("color=")) {
        color = ParseHtmlColor(Unquote(body.substr(6)));
        return color ? TagKind::ColorOpen : TagKind::None;
    }
    if (body.starts_with("size=") && IsNumber(Unquote(body.substr(5)))) return TagKind::PlainOpen;
    return TagKind::None;
}

void Emit(std::vector<RichSpan>& out, std::string_view text, const Style& s) {
    if (text.empty()) return;
    // Merging hides tags that change nothing: "a<b></b>c" comes out as the single run "ac".
    if (!out.empty() && out.back().color == s.color && out.back().bold == s.bold) {
        out.back().text += text;
        return;
    }
    out.push_back({std::string(text), s.color, s.bold});
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view t) {
    if (t.empty()) return std::nullopt;
    if (t[0] == '#') {
        t.remove_prefix(1);
        // This check also keeps the loop below inside the eight slots of v.
        if (t.size() != 3 && t.size() != 6 && t.size() != 8) return std::nullopt;
        int v[8] = {};
        for (size_t i = 0; i < t.size(); ++i)
            if ((v[i] = Hex(t[i])) < 0) return std::nullopt;
        // Multiplying by 17 doubles the digit, as F becomes FF: "#f80" gives 255, 136, 0.
        if (t.size() == 3) return Color::FromBytes(uint8_t(v[0] * 17), uint8_t(v[1] * 17), uint8_t(v[2] * 17));
        auto byte = [&](int i) { return uint8_t(v[i] * 16 + v[i + 1]); };
        return Color::FromBytes(byte(0), byte(2), byte(4), t.size() == 8 ? byte(6) : 255);
    }
    std::string lower;
    for (char c : t) lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (const Named& n : kNames)
        if (lower == n.name) return Color::FromBytes(n.r, n.g, n.b);
    return std::nullopt;
}

std::vector<RichSpan> ParseRichText(std::string_view s, bool bold) {
    std::vector<RichSpan> out;
    // The bottom entry is the base style and is not removed. The stack holds one entry more than
    // open, and stack[k + 1] is the style that open[k] started, so the two must change together.
    std::vector<Style> stack{Style{std::nullopt, bold}};
    // Which kind each open tag was, so a close pops only its own kind.
    std::vector<TagKind> open;
    size_t i = 0, textStart = 0;
    // Emits the pending text in the current style, so it has to run before the stack changes.
    auto flush = [&](size_t end) { Emit(out, s.substr(textStart, end - textStart), stack.back()); };
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = s.find('>', i + 1);
        // With no '>' left no further tag can form, and the final flush emits the rest as text.
        if (close == std::string_view::npos) break;
        const std::string_view body = s.substr(i + 1, close - i - 1);
        std::optional<Color> color;
        const TagKind kind = Classify(body, color);
        auto closeKind = [&](TagKind opener) {
            // Searches from the innermost open tag outwards, so the nearest one of the same kind
            // is closed.
            for (size_t k = open.size(); k-- > 0;)
                if (open[k] == opener) {
                    open.erase(open.begin() + long(k));
                    stack.erase(stack.begin() + long(k) + 1);
                    return true;
                }
            return false;
        };
        bool known = true;
        switch (kind) {
            case TagKind::None: known = false; break;
            case TagKind::ColorOpen:
            case TagKind::BoldOpen:
            case TagKind::PlainOpen: {
                flush(i);
                // Copies the current style, so nested tags add up: a colour inside <b> stays bold.
                Style next = stack.back();
                if (kind == TagKind::ColorOpen) next.color = color;
                if (kind == TagKind::BoldOpen) next.bold = true;
                stack.push_back(next);
                // <i> and <size> close with their own tags; remember which.
                open.push_back(kind == TagKind::PlainOpen ? (body[0] == 'i' ? TagKind::ItalicClose : TagKind::SizeClose)
                                                          : kind);
                break;
            }
            case TagKind::ColorClose:
            case TagKind::BoldClose:
            case TagKind::ItalicClose:
            case TagKind::SizeClose: {
                const TagKind opener = kind == TagKind::ColorClose  ? TagKind::ColorOpen
                                       : kind == TagKind::BoldClose ? TagKind::BoldOpen
                                                                    : kind;
                flush(i);
                if (!closeKind(opener)) {
                    // A close without its open shows as typed.
                    textStart = i;
                    i = close + 1;
                    continue;
                }
                break;
            }
            case TagKind::NoParse: {
                // Takes the first closing tag, so noparse does not nest. Without one, the opening
                // tag shows as typed.
                const size_t end = s.find("</noparse>", close + 1);
                if (end == std::string_view::npos) {
                    known = false;
                    break;
                }
                flush(i);
                Emit(out, s.substr(close + 1, end - close - 1), stack.back());
                // 10 is the length of "</noparse>".
                i = end + 10;
                textStart = i;
                continue;
            }
        }
        if (!known) {
            // Steps over the '<' alone, not the whole body, because a real tag may start before
            // the '>' that was found. In "1 < 2 <b>x</b>" the first body is " 2 <b", and the scan
            // still reaches <b>.
            ++i;
            continue;
        }
        i = close + 1;
        textStart = i;
    }
    // Emits what is left. Tags still open here simply last to the end of the text.
    flush(s.size());
    return out;
}

std::string StripRichText(std::string_view markup) {
    std::string out;
    for (const RichSpan& s : ParseRichText(markup)) out += s.text;
    return out;
}

// Parsing the result gives back the input as text. A '<' grows to 20 characters, so the reserve
// below is only a lower bound.
std::string EscapeRichText(std::string_view plain) {
    // Every '<' goes inside its own noparse pair, so no tag (not even "</noparse>") can form.
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        if (c == '<')
            out += "<noparse><</noparse>";
        else
            out += c;
    }
    return out;
}

}  // namespace engine
