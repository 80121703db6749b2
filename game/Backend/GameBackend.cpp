/*
 * Holds the client the game talks to and wraps it in two narrow adapters, one for saves and one
 * for pearls. SetClient replaces the client and both adapters together, and the accessors read
 * that same shared state. An adapter call becomes a client request, and its callbacks reduce the
 * answer to plain values and an error to its message text. Settings draws the embedded service's
 * rules from the game's tables and MakeClient builds a client from them; the caller owns that
 * client and has to pass it to SetClient itself.
 */
#include "game/Backend/GameBackend.h"

#include "backend/client/Client.h"
#include "engine/core/EngineStatic.h"
#include "engine/core/MainThread.h"
#include "game/Core/Data/Config.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveBackend.h"
#include "game/MiniGames/ScoreBounds.h"

namespace {

// Keeps a reference, so the client must outlive the adapter. Either callback may be empty and is
// then skipped.
class ClientSaveBackend : public SaveBackend {
public:
    explicit ClientSaveBackend(backend::Client& client) : client_(client) {}
    bool IsClientLoggedIn() const override { return client_.IsClientLoggedIn(); }
    void GetUserData(std::function<void(const UserData&)> onSuccess, Error onError) override {
        client_.GetUserData(
            {},
            [onSuccess](const backend::GetUserDataResult& r) {
                UserData data;
                for (const auto& [key, record] : r.Data) data[key] = record.Value;
                if (onSuccess) onSuccess(data);
            },
            [onError](const backend::PlayFabError& e) {
                if (onError) onError(e.ErrorMessage);
            });
    }
    void UpdateUserData(std::map<std::string, std::optional<std::string>> data, std::function<void()> onSuccess,
                        Error onError) override {
        backend::UpdateUserDataRequest r;
        // An entry whose optional is empty is passed on as such, not dropped or turned into an
        // empty string.
        r.Data = std::move(data);
        client_.UpdateUserData(
            r,
            [onSuccess](const backend::UpdateUserDataResult&) {
                if (onSuccess) onSuccess();
            },
            [onError](const backend::PlayFabError& e) {
                if (onError) onError(e.ErrorMessage);
            });
    }

private:
    backend::Client& client_;
};

// The currency calls, and "GrantPearls" as a server function.
class ClientPearlBackend : public PearlBackend {
public:
    explicit ClientPearlBackend(backend::Client& client) : client_(client) {}
    // Both callbacks must be set, since they are called without the check that the save calls
    // make.
    void SubtractUserVirtualCurrency(const std::string& currency, int amount, const std::string& item,
                                     std::function<void(int)> onSuccess, Error onError) override {
        client_.SubtractUserVirtualCurrency(
            {currency, amount, item},
            [onSuccess](const backend::ModifyUserVirtualCurrencyResult& r) { onSuccess(r.Balance); },
            [onError](const backend::PlayFabError& e) { onError(e.ErrorMessage); });
    }
    // A server function can fail in two ways: the request itself fails, or it succeeds and carries
    // the function's own error in its result. Both end in onError, so onSuccess means that the
    // function reported no error.
    void GrantPearls(const std::string& reason, const std::string& proof, int amount, std::function<void(int)> onSuccess,
                     Error onError) override {
        backend::ExecuteCloudScriptRequest request;
        request.FunctionName = "GrantPearls";
        request.FunctionParameter = {{"reason", reason}, {"proof", proof}, {"amount", amount}};
        client_.ExecuteCloudScript(
            request,
            [onSuccess, onError](const backend::ExecuteCloudScriptResult& r) {
                if (r.Error) return onError(r.Error->Message);
                // {"Balance":15} gives 15; a result that is not an object, or has no Balance,
                // gives 0.
                onSuccess(r.FunctionResult.is_object() ? r.FunctionResult.value("Balance", 0) : 0);
            },
            [onError](const backend::PlayFabError& e) { onError(e.ErrorMessage); });
    }

private:
    backend::Client& client_;
};

// The client is borrowed and the adapters are owned; all three are set or all are null.
struct Current {
    backend::Client* client = nullptr;
    std::unique_ptr<ClientSaveBackend> saves;
    std::unique_ptr<ClientPearlBackend> pearls;
};
Current& C() {
    static engine::EngineStatic<Current> current;
    return *current;
}

}  // namespace

// Fills the embedded part whether or not `url` is empty. Fish types and prices are copied here, so
// the tables must be loaded before this call.
backend::ClientSettings GameBackend::Settings(const std::string& titleId, const std::string& url,
                                             const std::filesystem::path& dataFolder) {
    backend::ClientSettings settings;
    settings.TitleId = titleId;
    settings.BackendUrl = url;
    settings.DataFolder = dataFolder.string();
    settings.DatabaseFile = kDatabaseFile;
    settings.Embedded.pearlDecorationPrices = PearlDecorationPrices();
    // Only fish the game knows can be gifted.
    settings.Embedded.fishTypes.insert(Config::AllFishTypes().begin(), Config::AllFishTypes().end());
    // Recovery mails land beside the player's data, where the player can read them.
    settings.Embedded.outboxFolder = (dataFolder / kOutboxFolder).string();
    for (const ScoreBounds::Bound& b : ScoreBounds::kAll)
        settings.Embedded.statisticBounds[b.statistic] = {b.min, b.max};
    return settings;
}

std::unique_ptr<backend::Client> GameBackend::MakeClient(const std::string& titleId, const std::string& url,
                                                         const std::filesystem::path& dataFolder) {
    return std::make_unique<backend::Client>(Settings(titleId, url, dataFolder),
                                             [](std::function<void()> f) { engine::MainThread::Post(std::move(f)); });
}

// Joins key and skin without a separator: a row "Castle" with the skin "Red" at 100 gives
// "CastleRed" at 100. If two rows join to the same name, emplace keeps the first price.
std::map<std::string, int64_t> GameBackend::PearlDecorationPrices() {
    std::map<std::string, int64_t> prices;
    for (const auto& [key, row] : Config::DecorationAttributesDict()) {
        if (row.Category != "DecsPearls") continue;
        for (const auto& [skin, price] : row.SkinPrices) prices.emplace(key + skin, price);
    }
    return prices;
}

backend::Client* GameBackend::Client() { return C().client; }

// Setting the same client again keeps the adapters, while another one destroys them, so pointers
// from Saves and Pearls must not be kept across a change. Clear the client here before destroying
// it.
void GameBackend::SetClient(backend::Client* client) {
    Current& c = C();
    if (c.client == client) return;
    c.client = client;
    c.saves = client ? std::make_unique<ClientSaveBackend>(*client) : nullptr;
    c.pearls = client ? std::make_unique<ClientPearlBackend>(*client) : nullptr;
}

SaveBackend* GameBackend::Saves() { return C().saves.get(); }
PearlBackend* GameBackend::Pearls() { return C().pearls.get(); }
