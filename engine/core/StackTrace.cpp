/*
 * Captures the call stack with backtrace and turns each frame into a line of text, with C++ names
 * demangled where the symbol text holds one.
 */
#include "engine/core/StackTrace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace engine {

std::string CurrentStackTrace(int maxFrames) {
    if (maxFrames <= 0) return {};
    // One slot more than asked for, because frame 0 is this function and the loop skips it: 32
    // wanted means up to 33 captured.
    std::vector<void*> frames(static_cast<size_t>(maxFrames) + 1);
    int n = backtrace(frames.data(), static_cast<int>(frames.size()));
    // One malloc block holds the array and its strings, so a single free is enough. On failure it
    // is null and the result is empty.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames.data(), n), &std::free);
    std::string out;
    for (int i = 1; i < n && symbols; ++i) {
        std::string line = symbols.get()[i];
        // "binary(mangled+0x12) [0x...]": demangle the part between '(' and '+' when there is one.
        size_t open = line.find('('), plus = line.find('+', open == std::string::npos ? 0 : open);
        // In "app(+0x12)" the plus directly follows the bracket: there is no name, and the line
        // stays as it is.
        if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
            std::string mangled = line.substr(open + 1, plus - open - 1);
            int status = 0;
            std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                             &std::free);
            if (status == 0 && name) line = name.get();
        }
        out += "  at " + line + "\n";
    }
    return out;
}

}  // namespace engine
