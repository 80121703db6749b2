/*
 * Copies template text to the output and replaces each {{...}} with its expanded value. The scan
 * finds the matching braces and hands the inside to Expand, which either picks a choice by frame
 * or computes a name with an optional factor and offset. A picked choice goes back through
 * FillTemplate, so the two functions recurse; variable values are inserted as they are, without
 * another pass. Malformed expressions throw TemplateError.
 */
#include "Template.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace assetbuild {
namespace {

std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return std::string(s.substr(a, b - a));
}

// Rounds to three decimals, then strips trailing zeros and a bare point: 2.500 gives 2.5 and
// 10.000 gives 10. The point stops the stripping, so zeros of the whole part survive.
std::string FormatNumber(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.0004 rounds to -0.000 and would otherwise print as -0.
    if (s == "-0") s = "0";
    return s;
}

bool BuiltIn(const std::string& name, int frame, int frames, double& out) {
    // Frame 1 of 4 gives a quarter turn, so S is 1 and C is 0. Frame N would equal frame 0, which
    // lets the cycle repeat without a doubled frame.
    double phase = 2.0 * std::numbers::pi * frame / (frames > 0 ? frames : 1);
    if (name == "F") out = frame;
    else if (name == "N") out = frames;
    else if (name == "S") out = std::sin(phase);
    else if (name == "C") out = std::cos(phase);
    else if (name == "S2") out = std::sin(2 * phase);
    else if (name == "C2") out = std::cos(2 * phase);
    else return false;
    return true;
}

double ParseNumber(const std::string& s, const std::string& where) {
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // The whole string must be consumed, so a variable holding 12px works as plain {{W}} but
    // throws in {{W*2}}.
    if (s.empty() || end != s.c_str() + s.size()) throw TemplateError("not a number in {{" + where + "}}: " + s);
    return v;
}

std::string Expand(const std::string& expr, const Vars& vars, int frame, int frames) {
    if (auto q = expr.find('?'); q != std::string::npos) {
        std::string name = Trim(expr.substr(0, q));
        if (name != "F") throw TemplateError("only F can pick: {{" + expr + "}}");
        std::string rest = expr.substr(q + 1);
        std::vector<std::string> choices;
        size_t start = 0;
        for (size_t i = 0; i <= rest.size(); ++i)
            if (i == rest.size() || rest[i] == '|') {
                choices.push_back(rest.substr(start, i - start));
                start = i + 1;
            }
        // The index wraps, so with three choices frame 4 takes the second. Choices are not
        // trimmed; their spaces reach the output.
        return FillTemplate(choices[static_cast<size_t>(frame) % choices.size()], vars, frame, frames);
    }
    size_t op = expr.find_first_of("*+-", 1);
    std::string name = Trim(expr.substr(0, op));
    double value = 0;
    bool numeric = BuiltIn(name, frame, frames, value);
    if (numeric && vars.count(name)) throw TemplateError("variable " + name + " hides a frame number");
    if (!numeric) {
        auto it = vars.find(name);
        if (it == vars.end()) throw TemplateError("unknown variable {{" + name + "}}");
        // Without arithmetic the text is returned untouched, so variables need not be numeric.
        if (op == std::string::npos) return it->second;
        value = ParseNumber(it->second, expr);
    }
    if (op == std::string::npos) return FormatNumber(value);
    // One optional factor, then one optional offset.
    std::string rest = expr.substr(op);
    double factor = 1, offset = 0;
    if (rest[0] == '*') {
        // Starts at 2 so that a sign directly after the star stays with the factor. For *0.5-3 the
        // factor is 0.5 and the rest is -3; with W at 10 the result is 2.
        size_t next = rest.find_first_of("+-", 2);
        factor = ParseNumber(Trim(rest.substr(1, next == std::string::npos ? std::string::npos : next - 1)), expr);
        rest = next == std::string::npos ? "" : rest.substr(next);
    }
    if (!rest.empty()) offset = ParseNumber(Trim(rest), expr);
    return FormatNumber(value * factor + offset);
}

}  // namespace

std::string FillTemplate(std::string_view text, const Vars& vars, int frame, int frames) {
    std::string out;
    out.reserve(text.size() + 256);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t open = text.find("{{", pos);
        if (open == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, open - pos));
        // Nested picks ({{F?{{A}}|b}}) close at the matching braces.
        int depth = 1;
        size_t i = open + 2;
        while (i + 1 < text.size() && depth > 0) {
            if (text[i] == '{' && text[i + 1] == '{') { ++depth; i += 2; }
            else if (text[i] == '}' && text[i + 1] == '}') { --depth; i += 2; }
            else ++i;
        }
        if (depth != 0) throw TemplateError("unclosed {{ in template");
        // Here i is just past the closing braces, so both brace pairs are cut off.
        std::string expr(text.substr(open + 2, i - 2 - (open + 2)));
        out += Expand(expr, vars, frame, frames);
        pos = i;
    }
    return out;
}

}  // namespace assetbuild
