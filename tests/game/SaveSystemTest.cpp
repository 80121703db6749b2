// The save system against a fake backend, a hand-stepped clock and a temporary data folder.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "game/Core/Save/Player.h"
#include "game/Core/Save/SaveSystem.h"
#include "game/SaveTestSupport.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Stands in for the cloud. Requests are queued as closures and run by Answer, so a test can look
// at the save system between a request and its reply. Every request is answered once, either
// through onSuccess or through onError.
class FakeBackend : public SaveBackend {
public:
    bool loggedIn = true;
    // While set, the matching kind of request fails with this text. They are read when the answer
    // runs, not when the request is made, so a test may still change the outcome in between.
    std::optional<std::string> getError, updateError;
    UserData data;
    // Holds every upload asked for, including refused ones, so its size counts attempts and not
    // successes.
    std::vector<std::map<std::string, std::optional<std::string>>> updates;

    bool IsClientLoggedIn() const override { return loggedIn; }
    void GetUserData(std::function<void(const UserData&)> onSuccess, Error onError) override {
        // The callbacks are captured by copy because they run after this call has returned.
        answers_.push_back([this, onSuccess, onError] {
            if (getError) onError(*getError);
            else onSuccess(data);
        });
    }
    void UpdateUserData(std::map<std::string, std::optional<std::string>> d, std::function<void()> onSuccess,
                        Error onError) override {
        updates.push_back(d);
        answers_.push_back([this, d, onSuccess, onError] {
            // A refused upload returns here and leaves the stored data as it was.
            if (updateError) return onError(*updateError);
            // A key that comes without a value is deleted; one with a value is added or replaced.
            for (const auto& [k, v] : d)
                if (v) data[k] = *v;
                else data.erase(k);
            onSuccess();
        });
    }
    // Answers arrive later, never inside the call.
    void Answer() {
        // The front entry is moved out and removed before it runs, so an answer that sends a new
        // request can append to the queue. That request is then answered in this same call.
        while (!answers_.empty()) {
            auto a = std::move(answers_.front());
            answers_.pop_front();
            a();
        }
    }

private:
    std::deque<std::function<void()>> answers_;
};

// Fixture in which time, worker jobs, delays and cloud answers move only when the test says so.
// Saves go through on the test's own thread unless a test replaces the services, so the order of
// events is the same in every run.
class SaveSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::MainThread::MarkCurrent();
        // Tasks left over from an earlier test would otherwise run in this test's first Pump.
        engine::MainThread::DropAll();
        // The process id and the test name keep runs at the same time, and tests within a run, out
        // of each other's folders.
        dir_ = fs::temp_directory_path() / ("save-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        SaveSystem::ResetForTests();
        SaveSystem::Services services;
        services.realtimeSinceStartup = [this] { return now_; };
        // Jobs normally run at once, inside the call that hands them over. With deferWorker_ set
        // they wait for RunWorker, which lets a test act while a save is still being written.
        services.runOnWorker = [this](std::function<void()> job) {
            if (deferWorker_) worker_.push_back(std::move(job));
            else job();
        };
        // Stores the moment at which the job is due. A delay of 1 asked for at 60 is due at 61 and
        // runs in the first Pump from then on.
        services.delayRealtime = [this](double s, std::function<void()> job) { timers_.emplace_back(now_ + s, std::move(job)); };
        SaveSystem::Hooks hooks;
        hooks.player = [this] { return &player_; };
        hooks.loadPlayerData = [this](std::shared_ptr<PlayerData> d) {
            // The coins serve as the record's identity: tests give the cloud and the local record
            // different amounts and read here which one was loaded, and how often.
            loaded_.push_back(d->coins);
            player_.Coins = d->coins;
        };
        hooks.loadDefaults = [this] { ++newGames_; };
        // Makes a hook that adds its name to the list of events. Only the pointer is captured,
        // which holds because the names are string literals.
        auto event = [this](const char* name) { return [this, name] { events_.push_back(name); }; };
        hooks.showLoadingScreen = event("loading shown");
        hooks.hideLoadingScreen = event("loading hidden");
        // Progress is noted in tenths, so a finished load at 1.0 appears as "progress 10".
        hooks.updateProgress = [this](float p) { events_.push_back("progress " + std::to_string(int(p * 10))); };
        hooks.showSavingIndicator = event("indicator shown");
        hooks.showSavedConfirmation = event("saved");
        hooks.showSaveError = event("save error");
        hooks.hideSavingIndicator = event("indicator hidden");
        SaveSystem::Configure(std::move(services), std::move(hooks), &backend_);
        SaveSystem::Initialize(dir_);
        // Without a tank the saved record would count as unusable, and loading it would start a
        // new game.
        player_.OwnedTanks.emplace(0, Config::TankData("Seabed", "My First Tank"));
        player_.Coins = 5;
    }
    void TearDown() override {
        // The services and hooks hold pointers into this fixture, so they are dropped before it is
        // destroyed.
        SaveSystem::ResetForTests();
        fs::remove_all(dir_);
        engine::Log::SetQuiet(false);
    }

    // Runs what was posted to the main thread and the timers that are due, until nothing is left.
    void Pump() {
        for (bool again = true; again;) {
            again = false;
            if (engine::MainThread::Pending()) {
                engine::MainThread::Drain();
                again = true;
            }
            // Runs after the main-thread tasks, so a request sent by one of them is answered in
            // the same pass.
            backend_.Answer();
            for (size_t i = 0; i < timers_.size(); ++i)
                if (timers_[i].first <= now_) {
                    // The job is moved out before its entry is erased, because erasing destroys
                    // the entry. It may also add timers of its own, which would upset the indices,
                    // so the scan stops after one job and starts over.
                    auto job = std::move(timers_[i].second);
                    timers_.erase(timers_.begin() + long(i));
                    job();
                    again = true;
                    break;
                }
        }
    }
    void Advance(double seconds) {
        // The clock jumps straight to the new time, and a timer due at exactly that time counts as
        // due.
        now_ += seconds;
        Pump();
    }
    // Also runs jobs that are added along the way. What the jobs post to the main thread still
    // needs a Pump afterwards.
    void RunWorker() {
        while (!worker_.empty()) {
            auto job = std::move(worker_.front());
            worker_.pop_front();
            job();
        }
    }

    static PlayerData Record(int coins, const char* time, bool withTanks = true) {
        Player p;
        if (withTanks) p.OwnedTanks.emplace(0, Config::TankData("Seabed", "T"));
        p.Coins = coins;
        PlayerData d(p, false);
        d.lastSaveTime = time;
        return d;
    }
    fs::path SaveFile() const { return dir_ / "player.save"; }
    // Writes the file directly and not through SaveSystem, as if an earlier run had left it. The
    // file holds the binary form, while the cloud copy is JSON text.
    void WriteLocal(const PlayerData& d) { engine::WriteFileAtomically(SaveFile(), d.ToBinary()); }
    bool Saw(const std::string& event) const { return std::find(events_.begin(), events_.end(), event) != events_.end(); }

    fs::path dir_;
    double now_ = 0;
    bool deferWorker_ = false;
    std::deque<std::function<void()>> worker_;
    // Due time and job, in the order in which they were asked for.
    std::vector<std::pair<double, std::function<void()>>> timers_;
    FakeBackend backend_;
    Player player_;
    std::vector<int> loaded_;
    int newGames_ = 0;
    std::vector<std::string> events_;
};

// Coins that mark a record as the cloud's or the local one.
constexpr int kCloud = 111, kLocal = 222;

}  // namespace

// Runs every combination through a complete logged-in load and checks the record loaded, the
// upload, the flags and the closing events.
TEST_F(SaveSystemTest, LoadChoosesBetweenCloudAndLocalByTheTable) {
    enum Loaded { Cloud, Local, NewGame };
    struct Case {
        const char* what;
        const char* cloudTime;  // null: no cloud record
        const char* localTime;  // null: no local file
        bool manual = false;
        bool backendError = false;
        bool cloudTanks = true;
        bool localTanks = true;
        Loaded loaded;
        bool upload;
    };
    const char* early = "2025-01-02T03:04:05.0000000Z";
    const char* late = "2025-01-02T05:04:05.0000000+01:00";  // 04:04:05 universal
    // The cloud's time comes before the local time, so "early, late" means that the local file is
    // newer. An upload is expected in one case only: a usable local record that beat an older
    // cloud record. A local record without a readable rival is loaded but not uploaded.
    const Case cases[] = {
        {"cloud only", early, nullptr, false, false, true, true, Cloud, false},
        {"local only", nullptr, early, false, false, true, true, Local, false},
        {"local newer", early, late, false, false, true, true, Local, true},
        {"cloud newer", late, early, false, false, true, true, Cloud, false},
        {"a tie goes to the cloud", early, early, false, false, true, true, Cloud, false},
        {"manual login takes the cloud", early, late, true, false, true, true, Cloud, false},
        {"unreadable time prefers local", "yesterday", early, false, false, true, true, Local, false},
        {"neither", nullptr, nullptr, false, false, true, true, NewGame, false},
        {"chosen cloud without tanks", late, early, false, false, false, true, NewGame, false},
        {"newer local without tanks is not uploaded", early, late, false, false, true, false, NewGame, false},
        {"local only without tanks", nullptr, early, false, false, true, false, NewGame, false},
        {"backend error uses local", early, early, false, true, true, true, Local, false},
        {"backend error without local", early, nullptr, false, true, true, true, NewGame, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one fixture, so files, cloud data, errors and records of earlier rows are
        // cleared first.
        fs::remove_all(dir_);
        loaded_.clear();
        newGames_ = 0;
        events_.clear();
        backend_.updates.clear();
        backend_.data.clear();
        backend_.getError.reset();
        // Without a time the key is not set at all, which is different from a record that cannot
        // be read.
        if (c.cloudTime) backend_.data[SaveSystem::kCloudKey] = Record(kCloud, c.cloudTime, c.cloudTanks).ToJson();
        if (c.localTime) WriteLocal(Record(kLocal, c.localTime, c.localTanks));
        if (c.backendError) backend_.getError = "The service is unavailable";
        // Both flags are set as a login would leave them; the checks below expect the load to
        // clear them, whatever its outcome.
        SaveSystem::SetLoggingIn(true);
        SaveSystem::SetManualLogin(c.manual);

        EXPECT_FALSE(SaveSystem::LoadPlayer());  // logged in: the answer comes later
        Pump();

        switch (c.loaded) {
        // Comparing the whole list also shows that exactly one record was loaded.
        case Cloud: EXPECT_EQ(loaded_, std::vector<int>{kCloud}); break;
        case Local: EXPECT_EQ(loaded_, std::vector<int>{kLocal}); break;
        case NewGame:
            EXPECT_TRUE(loaded_.empty());
            EXPECT_EQ(newGames_, 1);
            break;
        }
        if (c.loaded != NewGame) {
            EXPECT_EQ(newGames_, 0);
        }
        EXPECT_EQ(backend_.updates.size(), c.upload ? 1u : 0u);
        EXPECT_FALSE(SaveSystem::IsLoggingIn());
        EXPECT_FALSE(SaveSystem::IsManualLogin());
        // Guards the index below: with fewer than two events the unsigned subtraction would wrap
        // round to a huge position.
        ASSERT_GE(events_.size(), 2u);
        // Whatever the outcome, a backend error included, the load has to end by filling the bar
        // and then hiding the loading screen, or the player would be left in front of it.
        EXPECT_EQ(events_[events_.size() - 2], "progress 10");
        EXPECT_EQ(events_.back(), "loading hidden");
    }
}

TEST_F(SaveSystemTest, CloudTextThatIsNoRecordCountsAsMissing) {
    // JSON that breaks off after a key. It must neither stop the load nor win over the local file.
    backend_.data[SaveSystem::kCloudKey] = "{\"coins\":";
    WriteLocal(Record(kLocal, "2025-01-02T03:04:05.0000000Z"));
    LogCapture log;
    SaveSystem::LoadPlayer();
    Pump();
    EXPECT_EQ(loaded_, std::vector<int>{kLocal});
    EXPECT_TRUE(log.Contains("No cloud save found, using local save"));
}

// Logged out, LoadPlayer answers directly: it returns the local record and leaves applying it to
// the caller, so the load hook is not called. Without a file it returns null and starts a new game
// itself.
TEST_F(SaveSystemTest, NotLoggedInReadsTheLocalFileWithoutLoadingIt) {
    backend_.loggedIn = false;
    WriteLocal(Record(kLocal, "2025-01-02T03:04:05.0000000Z"));
    auto local = SaveSystem::LoadPlayer();
    ASSERT_TRUE(local);
    EXPECT_EQ(local->coins, kLocal);
    EXPECT_TRUE(loaded_.empty());
    fs::remove(SaveFile());
    EXPECT_FALSE(SaveSystem::LoadPlayer());
    EXPECT_EQ(newGames_, 1);
}

TEST_F(SaveSystemTest, CloudCopyWaitsAMinuteAndTheIndicatorHoldsOneSecond) {
    LogCapture log;
    // The cooldown is 60 seconds counted from 0, so at 30 there are 30 left. The local file is
    // written all the same, without showing the indicator.
    now_ = 30;
    SaveSystem::SavePlayerAsync(player_);
    Pump();
    EXPECT_TRUE(log.Contains("Skipping cloud save due to cooldown. Time remaining: 30.0 seconds"));
    EXPECT_TRUE(backend_.updates.empty());
    EXPECT_FALSE(Saw("indicator shown"));
    ASSERT_TRUE(fs::exists(SaveFile()));

    now_ = 60;  // exactly a minute counts
    auto task = SaveSystem::SavePlayerAsync(player_);
    Pump();
    EXPECT_EQ(backend_.updates.size(), 1u);
    EXPECT_TRUE(Saw("indicator shown") && Saw("saved"));
    EXPECT_FLOAT_EQ(SaveSystem::LastCloudSaveTime(), 60);
    // The upload has been answered, but the save stays open until the indicator's second is over.
    EXPECT_FALSE(task.IsDone());
    // Cleared so that the next checks see only what the held save logs.
    log.Clear();
    auto held = SaveSystem::SavePlayerAsync(player_);  // within the one-second hold: after it
    EXPECT_FALSE(held.IsDone());
    EXPECT_FALSE(log.Contains("ZOK: Saving local data"));
    // At 61 the hold ends, the first save completes and the held one runs in the same Pump. Just
    // one second has passed since the upload at 60, so this save stays local and the number of
    // uploads remains 1.
    Advance(1.0);
    EXPECT_TRUE(task.IsDone());
    EXPECT_TRUE(Saw("indicator hidden"));
    EXPECT_TRUE(held.IsDone());
    EXPECT_TRUE(log.Contains("ZOK: Saving local data"));
    EXPECT_EQ(backend_.updates.size(), 1u);  // the next cloud copy waits its minute
    EXPECT_FALSE(SaveSystem::IsSaving());
    // Reads the uploaded text back to show that it is a complete record with the player's 5 coins.
    auto stored = PlayerData::FromJson(backend_.data[SaveSystem::kCloudKey]);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->coins, 5);
}

// What changed after the save in flight took its copy is written by one more save when it ends;
// every request made meanwhile completes with that save, and none is dropped or warned about.
TEST_F(SaveSystemTest, SavesAskedForWhileOneRunsShareOneMoreSaveAfterIt) {
    // Keeps the first write waiting, so the two later requests arrive while a save is in flight.
    deferWorker_ = true;
    LogCapture log;
    auto first = SaveSystem::SavePlayerAsync(player_);
    player_.Coins = 6;
    auto second = SaveSystem::SavePlayerAsync(player_);
    player_.Coins = 7;
    auto third = SaveSystem::SavePlayerAsync(player_);
    EXPECT_FALSE(second.IsDone());
    EXPECT_EQ(worker_.size(), 1u);
    RunWorker();
    Pump();
    // Ending the first save completes only the first request. Its copy was taken with 5 coins, so
    // the later requests cannot be answered by it.
    EXPECT_TRUE(first.IsDone());
    EXPECT_FALSE(third.IsDone());
    ASSERT_EQ(worker_.size(), 1u);  // one more save, for both
    RunWorker();
    Pump();
    EXPECT_TRUE(second.IsDone() && !second.IsFaulted());
    EXPECT_TRUE(third.IsDone() && !third.IsFaulted());
    // The shared save takes its copy when it starts, not when it was asked for, so the file has 7
    // coins and the 6 of the second request is never written on its own.
    EXPECT_EQ(SaveSystem::LoadLocalPlayer()->coins, 7);
    EXPECT_TRUE(worker_.empty());
    EXPECT_FALSE(SaveSystem::IsSaving());
    // Three requests lead to two writes.
    EXPECT_EQ(log.Count("ZOK: Local save completed"), 2u);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, ""));
}

// An engine that ends mid-save drops the save's completion unrun; the next save must still go.
TEST_F(SaveSystemTest, ADroppedCompletionDoesNotRefuseLaterSaves) {
    // Logged out there is no upload, so the written file's completion on the main thread is the
    // one thing left to run.
    backend_.loggedIn = false;
    SaveSystem::SavePlayerAsync(player_);
    EXPECT_TRUE(SaveSystem::IsSaving());
    engine::MainThread::DropAll();  // the written file's completion
    // The state is released by discarding the completion itself; nobody has to call anything to
    // reset it.
    EXPECT_FALSE(SaveSystem::IsSaving());

    backend_.loggedIn = true;
    // Past the first minute, so this save also uploads and then waits through the indicator's
    // second.
    now_ = 100;
    auto cloud = SaveSystem::SavePlayerAsync(player_);
    Pump();
    EXPECT_EQ(backend_.updates.size(), 1u);
    ASSERT_TRUE(SaveSystem::IsSaving());  // the indicator's closing second
    timers_.clear();                       // that delay dropped
    EXPECT_FALSE(SaveSystem::IsSaving());
    EXPECT_TRUE(cloud.IsFaulted()) << "an abandoned save is not reported as finished";

    LogCapture log;
    // With the old file gone, a record found below can only come from this last save.
    fs::remove(SaveFile());
    player_.Coins = 77;
    SaveSystem::SavePlayerAsync(player_);
    Pump();
    EXPECT_EQ(log.Count("Save operation already in progress"), 0u);
    auto stored = SaveSystem::LoadLocalPlayer();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->coins, 77);
}

// The indicator must report an error instead of a success, and the attempt still starts the
// cooldown: the time of the last cloud save becomes 100 although nothing was stored.
TEST_F(SaveSystemTest, ARefusedCloudSaveIsNotShownAsSaved) {
    backend_.updateError = "Request was refused";
    now_ = 100;
    LogCapture log;
    SaveSystem::SavePlayerAsync(player_);
    Pump();
    // Lets the indicator's closing second pass, so a late "saved" event would be seen as well.
    Advance(1.0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cloud save failed: Request was refused"));
    EXPECT_TRUE(Saw("save error"));
    EXPECT_FALSE(Saw("saved"));
    EXPECT_FLOAT_EQ(SaveSystem::LastCloudSaveTime(), 100);  // the next try waits its minute
}

TEST_F(SaveSystemTest, AFailedLocalWriteSkipsTheUploadAndReportsIt) {
    // A path that runs through an ordinary file cannot be written by anyone, root included, which
    // missing permissions would not guarantee.
    std::ofstream(dir_.string() + "-file") << "x";  // a file where the folder should be
    SaveSystem::Initialize(dir_.string() + "-file");
    now_ = 100;
    LogCapture log;
    auto task = SaveSystem::SavePlayerAsync(player_);
    Pump();
    Advance(1.0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "IO Exception during save: "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error saving player data: "));
    // The local write comes first and its failure ends the save, so the cloud does not receive a
    // state the local file lacks.
    EXPECT_TRUE(backend_.updates.empty());
    EXPECT_TRUE(Saw("save error"));
    // The failure is reported through the log and the indicator, and the task still completes, so
    // nobody waits for it for ever.
    EXPECT_TRUE(task.IsDone());
    // It lies beside the test folder, where TearDown would not remove it.
    fs::remove(dir_.string() + "-file");

    SaveSystem::ResetForTests();  // no path yet: an unexpected error, the file counts as missing
    log.Clear();
    auto write = SaveSystem::SaveLocalPlayerAsync(player_);  // on the engine's worker pool
    // The reset also removed the fixture's services, so the job runs on a real thread and the wait
    // is in real time.
    ASSERT_TRUE(write.WaitFor(std::chrono::seconds(10)));
    EXPECT_TRUE(write.IsFaulted());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unexpected error during save: "));
    EXPECT_FALSE(SaveSystem::LoadLocalPlayer());
}

TEST_F(SaveSystemTest, AnUnreadableLocalFileIsKeptAside) {
    // Opening a stream for writing does not create missing folders.
    fs::create_directories(dir_);
    std::ofstream(SaveFile(), std::ios::binary) << "not a save at all";
    LogCapture log;
    EXPECT_FALSE(SaveSystem::LoadLocalPlayer());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Error loading local save: "));
    // The file is moved and not copied: the save's own name becomes free, and the bytes remain
    // unchanged under the numbered one.
    EXPECT_FALSE(fs::exists(SaveFile()));
    std::ifstream bad(SaveFile().string() + ".bad-1");
    std::string kept((std::istreambuf_iterator<char>(bad)), {});
    EXPECT_EQ(kept, "not a save at all");
}

// Runs `body` in a child process as an ordinary user (the tests may run as root, whom file
// permissions do not stop) and returns its exit status; the child's own checks end in that status.
int AsOrdinaryUser(const std::function<int()>& body) {
    // Only the calling thread exists in the child after a fork. The bodies can still save because
    // the fixture's worker runs jobs inside the call.
    pid_t child = ::fork();
    if (child == 0) {
        // The group is changed first, since giving up the user id also gives up the right to
        // change groups. Status 90 is not used by any body, so a failure here can be told apart.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    // Covers a failed fork, a failed wait and a child ended by a signal. None of these can be
    // taken for the 0 that the tests expect.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Loads on another thread, so that a load that blocks fails the test instead of hanging it: after
// the time limit a writer opens the save, which lets a read blocked on a pipe end.
std::shared_ptr<PlayerData> LoadBounded(const fs::path& file) {
    auto load = std::async(std::launch::async, [] { return SaveSystem::LoadLocalPlayer(); });
    if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "loading the local save blocked";
        // With O_NONBLOCK, opening a pipe for writing fails at once if nobody is reading, so this
        // rescue cannot block in turn.
        int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    // Also waits for the load to end. Leaving early would not avoid that, as the destructor of a
    // future from std::async waits too.
    return load.get();
}

// Whatever stands in the save's place must be moved out of the way and kept, and after that a new
// game must be able to save under the same name.
TEST_F(SaveSystemTest, ASaveThatCannotBeOpenedIsKeptAsideBeforeANewGameIsSaved) {
    struct Row {
        const char* name;
        std::function<void()> make;
        // The type expected under the name given to it when it is set aside, which shows that the
        // object itself was moved and not replaced by a file.
        fs::file_type kept;
    };
    const Row rows[] = {
        {"a folder", [&] { fs::create_directories(SaveFile() / "inside"); }, fs::file_type::directory},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(SaveFile().c_str(), 0600), 0); }, fs::file_type::fifo},
        {"a link loop", [&] { fs::create_symlink(SaveFile(), SaveFile()); }, fs::file_type::symlink},
        {"a dangling link", [&] { fs::create_symlink(dir_ / "gone", SaveFile()); }, fs::file_type::symlink},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        row.make();
        LogCapture log;
        EXPECT_FALSE(LoadBounded(SaveFile()));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Error loading local save: "));
        // symlink_status looks at the link and not at its target; following the loop or the
        // dangling link would fail or find nothing.
        EXPECT_EQ(fs::symlink_status(dir_ / "player.save.bad-1").type(), row.kept);
        auto save = SaveSystem::SaveLocalPlayerAsync(player_);
        ASSERT_TRUE(save.WaitFor(std::chrono::seconds(10)));
        EXPECT_FALSE(save.IsFaulted()) << (save.IsFaulted() ? save.Error() : "");
        // Asked once more after the save, because writing the new file must not disturb what was
        // kept.
        EXPECT_EQ(fs::symlink_status(dir_ / "player.save.bad-1").type(), row.kept);
        auto again = SaveSystem::LoadLocalPlayer();
        ASSERT_TRUE(again);
        EXPECT_EQ(again->coins, 5);
    }
}

// Works in two halves: first neither the file can be read nor the folder changed, then only the
// file is unreadable. The first must refuse to save, the second must move the file aside and save.
TEST_F(SaveSystemTest, ASaveWithoutReadPermissionIsKeptOrNotSavedOver) {
    WriteLocal(Record(777, "2025-01-02T03:04:05.0000000Z"));
    fs::permissions(SaveFile(), fs::perms::none);
    const auto original = engine::ReadWholeFile(SaveFile());
    // The folder cannot be written either: the file cannot be kept aside, so the game says it
    // cannot read it and refuses to save over it.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    // Expectations that fail in the child would not reach this process, so each step that can fail
    // returns its own number and 0 means that all went well.
    EXPECT_EQ(AsOrdinaryUser([&] {
                  LogCapture log;
                  if (SaveSystem::LoadLocalPlayer()) return 1;
                  if (!log.Contains(LogLevel::Error, "ZOK: Not saving: the local save " + SaveFile().string() +
                                                         " cannot be read and cannot be kept aside"))
                      return 2;
                  auto save = SaveSystem::SaveLocalPlayerAsync(player_);
                  if (!save.WaitFor(std::chrono::seconds(10))) return 4;
                  // The save must fail with a reason the caller can see, not be dropped silently.
                  if (!save.IsFaulted() || save.Error().find("is not saved over") == std::string::npos) return 3;
                  return 0;
              }),
              0);
    EXPECT_EQ(engine::ReadWholeFile(SaveFile()), original);
    // A folder that can be written: the file is kept aside and the new game saved.
    fs::permissions(dir_, fs::perms::all);
    // A second child starts from this process's memory, in which no load has failed yet; the
    // refusal belonged to the first child alone.
    EXPECT_EQ(AsOrdinaryUser([&] {
                  if (SaveSystem::LoadLocalPlayer()) return 1;
                  auto save = SaveSystem::SaveLocalPlayerAsync(player_);
                  if (!save.WaitFor(std::chrono::seconds(10))) return 3;
                  if (save.IsFaulted()) return 2;
                  return 0;
              }),
              0);
    EXPECT_EQ(engine::ReadWholeFile(dir_ / "player.save.bad-1"), original);
    // The file was written by the child, so this process now reads it from disk, with the 5 coins
    // of the fixture's player.
    ASSERT_TRUE(SaveSystem::LoadLocalPlayer());
    EXPECT_EQ(SaveSystem::LoadLocalPlayer()->coins, 5);
}

// Names count upwards, so a later damaged save does not overwrite one kept earlier.
TEST_F(SaveSystemTest, EveryDamagedSaveKeptAsideIsKept) {
    fs::create_directories(dir_);
    for (const char* damage : {"first damage", "second damage", "third damage"}) {
        // Each failed load has moved the file away, so this creates it anew.
        std::ofstream(SaveFile(), std::ios::binary) << damage;
        EXPECT_FALSE(SaveSystem::LoadLocalPlayer());
    }
    EXPECT_EQ(engine::ReadWholeFile(dir_ / "player.save.bad-1"), "first damage");
    EXPECT_EQ(engine::ReadWholeFile(dir_ / "player.save.bad-2"), "second damage");
    EXPECT_EQ(engine::ReadWholeFile(dir_ / "player.save.bad-3"), "third damage");
    EXPECT_FALSE(fs::exists(SaveFile()));
}

// KeepLocalSaveAside is meant for the record that was last read. It therefore has to notice
// whether the file on disk is still that one.
TEST_F(SaveSystemTest, OnlyTheFileThatFailedIsKeptAside) {
    // The record read failed in the player state: that very file is kept.
    WriteLocal(Record(1, "2025-01-02T03:04:05.0000000Z"));
    ASSERT_TRUE(SaveSystem::LoadLocalPlayer());
    SaveSystem::KeepLocalSaveAside();
    ASSERT_TRUE(fs::exists(dir_ / "player.save.bad-1"));
    EXPECT_FALSE(fs::exists(SaveFile()));
    // A save made after the record was read is newer than what failed: it stays where it is.
    WriteLocal(Record(2, "2025-01-02T03:04:05.0000000Z"));
    ASSERT_TRUE(SaveSystem::LoadLocalPlayer());
    player_.Coins = 3;
    // Replaces the file that was read with a newer one; the wait makes sure it is on disk before
    // the next step.
    ASSERT_TRUE(SaveSystem::SaveLocalPlayerAsync(player_).WaitFor(std::chrono::seconds(10)));
    LogCapture log;
    SaveSystem::KeepLocalSaveAside();
    EXPECT_TRUE(log.Contains("ZOK: The local save was written after the record that failed; nothing to keep aside"));
    // The first part used number 1, so a wrongly moved file would appear as number 2.
    EXPECT_FALSE(fs::exists(dir_ / "player.save.bad-2"));
    ASSERT_TRUE(SaveSystem::LoadLocalPlayer());
    EXPECT_EQ(SaveSystem::LoadLocalPlayer()->coins, 3);
}

// A load that did not wait would return the old record with 1 coin, or find the file in the middle
// of being replaced.
TEST_F(SaveSystemTest, ALocalLoadWaitsForAWriteInFlight) {
    WriteLocal(Record(1, "2025-01-02T03:04:05.0000000Z"));
    std::thread worker;
    SaveSystem::Services services;
    // Uses a real thread, since the fixture's worker would finish the write before the load
    // begins. The 150 milliseconds make sure that the load comes while the write is still
    // outstanding.
    services.runOnWorker = [&](std::function<void()> job) {
        worker = std::thread([job] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            job();
        });
    };
    SaveSystem::Configure(std::move(services), {}, &backend_);
    player_.Coins = 4242;
    SaveSystem::SaveLocalPlayerAsync(player_);
    auto read = SaveSystem::LoadLocalPlayer();
    // Joined before the first ASSERT: returning from the test with the thread still joinable would
    // end the whole process.
    worker.join();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->coins, 4242);
}

// Goes through the three outcomes of a deletion: no file, a file that goes away, and something
// that resists every attempt.
TEST_F(SaveSystemTest, ClearingTheLocalFile) {
    LogCapture log;
    SaveSystem::ClearLocalSaveData();
    EXPECT_TRUE(log.Contains("ZOK: === CLEAR LOCAL SAVE DATA CALLED ==="));
    EXPECT_TRUE(log.Contains("ZOK: Stack trace: "));
    EXPECT_TRUE(log.Contains("ZOK: Attempting to clear local save data at path: " + SaveFile().string()));
    EXPECT_TRUE(log.Contains("ZOK: No local save file found to delete"));

    WriteLocal(Record(1, "2025-01-02T03:04:05.0000000Z"));
    log.Clear();
    SaveSystem::ClearLocalSaveData();
    EXPECT_TRUE(log.Contains("ZOK: *** LOCAL SAVE FILE DELETED SUCCESSFULLY ***"));
    EXPECT_FALSE(fs::exists(SaveFile()));

    // A folder with content cannot be removed by deleting it as a single file, not even by root.
    fs::create_directories(SaveFile() / "in-the-way");  // something that cannot be deleted as a file
    log.Clear();
    auto start = std::chrono::steady_clock::now();
    SaveSystem::ClearLocalSaveData();
    // Measured on the real clock: the pauses between attempts block the caller and do not use the
    // fixture's stepped time.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(290));
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "ZOK: Attempt " + std::to_string(i) + " to delete file failed, retrying..."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ZOK: Failed to delete local save file after multiple attempts"));
}

// The upload at sign-out reports through callbacks. Not being logged in is reported inside the
// call, any other result when the backend answers.
TEST_F(SaveSystemTest, SignOutUploadIgnoresTheThrottle) {
    std::vector<std::string> calls;
    // A completion with false is recorded under its own text, so it cannot pass for a success
    // below.
    auto complete = [&](bool ok) { calls.push_back(ok ? "complete" : "complete false"); };
    auto error = [&](const std::string& m) { calls.push_back("error " + m); };

    backend_.loggedIn = false;
    SaveSystem::SavePlayerToPlayFab(complete, error);
    EXPECT_EQ(calls, std::vector<std::string>{"error Not logged into PlayFab"});  // before the call returns

    backend_.loggedIn = true;
    calls.clear();
    // Five seconds in, an ordinary save would still skip the cloud because of the cooldown.
    now_ = 5;
    SaveSystem::SavePlayerToPlayFab(complete, error);
    EXPECT_TRUE(calls.empty());
    Pump();
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    // The time of the last cloud save stays at 0, so this upload does not start a new cooldown for
    // ordinary saves either.
    EXPECT_FLOAT_EQ(SaveSystem::LastCloudSaveTime(), 0);

    backend_.updateError = "Gone";
    calls.clear();
    SaveSystem::SavePlayerToPlayFab(complete, error);
    Pump();
    EXPECT_EQ(calls, std::vector<std::string>{"error Gone"});
}

// A child overwrites the save again and again until it is killed. Whatever the moment, the file
// must hold one complete record, the old or the new one.
TEST_F(SaveSystemTest, AProcessKilledWhileWritingLeavesAReadableSave) {
    Player big = savetest::LargePlayer();
    // The first save is made before any child starts, so there is a complete file even if a child
    // is killed before its first write ends. The larger record makes it likelier that the kill
    // lands inside a write.
    SaveSystem::SaveLocalPlayerAsync(big);
    ASSERT_TRUE(SaveSystem::LoadLocalPlayer());
    for (int round = 0; round < 6; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Has no end on purpose: the child must not return into the test framework, and it
            // stops only when it is killed.
            for (int i = 0;; ++i) {
                big.Coins = i;
                engine::WriteFileAtomically(SaveFile(), PlayerData(big, false).ToBinary());
            }
        }
        // The waits are 5, 12, 19, 26, 33 and 40 milliseconds, so the kills fall at different
        // points of the write.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Makes sure the child was still writing when the signal came and had not ended by itself.
        EXPECT_TRUE(WIFSIGNALED(status));
        std::string error;
        // Reads the bytes directly instead of through LoadLocalPlayer, which would move a damaged
        // file aside. This way the reason for a failure ends up in the message.
        std::ifstream in(SaveFile(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        auto record = PlayerData::FromBinary(bytes, &error);
        ASSERT_TRUE(record) << "round " << round << ": " << error;
        // All 1000 fish must be there, so a record that parses but is cut short does not pass.
        EXPECT_EQ(record->fishDataList->size(), 1000u);
    }
}
