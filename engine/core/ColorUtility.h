#pragma once
// Colours from HTML-style text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and a few names.

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class ColorUtility {
public:
    // False (and `out` unchanged) for anything else.
    static bool TryParseHtmlString(std::string_view text, Color& out);
    // "RRGGBB" in upper case, no '#'.
    static std::string ToHtmlStringRGB(Color c);
};

}  // namespace engine
