#pragma once
// Rich-text markup for texts: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (or quoted
// values) ... </color>, <b> ... </b>, and <i>, <size=N> which are accepted and drawn plainly.
// <noparse> ... </noparse> shows its content literally. Tags nest; a tag that is not one of
// these, or is malformed, is shown as typed. EscapeRichText makes text typed by other players
// (names, messages) show literally, so it cannot recolour or restyle what surrounds it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichSpan {
    std::string text;
    std::optional<Color> color;  // none: the text component's colour
    bool bold = false;
    bool operator==(const RichSpan&) const = default;
};

// Splits markup into runs of one style; adjacent runs of the same style are merged.
std::vector<RichSpan> ParseRichText(std::string_view markup, bool bold = false);
// The text without its markup.
std::string StripRichText(std::string_view markup);
// Markup that shows `plain` exactly as typed.
std::string EscapeRichText(std::string_view plain);
// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "lime", "orange", ...).
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace engine
