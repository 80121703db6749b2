#pragma once
// The backend client the game calls, set once at start-up (aquarium: the embedded backend kept in
// the data folder, or a server with --backend URL; tests: a service on the in-process transport).
// With none set the services act as if the backend could not be reached. The save system and the
// pearls take their narrow forms over the same client.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace backend {
class Client;
struct ClientSettings;
}
class PearlBackend;
class SaveBackend;

class GameBackend {
public:
    GameBackend() = delete;
    static constexpr const char* kDatabaseFile = "backend.sqlite";
    // The embedded backend's recovery mails, one file each, in the data folder.
    static constexpr const char* kOutboxFolder = "outbox";

    // The game's client: the embedded backend with kDatabaseFile in `dataFolder` when `url` is
    // empty, else the server at `url`. Answers come back through the engine's main-thread queue.
    static std::unique_ptr<backend::Client> MakeClient(const std::string& titleId, const std::string& url,
                                                       const std::filesystem::path& dataFolder);

    // The settings MakeClient uses: the embedded service's among them.
    static backend::ClientSettings Settings(const std::string& titleId, const std::string& url,
                                            const std::filesystem::path& dataFolder);
    // The decorations sold for pearls (key + skin) at their prices, from the decoration table; the
    // embedded service refunds a sale only of these.
    static std::map<std::string, int64_t> PearlDecorationPrices();

    static backend::Client* Client();
    // Not owned; null clears it.
    static void SetClient(backend::Client* client);
    // Over the current client; null without one.
    static SaveBackend* Saves();
    static PearlBackend* Pearls();
};
