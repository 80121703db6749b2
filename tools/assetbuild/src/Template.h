#pragma once
// Fills SVG templates: {{NAME}} takes a variable; {{NAME*k+c}} scales a numeric one; {{F?a|b|c}}
// picks by frame index. Built-in numbers per frame: F (index), N (count), S/C (sine/cosine of the
// frame's phase around one cycle) and S2/C2 (twice as fast).
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace assetbuild {

using Vars = std::map<std::string, std::string>;

struct TemplateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string FillTemplate(std::string_view text, const Vars& vars, int frame = 0, int frames = 1);

}  // namespace assetbuild
