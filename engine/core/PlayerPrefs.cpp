/*
 * Keeps typed values in one map behind one mutex and moves them to and from a JSON file. The first
 * access after start or Reload loads the file, later ones work on memory, and changes mark the
 * store dirty until a Save succeeds. The public calls take the mutex themselves or through Get and
 * Set, so code already holding it must not call them.
 */
#include "engine/core/PlayerPrefs.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
using Value = std::variant<int, float, std::string>;

struct Store {
    std::mutex mutex;
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, Value, std::less<>> values;
    bool loaded = false;
    bool dirty = false;
};
Store g;

std::filesystem::path File() { return Application::DataFolder() / "prefs.json"; }

// The caller must hold g.mutex. The loaded flag is set before the read, so a missing or broken
// file counts as loaded and is not tried again until Reload.
void LoadLocked() {
    if (g.loaded) return;
    g.loaded = true;
    g.dirty = false;
    g.values.clear();
    auto text = ReadWholeFile(File());
    if (!text) return;
    try {
        auto j = nlohmann::json::parse(*text);
        for (auto& [key, entry] : j.items()) {
            const std::string& type = entry.at("type").get_ref<const std::string&>();
            const auto& v = entry.at("value");
            if (type == "int")
                g.values[key] = v.get<int>();
            else if (type == "float")
                g.values[key] = v.get<float>();
            else if (type == "string")
                g.values[key] = v.get<std::string>();
        }
    } catch (const std::exception& e) {
        // Keep the unreadable file for inspection instead of overwriting it at the next save.
        std::error_code ec;
        std::filesystem::rename(File(), File().string() + ".corrupt", ec);
        Log::Warning(std::string("Preference store unreadable, starting empty: ") + e.what());
        // Drops the entries read before the bad one, so a failed load leaves nothing half filled.
        g.values.clear();
    }
}

template <class T>
T Get(std::string_view key, T fallback) {
    std::lock_guard lock(g.mutex);
    LoadLocked();
    auto it = g.values.find(key);
    if (it == g.values.end()) return fallback;
    // Types are not converted: an int 3 read as a float gives the fallback.
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

void Set(std::string_view key, Value v) {
    std::lock_guard lock(g.mutex);
    LoadLocked();
    g.values.insert_or_assign(std::string(key), std::move(v));
    g.dirty = true;
}
}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::lock_guard lock(g.mutex);
    LoadLocked();
    return g.values.find(key) != g.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(g.mutex);
    LoadLocked();
    auto it = g.values.find(key);
    if (it == g.values.end()) return;
    g.values.erase(it);
    g.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(g.mutex);
    // Loading matters even though the values are cleared next: otherwise the following access
    // would read the file and bring the old ones back.
    LoadLocked();
    g.values.clear();
    g.dirty = true;
}

bool PlayerPrefs::Save() {
    std::lock_guard lock(g.mutex);
    // Changes load the store first, so an unloaded store has nothing to write.
    if (!g.loaded || !g.dirty) return true;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, v] : g.values) {
        if (auto* i = std::get_if<int>(&v))
            j[key] = {{"type", "int"}, {"value", *i}};
        else if (auto* f = std::get_if<float>(&v))
            j[key] = {{"type", "float"}, {"value", *f}};
        else
            j[key] = {{"type", "string"}, {"value", std::get<std::string>(v)}};
    }
    // Invalid UTF-8 in a string is replaced here, where the default handler would throw.
    std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string error;
    if (!WriteFileAtomically(File(), text + "\n", &error)) {
        Log::Error("Could not save the preference store to " + File().string() + ": " + error);
        // The dirty flag stays set, so the next Save tries again.
        return false;
    }
    g.dirty = false;
    return true;
}

// Changes not yet saved are lost.
void PlayerPrefs::Reload() {
    std::lock_guard lock(g.mutex);
    g.loaded = false;
    g.dirty = false;
    g.values.clear();
}

}  // namespace engine
