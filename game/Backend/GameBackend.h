#pragma once
// The backend client the game calls, set once at start-up (aquarium: the embedded backend kept in
// the data folder, or a server with --backend URL; tests: a service on the in-process transport).
// With none set the services act as if the backend could not be reached. The save system and the
// pearls take their narrow forms over the same client.

#include <filesystem>
#include <memory>
#include <string>

namespace backend {
class Client;
}
class PearlBackend;
class SaveBackend;

class GameBackend {
public:
    GameBackend() = delete;
    static constexpr const char* kDatabaseFile = "backend.sqlite";

    // The game's client: the embedded backend with kDatabaseFile in `dataFolder` when `url` is
    // empty, else the server at `url`. Answers come back through the engine's main-thread queue.
    static std::unique_ptr<backend::Client> MakeClient(const std::string& titleId, const std::string& url,
                                                       const std::filesystem::path& dataFolder);

    static backend::Client* Client();
    // Not owned; null clears it.
    static void SetClient(backend::Client* client);
    // Over the current client; null without one.
    static SaveBackend* Saves();
    static PearlBackend* Pearls();
};
