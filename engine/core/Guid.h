#pragma once
// Random (version 4) unique ids in the usual text form: 36 lower-case characters with hyphens.

#include <string>

namespace engine {

class Guid {
public:
    // Independent of engine::Random, so reseeding the game's random numbers never repeats ids.
    static std::string NewGuid();
    static bool IsValid(const std::string& text);
};

}  // namespace engine
