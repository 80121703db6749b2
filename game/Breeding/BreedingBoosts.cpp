/*
 * Turns the boost records waiting in the player's backend data into one breeding boost and clears
 * them. Install puts the check into the tank manager's hook; the check reads the user data,
 * applies the boost, shows the notice and asks for the records to be removed. Whatever the
 * outcome, it ends in the caller's callback, so a chain of loading steps can go on.
 */
#include "game/Breeding/BreedingBoosts.h"

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "game/Backend/GameBackend.h"
#include "game/Core/Save/JsonDoc.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveBackend.h"
#include "game/Tanks/TankManager.h"
#include "game/UI/UIFunctions.h"
#include "game/Utils/Helpers/Utility.h"

namespace {

struct Boost {
    std::string SenderName;
    DateTime TimeStamp;  // the minimum when unreadable
};

// A record as a friend's client left it; only its sender and time are read.
Boost ReadBoost(std::string_view value) {
    Boost boost;
    JsonDoc doc;
    std::string why;
    if (!doc.Parse(value, 4, &why) || doc.Root().type != JsonDoc::Type::Object) {
        engine::Log::Warning("Unreadable breeding boost record: " + why);
        return boost;
    }
    if (const auto* name = doc.Member(doc.Root(), "SenderName"); name && name->type == JsonDoc::Type::String)
        boost.SenderName = std::string(name->text);
    // A failed parse puts the minimum back, so nothing half read is kept as the time.
    if (const auto* time = doc.Member(doc.Root(), "TimeStamp"); time && time->type == JsonDoc::Type::String)
        if (!Utility::TryParseAnyDate(time->text, boost.TimeStamp)) boost.TimeStamp = DateTime::MinValue();
    return boost;
}

}  // namespace

void BreedingBoosts::Install() { TankManager::hooks().checkForBreedingBoosts = CheckForBreedingBoosts; }

void BreedingBoosts::CheckForBreedingBoosts(std::function<void()> onComplete) {
    // The callback is held in a shared pointer because both the success and the failure handler
    // carry a copy of finish.
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    auto finish = [done] {
        if (*done) (*done)();
    };
    SaveBackend* backend = GameBackend::Saves();
    if (!backend || !backend->IsClientLoggedIn()) return finish();
    backend->GetUserData(
        [backend, finish](const SaveBackend::UserData& data) {
            std::optional<Boost> newest;
            std::map<std::string, std::optional<std::string>> remove;
            for (const auto& [key, value] : data) {
                if (!key.starts_with(kPrefix)) continue;
                // Unreadable records are listed for removal too; an entry without a value stands
                // for a deletion.
                remove[key] = std::nullopt;
                Boost boost = ReadBoost(value);
                // An unreadable record has the minimum time, so a readable one with a later time
                // takes its place as the newest.
                if (!newest || boost.TimeStamp > newest->TimeStamp) newest = std::move(boost);
            }
            if (newest) {
                // However many wait, they give one boost of an hour.
                if (Player* player = Player::Instance()) player->ApplyBreedingBoost(TimeSpan::FromHours(1));
                if (UIFunctions* ui = UIFunctions::Instance()) ui->ShowBreedingBoostMessage(newest->SenderName);
                if (TankManager* tanks = TankManager::Existing()) tanks->appliedBreedingBoost = true;
                // The callback does not wait for this update; a failure is just logged.
                backend->UpdateUserData(std::move(remove), [] {}, [](const std::string& message) {
                    engine::Log::Error("Failed to clear breeding boost data: " + message);
                });
            }
            finish();
        },
        [finish](const std::string& message) {
            engine::Log::Error("Failed to get breeding boost data: " + message);
            finish();
        });
}
