/*
 * Converts between colours and their HTML text. Parsing looks up a name, in either case, unless
 * the text starts with '#'; otherwise it checks every digit, then the length, and writes the
 * result only once both pass. Formatting drops alpha.
 */
#include "engine/core/ColorUtility.h"

#include <cctype>

namespace engine {
namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& out) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named names[] = {{"red", Color::Red()},     {"green", Color::Green()},  {"blue", Color::Blue()},
                                  {"white", Color::White()}, {"black", Color::Black()},  {"yellow", Color::Yellow()},
                                  {"grey", Color::Gray()},   {"gray", Color::Gray()},    {"clear", Color::Clear()}};
    if (text.empty()) return false;
    if (text[0] != '#') {
        std::string lower;
        for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const Named& n : names)
            if (lower == n.name) {
                out = n.color;
                return true;
            }
        return false;
    }
    std::string_view digits = text.substr(1);
    for (char c : digits)
        if (Hex(c) < 0) return false;
    // Alpha stays 255, opaque, when the text gives three channels.
    int v[4] = {255, 255, 255, 255};
    if (digits.size() == 3 || digits.size() == 4) {
        // One digit stands for itself doubled: F is 15 * 17 = 255, and 8 is 136, the same as 88 in
        // hex.
        for (size_t i = 0; i < digits.size(); ++i) v[i] = Hex(digits[i]) * 17;
    } else if (digits.size() == 6 || digits.size() == 8) {
        // Two digits make one byte: "80" gives 8 * 16 + 0 = 128.
        for (size_t i = 0; i < digits.size() / 2; ++i) v[i] = Hex(digits[2 * i]) * 16 + Hex(digits[2 * i + 1]);
    } else {
        return false;
    }
    out = Color::FromBytes(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
                           static_cast<uint8_t>(v[3]));
    return true;
}

std::string ColorUtility::ToHtmlStringRGB(Color c) {
    static const char* hex = "0123456789ABCDEF";
    std::string s;
    for (float f : {c.r, c.g, c.b}) {
        // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128 and prints as "80". Clamping
        // first keeps the byte within two digits.
        int b = static_cast<int>(Mathf::Clamp01(f) * 255.0f + 0.5f);
        s += hex[b >> 4];
        s += hex[b & 15];
    }
    return s;
}

}  // namespace engine
