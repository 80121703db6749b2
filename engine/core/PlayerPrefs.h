#pragma once
// The preference store: small typed values by key, kept in "prefs.json" in the data folder.
// Changes live in memory until Save (the engine also saves on quit); the file is replaced
// atomically. Reading a key as another type than it was stored with gives the default.

#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store if it changed; false when the file could not be written.
    static bool Save();
    // Forgets the in-memory store; the next access reads the data folder's file again.
    static void Reload();
};

}  // namespace engine
