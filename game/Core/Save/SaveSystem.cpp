/*
 * SavePlayerAsync runs saves one at a time: it snapshots the player, writes the file on a worker
 * and then uploads if the cooldown has passed, while requests made meanwhile share one follow-up
 * save. A load asks the backend when logged in, lets ChooseSave pick between the two records and
 * hands the result to the hooks. Both work on one shared State reached through S(), next to the
 * file behind File(). Configure has to run before them, and again after ResetForTests, since that
 * empties the hooks and the backend pointer.
 */
#include "game/Core/Save/SaveSystem.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StackTrace.h"
#include "engine/core/Time.h"
#include "game/Core/Save/LocalSaveFile.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveChoice.h"

namespace fs = std::filesystem;
namespace Log = engine::Log;

namespace {

// What a reset clears besides the file. Assigning a fresh State drops the hooks, the backend and
// any queued request, and its savingId of 0 makes the completions of earlier saves stale.
struct State {
    SaveSystem::Services services;
    SaveSystem::Hooks hooks;
    // Not owned: it has to stay valid until Configure or a reset replaces it.
    SaveBackend* backend = nullptr;
    bool isSaving = false;
    uint64_t savingId = 0;  // the save in flight; 0: none
    // Asked for while a save ran: one more save when it ends, for every such request.
    struct Queued {
        engine::TaskSource<void> done;
    };
    std::shared_ptr<Queued> queued;
    // In seconds on the Realtime() clock. It starts at 0, so SavePlayerAsync makes no upload until
    // that clock has reached CLOUD_SAVE_COOLDOWN.
    float lastCloudSaveTime = 0;
    // Lets a load upload a local record that is newer than the cloud's. The end of a load clears
    // it, so later loads do not upload unless it is set again.
    bool isLoggingIn = false;
    // Makes the cloud record win over the local one whatever their save times. Cleared with
    // isLoggingIn at the end of a load.
    bool isManualLogin = false;
};

// The save system's state and file end with the engines: the reset waits for a write in flight.
void ResetWithTheEngines() {
    // A static initializer runs once per process, so the many calls through S() and File()
    // register a single callback.
    static const bool registered = (engine::Engine::OnEngineEnd("SaveSystem", &SaveSystem::ResetForTests), true);
    (void)registered;
}

State& S() {
    static State state;
    ResetWithTheEngines();
    return state;
}

// Holds the in-flight flag for one save. Its completion owns it, so the flag ends when the
// completion has run or was dropped unrun (the main-thread queue emptied when an engine ends):
// a lost completion must not refuse every later save.
class SaveInFlight {
public:
    SaveInFlight() : id_(++lastId_) {
        S().isSaving = true;
        S().savingId = id_;
    }
    ~SaveInFlight() { End(); }
    SaveInFlight(const SaveInFlight&) = delete;
    SaveInFlight& operator=(const SaveInFlight&) = delete;
    // False once reset: the surroundings the save started with are gone.
    bool Live() const { return S().savingId == id_; }
    // A later save (or a reset) is not ended by an earlier one's completion.
    void End() const {
        if (!Live()) return;
        S().isSaving = false;
        S().savingId = 0;
    }

private:
    static inline uint64_t lastId_ = 0;  // never reset, so ids stay unique across resets
    uint64_t id_;
};

// `to` ends as `from` does.
void CompleteWith(const engine::Task<void>& from, engine::TaskSource<void> to) {
    from.ContinueWith([to](const engine::Task<void>& t) {
        if (t.IsFaulted()) to.SetError(t.Error());
        else to.SetResult();
    });
}

LocalSaveFile& File() {
    static LocalSaveFile file;
    ResetWithTheEngines();
    return file;
}

double Realtime() {
    if (S().services.realtimeSinceStartup) return S().services.realtimeSinceStartup();
    return engine::Time::realtimeSinceStartupAsDouble();
}
void OnWorker(std::function<void()> job) {
    if (S().services.runOnWorker) S().services.runOnWorker(std::move(job));
    else engine::RunOnWorker(std::move(job));
}
void AfterRealtime(double seconds, std::function<void()> job) {
    if (S().services.delayRealtime) S().services.delayRealtime(seconds, std::move(job));
    else engine::Delay(static_cast<float>(seconds)).ContinueWith([job](const engine::Task<void>&) { job(); });
}

// Args is deduced from the hook and from the arguments, and both must agree: updateProgress needs
// 1.0f, as a plain 1.0 would not compile.
template <class... Args>
void Call(const std::function<void(Args...)>& hook, Args... args) {
    if (hook) hook(args...);
}
void Call(const std::function<void()>& hook) {
    if (hook) hook();
}

bool LoggedIn() { return S().backend && S().backend->IsClientLoggedIn(); }
Player* ThePlayer() { return S().hooks.player ? S().hooks.player() : nullptr; }

template <class T>
size_t Count(const std::optional<std::vector<T>>& list) {
    return list ? list->size() : 0;
}
// For the log only. A list that is missing from the record counts as 0, just like an empty one.
std::string Counts(const PlayerData& d, bool tanks = true) {
    std::string s = "coins: " + std::to_string(d.coins) + ", fish count: " + std::to_string(Count(d.fishDataList));
    if (tanks) s += ", tank count: " + std::to_string(Count(d.tankDataList));
    return s;
}
const char* TrueFalse(bool b) { return b ? "True" : "False"; }

void LoadDefaults() { Call(S().hooks.loadDefaults); }

// A chosen record without tanks would open a home screen with nothing on it: a new game instead.
bool Usable(const std::shared_ptr<PlayerData>& chosen) {
    // Passed as the only record, so the time rules stay out and just the tank test counts. A null
    // record passes as usable. On false the defaults are already loaded, so the caller must not
    // load them again.
    if (!ChooseSave(chosen.get(), nullptr, false).unusable) return true;
    Log::Error("ZOK: tankDataList is empty - this should never happen! Save data is corrupted");
    Log::Error("ZOK: finalData details - " + Counts(*chosen, false));
    Log::Error("ZOK: Loading defaults due to corrupted save data");
    LoadDefaults();
    return false;
}

void EndLoad() {
    Call(S().hooks.updateProgress, 1.0f);
    Call(S().hooks.hideLoadingScreen);
}

// Second half of a logged-in load. It reads both records, picks one, decides on the upload while
// the login flags still stand, clears them, hands the record to loadPlayerData and uploads last.
// Each path ends in EndLoad, which hides the loading screen.
void OnUserData(const SaveBackend::UserData& data) {
    State& s = S();
    Log::Info("Cloud data received successfully");
    Call(s.hooks.updateProgress, 0.8f);

    std::shared_ptr<PlayerData> cloud;
    auto it = data.find(SaveSystem::kCloudKey);
    if (it != data.end()) {
        std::string error;
        // A record that cannot be read leaves cloud null, so a local save wins as OnlyLocal. That
        // rule is not LocalNewer, so this load does not upload over the unreadable cloud copy.
        cloud = PlayerData::FromJson(it->second, &error);
        if (cloud) {
            Log::Info("ZOK: Cloud save loaded successfully");
            Log::Info("ZOK: Cloud data - " + Counts(*cloud));
        } else {
            Log::Error("ZOK: Cloud save could not be read, treating it as missing: " + error);
        }
    }
    auto local = SaveSystem::LoadLocalPlayer();
    if (local) Log::Info("ZOK: Local data - " + Counts(*local));

    SaveChoice choice = ChooseSave(local.get(), cloud.get(), s.isManualLogin);
    if (local && cloud) {
        Log::Info("ZOK: Both local and cloud data exist, comparing...");
        if (choice.rule == SaveChoice::ManualLogin) {
            Log::Info("ZOK: Manual login detected - always using cloud save data");
        } else {
            Log::Info("ZOK: Automatic login - comparing timestamps");
            // The result is used for the log only; the record to load comes from choice. Both
            // calls agree here because this branch runs only when isManualLogin is false, the
            // value CompareAndGetLatestSave passes on. With both records present the result is not
            // null.
            auto compared = SaveSystem::CompareAndGetLatestSave(local, cloud);
            Log::Info("ZOK: After comparison - finalData " + Counts(*compared));
            Log::Info("ZOK: Local save time: " + local->lastSaveTime);
            Log::Info("ZOK: Cloud save time: " + cloud->lastSaveTime);
            if (choice.localTime && choice.cloudTime) {
                Log::Info("ZOK: Parsed times - Local: " + choice.localTime->ToRoundTripString() +
                          ", Cloud: " + choice.cloudTime->ToRoundTripString());
                Log::Info(choice.LocalIsNewer() ? "ZOK: Local save is newer" : "ZOK: Cloud save is newer or same age");
            } else {
                Log::Warning("ZOK: Failed to parse save timestamps");
            }
        }
    } else if (local) {
        Log::Info("No cloud save found, using local save");
    } else if (cloud) {
        SaveSystem::CompareAndGetLatestSave(nullptr, cloud);
    } else {
        Log::Info("No local save found, loading defaults");
        LoadDefaults();
    }
    std::shared_ptr<PlayerData> chosen = choice.source == SaveChoice::Local ? local
                                         : choice.source == SaveChoice::Cloud ? cloud
                                                                              : nullptr;
    // True only when both times were compared and the local one is later. A local record kept
    // because a time did not parse, or because it was the only one, is not uploaded from here.
    bool upload = choice.LocalIsNewer();
    // A new game that replaced an unusable record is never uploaded over the cloud copy.
    if (chosen && !Usable(chosen)) {
        chosen.reset();
        upload = false;
    }

    bool doUpload = false;
    if (!upload) Log::Info("ZOK: Cloud save is newer or same age, not uploading local save");
    else if (!s.isLoggingIn) Log::Info("ZOK: Not uploading to PlayFab - not in login process");
    else if (!LoggedIn()) Log::Warning("ZOK: Cannot upload to PlayFab - not logged in");
    else {
        Log::Info("ZOK: Local save is newer, uploading to PlayFab");
        doUpload = true;
    }

    // Cleared after the upload decision has read isLoggingIn, and before loadPlayerData runs, so
    // code called from that hook already sees the login as over.
    s.isLoggingIn = false;
    s.isManualLogin = false;
    Log::Info(std::string("ZOK: About to load final data - finalData is null: ") + TrueFalse(!chosen));
    if (chosen) {
        Log::Info("ZOK: Final data " + Counts(*chosen, false));
        Call(s.hooks.loadPlayerData, chosen);
    }
    if (doUpload) {
        // Has to follow loadPlayerData: the upload copies the live player, not the chosen record,
        // so the record must be in the player first.
        if (Player* player = ThePlayer()) SaveSystem::SaveCloudPlayerAsync(*player);
        Log::Info("ZOK: Uploaded local save to PlayFab");
    }
    EndLoad();
}

// With no answer from the cloud, the local record is taken even for a manual login, and nothing is
// uploaded. An unusable record has its defaults loaded inside Usable, a missing one has them
// loaded here.
void OnUserDataError(const std::string& message) {
    State& s = S();
    Log::Error("Failed to load cloud save: " + message);
    auto local = SaveSystem::LoadLocalPlayer();
    if (local) {
        if (Usable(local)) {
            Log::Info("Using local save as fallback due to cloud load failure");
            Call(s.hooks.loadPlayerData, local);
        }
    } else {
        Log::Info("No local save found, loading defaults");
        LoadDefaults();
    }
    EndLoad();
    s.isLoggingIn = false;
    s.isManualLogin = false;
}

}  // namespace

void SaveSystem::Configure(Services services, Hooks hooks, SaveBackend* backend) {
    S().services = std::move(services);
    S().hooks = std::move(hooks);
    S().backend = backend;
}

void SaveSystem::Initialize() { Initialize(engine::Application::persistentDataPath()); }
void SaveSystem::Initialize(const fs::path& persistentDataPath) { File().SetPath(persistentDataPath / "player.save"); }

bool SaveSystem::IsSaving() { return S().isSaving; }
bool SaveSystem::IsWritingLocally() { return File().HasPendingWrites(); }
bool SaveSystem::IsLoggingIn() { return S().isLoggingIn; }
bool SaveSystem::IsManualLogin() { return S().isManualLogin; }
float SaveSystem::LastCloudSaveTime() { return S().lastCloudSaveTime; }
std::optional<fs::path> SaveSystem::SavePath() { return File().Path(); }
void SaveSystem::SetLoggingIn(bool value) { S().isLoggingIn = value; }
void SaveSystem::SetManualLogin(bool value) { S().isManualLogin = value; }

void SaveSystem::ResetForTests() {
    // The file is reset first, as that is the step that waits for a running write; only then does
    // the shared state go.
    File().Reset();
    S() = State();
}

// Must be called on the main thread, since State has no lock. The steps are chained as
// continuations: local write, upload if due, the indicator's last second, then the queued save if
// there is one.
engine::Task<void> SaveSystem::SavePlayerAsync(const Player& player) {
    State& s = S();
    engine::TaskSource<void> source;
    if (s.isSaving) {
        // The save in flight took its copy of the state already: what changed since goes in one
        // more save when it ends, never dropped.
        // It saves the state that is live then (`hooks.player`), which a state gone meanwhile is not.
        if (!s.queued) s.queued = std::make_shared<State::Queued>();
        // Callers that ask during the same save share this one task. Three requests made while a
        // save runs lead to one further save, and all three complete with it.
        return s.queued->done.task();
    }
    // A queued save whose turn never came (the save before it was cut off) goes with this one.
    if (auto waiting = std::exchange(s.queued, nullptr)) CompleteWith(source.task(), waiting->done);
    bool loggedIn = LoggedIn();
    double elapsed = Realtime() - s.lastCloudSaveTime;
    // With the last upload at 100 and the clock at 145, elapsed is 45 and the save stays local,
    // with 15.0 seconds remaining; from 160 on the upload is due. Decided once here, so the
    // indicator and the later steps agree even if the minute passes during the write.
    bool cloudDue = loggedIn && elapsed >= CLOUD_SAVE_COOLDOWN;
    if (loggedIn && !cloudDue) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "Skipping cloud save due to cooldown. Time remaining: %.1f seconds",
                      CLOUD_SAVE_COOLDOWN - elapsed);
        Log::Info(buf);
    }
    // Shared because the callbacks below are copied. When the last copy goes without having run,
    // the destructor clears isSaving.
    auto inFlight = std::make_shared<const SaveInFlight>();
    if (cloudDue) Call(s.hooks.showSavingIndicator);

    // The one way out for success and failure alike. It holds the guard, so isSaving stays true
    // until done has run.
    auto finish = [source, cloudDue, inFlight] {
        auto done = [source, inFlight] {
            // Read before End(), which sets savingId to 0 and would make Live() false for this
            // save too.
            const bool live = inFlight->Live();
            // The flag has to fall before the follow-up save starts: otherwise SavePlayerAsync
            // would see a save in flight and queue the request again instead of running it.
            inFlight->End();
            source.SetResult();
            if (!live) return;
            // Taken out of the state before the next save starts, so that save does not find it as
            // a leftover and new requests get an entry of their own. After an upload that ended at
            // 100 the follow-up starts at about 101, within the cooldown, and so writes only the
            // file.
            auto next = std::exchange(S().queued, nullptr);
            if (!next) return;
            if (const Player* live = S().hooks.player ? S().hooks.player() : nullptr)
                CompleteWith(SavePlayerAsync(*live), next->done);
            else
                next->done.SetResult();  // no player state left to save
        };
        if (!cloudDue) return done();
        // Keeps the indicator, and with it the confirmation or error, up for a second. The save
        // still counts as running, so a request made in that second is queued.
        AfterRealtime(1.0, [done] {
            // The hooks are looked up again rather than captured: after a reset they are empty and
            // the call does nothing.
            Call(S().hooks.hideSavingIndicator);
            done();
        });
    };
    const Player* p = &player;  // the live state outlives every save
    SaveLocalPlayerAsync(player).ContinueWith([p, cloudDue, finish, inFlight](const engine::Task<void>& local) {
        if (!inFlight->Live()) return;  // reset meanwhile: its task ends as abandoned
        // A failed write ends the save without an upload, and the task still completes normally.
        // The player is shown the error only when the saving indicator was up; otherwise it is
        // just logged.
        if (local.IsFaulted()) {
            Log::Error("Error saving player data: " + local.Error());
            if (cloudDue) Call(S().hooks.showSaveError);
            return finish();
        }
        if (!cloudDue) return finish();
        // The upload takes its own snapshot at this point, after the file was written, so the
        // cloud copy can hold changes that the file does not have yet.
        SaveCloudPlayerAsync(*p).ContinueWith([finish](const engine::Task<bool>& cloud) {
            // Counted from the answer, and for a refused upload too, so a failing backend is asked
            // again only after a full cooldown.
            S().lastCloudSaveTime = static_cast<float>(Realtime());
            // A refused upload is reported as such, not as saved.
            Call(cloud.Result() ? S().hooks.showSavedConfirmation : S().hooks.showSaveError);
            finish();
        });
    });
    return source.task();
}

// The snapshot is made on the calling thread, so the worker never reads the live player while the
// game changes it. Only the record, the ticket and the task source cross over to the job.
engine::Task<void> SaveSystem::SaveLocalPlayerAsync(const Player& player) {
    engine::TaskSource<void> source;
    auto record = std::make_shared<const PlayerData>(player, false);  // snapshot: shares nothing with the state
    // Taken here and not inside the job, so the write is announced before the worker gets to it.
    // EndWrite hands the ticket back whether Write succeeded or threw.
    uint64_t ticket = File().BeginWrite();
    OnWorker([record, source, ticket] {
        std::optional<std::string> error;
        // An exception must not leave the job: the ticket would stay open and the task would never
        // complete. It is carried over as text and becomes the task's error.
        try {
            Log::Info("ZOK: Saving local data - " + Counts(*record));
            File().Write(record->ToBinary());
            Log::Info("ZOK: Local save completed");
        } catch (const LocalSaveFile::WriteError& e) {
            Log::Error(std::string("IO Exception during save: ") + e.what());
            error = e.what();
        } catch (const std::exception& e) {
            Log::Error(std::string("Unexpected error during save: ") + e.what());
            error = e.what();
        }
        File().EndWrite(ticket);
        // Continuations of the task run on the main thread.
        if (error) source.SetError(*error);
        else source.SetResult();
    });
    return source.task();
}

// Reports failure as false, not as a faulted task, so callers can read Result() directly. It
// neither checks nor moves the cooldown; SavePlayerAsync does both around it.
engine::Task<bool> SaveSystem::SaveCloudPlayerAsync(const Player& player) {
    engine::TaskSource<bool> source;
    if (!LoggedIn()) {
        source.SetResult(false);
        return source.task();
    }
    PlayerData record(player, false);
    Log::Info("ZOK: Saving cloud data - " + Counts(record));
    S().backend->UpdateUserData(
        {{kCloudKey, record.ToJson()}},
        [source] {
            Log::Info("Successfully saved to cloud");
            source.SetResult(true);
        },
        [source](const std::string& message) {
            Log::Error("Cloud save failed: " + message);
            source.SetResult(false);
        });
    return source.task();
}

// When logged in this returns null at once and the record arrives later through the loadPlayerData
// hook. When not logged in the record is returned to the caller and that hook is not called. Null
// can therefore mean a pending answer or defaults already loaded.
std::shared_ptr<PlayerData> SaveSystem::LoadPlayer() {
    State& s = S();
    Log::Info("PlayerData: Load player method starting");
    Call(s.hooks.showLoadingScreen);
    Call(s.hooks.updateProgress, 0.4f);
    if (LoggedIn()) {
        s.backend->GetUserData(OnUserData, OnUserDataError);
        return nullptr;
    }
    Log::Info("Not logged in to PlayFab, using local data");
    auto local = LoadLocalPlayer();
    if (!local) {
        Log::Info("No local save found, loading defaults");
        LoadDefaults();
    }
    EndLoad();
    // Offline loads end the login state as well, so a flag left from this attempt cannot affect a
    // later load.
    s.isLoggingIn = false;
    s.isManualLogin = false;
    return local;
}

std::string SaveSystem::KeptAsideMessage(const std::string& keptAs) {
    if (keptAs.empty())
        return "The save on this device could not be read\nor kept aside. It is left as it is,\nand this game will not save over it.";
    return "The save on this device could not be read.\nIt is kept in the game's data folder\nas " + keptAs + ".";
}

namespace {
// A damaged save was kept aside: the player would otherwise see only a fresh start.
void TellAboutKeptAside() {
    auto keptAs = File().TakeKeptAside();
    if (keptAs && S().hooks.showInfo) S().hooks.showInfo(SaveSystem::KeptAsideMessage(*keptAs));
}
}  // namespace

// A load that throws is logged and gives null, which the callers treat like having no save. The
// message about a file kept aside comes after either outcome.
std::shared_ptr<PlayerData> SaveSystem::LoadLocalPlayer() {
    std::shared_ptr<PlayerData> record;
    try {
        record = File().Load();
    } catch (const std::exception& e) {
        Log::Error(std::string("Error loading local save: ") + e.what());
    }
    TellAboutKeptAside();
    return record;
}

// Compares by save time alone, whatever the kind of login. With one record missing the other is
// returned, and with both missing the result is null.
std::shared_ptr<PlayerData> SaveSystem::CompareAndGetLatestSave(std::shared_ptr<PlayerData> localData,
                                                                std::shared_ptr<PlayerData> cloudData) {
    Log::Info("ZOK: === COMPARE AND GET LATEST SAVE ===");
    Log::Info(std::string("ZOK: Local data null: ") + TrueFalse(!localData) + ", Cloud data null: " + TrueFalse(!cloudData));
    if (!localData) {
        Log::Info("ZOK: Local data is null, returning cloud data");
        return cloudData;
    }
    if (!cloudData) {
        Log::Info("ZOK: Cloud data is null, returning local data");
        return localData;
    }
    SaveChoice choice = ChooseSave(localData.get(), cloudData.get(), false);
    if (choice.rule == SaveChoice::TimesUnreadable) {
        Log::Error("ZOK: Error parsing save timestamps, preferring local save");
        return localData;
    }
    // Both times are set here: the two null cases and unreadable times have returned already, and
    // the remaining rules come from a comparison.
    std::string times = "(local: " + choice.localTime->ToRoundTripString() + ", cloud: " + choice.cloudTime->ToRoundTripString() + ")";
    if (choice.source == SaveChoice::Local) {
        Log::Info("ZOK: Loading local save " + times);
        Log::Info("ZOK: Local save tank count: " + std::to_string(Count(localData->tankDataList)));
        return localData;
    }
    Log::Info("ZOK: Loading cloud save " + times);
    Log::Info("ZOK: Cloud save tank count: " + std::to_string(Count(cloudData->tankDataList)));
    return cloudData;
}

void SaveSystem::ClearLocalSaveData() {
    auto path = File().Path();
    Log::Info("ZOK: === CLEAR LOCAL SAVE DATA CALLED ===");
    Log::Info("ZOK: Stack trace: \n" + engine::CurrentStackTrace());
    Log::Info("ZOK: Attempting to clear local save data at path: " + (path ? path->string() : std::string()));
    try {
        // A failed delete is logged and goes no further, so the caller is not told that the file
        // may still be there.
        File().Clear();
    } catch (const std::exception& e) {
        Log::Error(std::string("ZOK: Error deleting local save file: ") + e.what());
        Log::Error("ZOK: Stack trace: \n" + engine::CurrentStackTrace());
    }
}

// Run it before the new game is saved, so the record is moved away while it is still the one in
// the file. The player is told about it at once.
void SaveSystem::KeepLocalSaveAside() {
    File().KeepAside();
    TellAboutKeptAside();
}

// A direct upload that skips the in-flight queue and the cooldown and leaves lastCloudSaveTime as
// it is. onComplete is only ever called with true; failures go to onError, and either callback may
// be empty.
void SaveSystem::SavePlayerToPlayFab(std::function<void(bool)> onComplete, std::function<void(const std::string&)> onError) {
    Player* player = ThePlayer();
    if (!LoggedIn() || !player) {
        if (onError) onError("Not logged into PlayFab");
        return;
    }
    PlayerData record(*player, false);
    S().backend->UpdateUserData(
        {{kCloudKey, record.ToJson()}},
        [onComplete] {
            Log::Info("Successfully saved to PlayFab");
            if (onComplete) onComplete(true);
        },
        [onError](const std::string& message) {
            Log::Error("Failed to save to PlayFab: " + message);
            if (onError) onError(message);
        });
}
