#pragma once
// Secrets (the stored login's password) in the desktop's Secret Service, one entry per key and
// data folder. Where no Secret Service is reachable, or in headless runs, secrets live in memory
// for this run only: nothing is ever written in the clear.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SecureStore {
public:
    // False when the secret could only be kept in memory.
    static bool Set(std::string_view key, std::string_view secret);
    static std::optional<std::string> Get(std::string_view key);
    static void Remove(std::string_view key);
    // True when the Secret Service is in use.
    static bool IsPersistent();
    // Forces the in-memory store (tests); also clears it.
    static void UseMemoryOnly(bool memoryOnly);
};

}  // namespace engine
