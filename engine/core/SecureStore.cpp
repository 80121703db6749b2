/*
 * Keeps each secret in the Secret Service when that is built in and a session bus is set, and
 * otherwise in a map in memory. Set falls back to the map when the service refuses, Get looks in
 * the map before the service, and Remove clears both. Each public call holds g_mutex from start to
 * end, even while the service blocks, so the helpers rely on that lock and must not take it
 * themselves.
 */
#include "engine/core/SecureStore.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#ifdef AQUARIUM_HAVE_LIBSECRET
#include <libsecret/secret.h>
#endif

namespace engine {
namespace {
std::mutex g_mutex;
std::map<std::string, std::string, std::less<>> g_memory;
bool g_forceMemory = false;
bool g_warned = false;

#ifdef AQUARIUM_HAVE_LIBSECRET
// The attribute names must match the "folder" and "key" arguments of the store, lookup and clear
// calls. The schema name is part of the match too, so changing it would leave stored entries
// unfound.
const SecretSchema* Schema() {
    static const SecretSchema schema = {"org.aquarium.Credentials",
                                        SECRET_SCHEMA_NONE,
                                        {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}
#endif

bool ServiceUsable() {
#ifdef AQUARIUM_HAVE_LIBSECRET
    if (g_forceMemory || Application::isHeadless()) return false;
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Only checks that an address is set and not empty; nothing is contacted, so the service calls
    // can still fail.
    return bus && *bus;
#else
    return false;
#endif
}

// Memory entries are kept per data folder, like the service's entries, so installs stay apart.
std::string MemoryKey(std::string_view key) { return Application::persistentDataPath() + '\n' + std::string(key); }

void WarnOnce() {
    if (g_warned) return;
    g_warned = true;
    Log::Warning("No Secret Service available: the stored login is kept for this run only");
}
}  // namespace

bool SecureStore::IsPersistent() {
    std::lock_guard lock(g_mutex);
    return ServiceUsable();
}

void SecureStore::UseMemoryOnly(bool memoryOnly) {
    std::lock_guard lock(g_mutex);
    g_forceMemory = memoryOnly;
    // Clears the map when switching either way; entries in the service are left alone.
    g_memory.clear();
}

bool SecureStore::Set(std::string_view key, std::string_view secret) {
    std::lock_guard lock(g_mutex);
#ifdef AQUARIUM_HAVE_LIBSECRET
    if (ServiceUsable()) {
        // The C calls need NUL-terminated text, which a string_view does not promise, hence the
        // copies.
        std::string k(key), s(secret), folder = Application::persistentDataPath();
        GError* error = nullptr;
        // The text with "Aquarium " is only the label shown in keyring tools; lookups go by the
        // attribute pairs, which end at the last nullptr.
        gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, ("Aquarium " + k).c_str(), s.c_str(),
                                                 nullptr, &error, "folder", folder.c_str(), "key", k.c_str(), nullptr);
        if (ok) return true;
        Log::Warning(std::string("Secret Service refused the secret: ") + (error ? error->message : "unknown error"));
        if (error) g_error_free(error);
    }
#endif
    // Reached without a service and also after a refusal, so the secret can still be read back
    // during this run.
    WarnOnce();
    g_memory[MemoryKey(key)] = std::string(secret);
    return false;
}

std::optional<std::string> SecureStore::Get(std::string_view key) {
    std::lock_guard lock(g_mutex);
    if (auto it = g_memory.find(MemoryKey(key)); it != g_memory.end()) return it->second;
#ifdef AQUARIUM_HAVE_LIBSECRET
    if (ServiceUsable()) {
        std::string k(key), folder = Application::persistentDataPath();
        GError* error = nullptr;
        gchar* value =
            secret_password_lookup_sync(Schema(), nullptr, &error, "folder", folder.c_str(), "key", k.c_str(), nullptr);
        // A failed lookup is not reported: the caller gets nullopt, just as for a key with no
        // entry.
        if (error) g_error_free(error);
        if (value) {
            std::string out(value);
            // The library allocated the value, so it is copied first and then given back through
            // the matching free function.
            secret_password_free(value);
            return out;
        }
    }
#endif
    return std::nullopt;
}

void SecureStore::Remove(std::string_view key) {
    std::lock_guard lock(g_mutex);
    // A key may have an entry in the map, in the service or in both, so both are cleared.
    g_memory.erase(MemoryKey(key));
#ifdef AQUARIUM_HAVE_LIBSECRET
    if (ServiceUsable()) {
        std::string k(key), folder = Application::persistentDataPath();
        GError* error = nullptr;
        secret_password_clear_sync(Schema(), nullptr, &error, "folder", folder.c_str(), "key", k.c_str(), nullptr);
        if (error) g_error_free(error);
    }
#endif
}

}  // namespace engine
