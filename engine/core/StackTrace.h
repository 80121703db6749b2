#pragma once
// The current call stack as text, for logs that ask for one.

#include <string>

namespace engine {

// One frame per line ("  at <symbol>"); the frames of this helper itself are left out.
std::string CurrentStackTrace(int maxFrames = 32);

}  // namespace engine
