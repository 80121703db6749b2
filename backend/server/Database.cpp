#include "backend/server/Database.h"

#include "backend/server/FairMutex.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>

namespace backend {

namespace {

std::atomic<uint64_t> gSerials{0};

// Which group this thread's last commit on which connection joined; AwaitCommit reads it.
struct PendingCommit {
  uint64_t serial = 0;
  uint64_t group = 0;
};
thread_local PendingCommit tPending;

constexpr int kMaxGroupWrites = 64;
// How long one caller goes on running the others' writes once its own is done.
constexpr auto kMaxLead = std::chrono::milliseconds(2);

void ConfigureSqlite() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The global memory statistics take one process-wide lock on every allocation: every
    // connection of every thread would meet there. Only possible before SQLite starts.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3_initialize();
  });
}

}  // namespace

Database::Database(const std::string& path, bool exclusive, bool create) : serial_(++gSerials) {
  ConfigureSqlite();
  int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) |
              (exclusive ? SQLITE_OPEN_NOMUTEX : SQLITE_OPEN_FULLMUTEX);
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    std::fprintf(stderr, "database error: cannot open %s: %s\n", path.c_str(), message.c_str());
    throw DatabaseError("cannot open database " + path + ": " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 5000);
  Exec("PRAGMA journal_mode=WAL");
  Exec("PRAGMA synchronous=NORMAL");
  Exec("PRAGMA foreign_keys=ON");
}

Database::~Database() {
  if (groupOpen_) EndGroup(false);
  for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

sqlite3_stmt* Database::Take(std::string_view sql) {
  auto it = cache_.find(sql);
  if (it != cache_.end() && it->second) {
    sqlite3_stmt* stmt = it->second;
    it->second = nullptr;
    return stmt;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) Fail("prepare");
  return stmt;
}

void Database::Give(std::string_view sql, sqlite3_stmt* stmt) {
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  auto it = cache_.find(sql);
  if (it == cache_.end()) {
    // Never throws, as statements are given back from destructors: short of memory, not kept.
    try {
      it = cache_.emplace(std::string(sql), nullptr).first;
    } catch (const std::bad_alloc&) {
      sqlite3_finalize(stmt);
      return;
    }
  }
  if (it->second) {
    sqlite3_finalize(stmt);
  } else {
    it->second = stmt;
  }
}

void Database::Run(std::string_view sql) {
  sqlite3_stmt* stmt = Take(sql);
  int rc = sqlite3_step(stmt);
  while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) {
    // Read before the reset, which would replace the error with its own.
    std::string message = std::string(sql) + ": " + sqlite3_errmsg(db_);
    Log(sql, rc);
    Give(sql, stmt);
    throw DatabaseError(message);
  }
  Give(sql, stmt);
}

void Database::Exec(std::string_view sql) {
  char* error = nullptr;
  std::string text(sql);
  if (int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error); rc != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    Log(text.substr(0, text.find_first_of("(\n")), rc);
    throw DatabaseError(message);
  }
}

int64_t Database::Changes() const { return sqlite3_changes(db_); }

bool Database::OnDisk() const {
  const char* file = sqlite3_db_filename(db_, "main");
  return file && *file;
}

bool Database::FileMoved() const {
  int moved = 0;
  return sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

namespace {

// Which step of the file's use failed, for the I/O errors SQLite names only as a group.
const char* IoStep(int rc) {
  switch (rc) {
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
      return "read";
    case SQLITE_IOERR_WRITE:
      return "write";
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC:
      return "fsync";
    case SQLITE_IOERR_TRUNCATE:
      return "truncate";
    case SQLITE_IOERR_FSTAT:
      return "fstat";
    case SQLITE_IOERR_SHMOPEN:
    case SQLITE_IOERR_SHMSIZE:
    case SQLITE_IOERR_SHMMAP:
      return "shared memory";
    default:
      return nullptr;
  }
}

}  // namespace

void Database::Log(std::string_view what, int rc) const {
  // The cause as SQLite and the system give it: a full disk, a file-size limit, a lock, ...
  std::string cause = std::string(sqlite3_errmsg(db_)) + " (code " + std::to_string(rc);
  if (const char* step = IoStep(rc)) cause += std::string(", in ") + step;
  if (int system = sqlite3_system_errno(db_)) cause += std::string(", system: ") + std::strerror(system);
  if ((rc & 0xff) == SQLITE_IOERR || (rc & 0xff) == SQLITE_FULL) {
    rlimit size{};
    if (getrlimit(RLIMIT_FSIZE, &size) == 0 && size.rlim_cur != RLIM_INFINITY) {
      cause += ", file-size limit " + std::to_string(size.rlim_cur) + " bytes";
    }
  }
  cause += ")";
  const char* file = sqlite3_db_filename(db_, "main");
  std::fprintf(stderr, "database error: %.*s: %s on %s\n", static_cast<int>(what.size()), what.data(), cause.c_str(),
               file && *file ? file : "memory");
}

bool Database::Refuse(bool moved) {
  if (moved && !movedSaid_) {
    movedSaid_ = true;
    const char* file = sqlite3_db_filename(db_, "main");
    std::fprintf(stderr, "database error: %s was removed or replaced while in use; writes are refused\n",
                 file ? file : "the database");
  }
  return moved;
}

void Database::Fail(std::string_view what) const {
  Log(what, sqlite3_extended_errcode(db_));
  throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

void Database::EnableGroupCommit(std::chrono::milliseconds maxGroupTime) {
  grouped_ = true;
  maxGroupTime_ = maxGroupTime;
  Statement version(*this, "PRAGMA data_version");
  version.Step();
  dataVersion_ = version.Int(0);
}

// An error that made SQLite roll the whole transaction back let go of the write lock already.
bool Database::GroupOpen() const { return groupOpen_ && !sqlite3_get_autocommit(db_); }

void Database::OpenGroup() {
  Run("BEGIN IMMEDIATE");
  groupOpen_ = true;
  groupWrites_ = 0;
  groupStarted_ = std::chrono::steady_clock::now();
  {
    std::lock_guard lock(groupMutex_);
    ++group_;
  }
  Statement version(*this, "PRAGMA data_version");
  version.Step();
  if (int64_t seen = version.Int(0); seen != dataVersion_) {
    dataVersion_ = seen;
    ++foreignCommits_;
  }
}

void Database::AfterCommit(std::function<void()> action) { afterCommit_.push_back(std::move(action)); }

void Database::EndAfterCommit(bool committed, size_t from) {
  if (committed) {
    for (size_t i = from; i < afterCommit_.size(); ++i) afterCommit_[i]();
  }
  afterCommit_.resize(std::min(from, afterCommit_.size()));
}

void Database::CloseGroup(bool committed) {
  groupOpen_ = false;
  EndAfterCommit(committed, 0);
  {
    std::lock_guard lock(groupMutex_);
    endedThrough_ = group_;
    if (!committed) {
      failedGroups_.push_back(group_);
      if (failedGroups_.size() > 256) failedGroups_.pop_front();
    }
  }
  groupEnded_.notify_all();
}

void Database::EndGroup(bool othersWaiting) noexcept {
  if (!groupOpen_) return;
  if (sqlite3_get_autocommit(db_)) {
    // SQLite rolled the whole transaction back on an error (a full disk, a failed write).
    CloseGroup(false);
    return;
  }
  if (othersWaiting && groupWrites_ < kMaxGroupWrites &&
      std::chrono::steady_clock::now() - groupStarted_ < maxGroupTime_) {
    return;
  }
  try {
    if (!Refuse(FileMoved())) {
      Run("COMMIT");
      CloseGroup(true);
      return;
    }
  } catch (const DatabaseError&) {
  } catch (const std::bad_alloc&) {
  }
  if (!sqlite3_get_autocommit(db_)) {
    try {
      Run("ROLLBACK");
    } catch (const DatabaseError&) {
    } catch (const std::bad_alloc&) {
    }
  }
  CloseGroup(false);
}

bool Database::AwaitCommit() {
  if (tPending.serial != serial_) return true;
  uint64_t mine = tPending.group;
  tPending = {};
  std::unique_lock lock(groupMutex_);
  groupEnded_.wait(lock, [&] { return endedThrough_ >= mine; });
  return std::find(failedGroups_.begin(), failedGroups_.end(), mine) == failedGroups_.end();
}

Statement::Statement(Database& db, std::string_view sql) : db_(db), sql_(sql), stmt_(db.Take(sql)) {}

Statement::~Statement() { db_.Give(sql_, stmt_); }

Statement& Statement::Bind(int index, std::string_view text) {
  if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
    db_.Fail("bind");
  }
  return *this;
}

Statement& Statement::BindUncopied(int index, std::string_view text) {
  if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) != SQLITE_OK) {
    db_.Fail("bind");
  }
  return *this;
}

Statement& Statement::Bind(int index, int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) db_.Fail("bind");
  return *this;
}

Statement& Statement::BindNull(int index) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) db_.Fail("bind");
  return *this;
}

bool Statement::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  db_.Fail("step");
}

void Statement::Run() {
  while (Step()) {
  }
}

void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

std::string Statement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::string_view Statement::View(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (!text) return {};
  return {text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))};
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

struct Database::BatchedJob {
  const std::function<void()>* job;
  std::exception_ptr error;
  std::condition_variable turn;
  bool done = false;
  bool committed = false;
  bool lead = false;  // handed the running of the queue
  // Woken by this one once it is woken itself: the leader wakes only the first two of a group,
  // so that the next group does not wait for a whole group's wake-ups.
  std::shared_ptr<BatchedJob> next[2];
  // Set for a job nobody waits in (RunBatchedThen): it owns its work and is told its end.
  std::function<void()> owned;
  BatchDone then;
};

bool Database::Enqueue(const std::shared_ptr<BatchedJob>& self) {
  std::lock_guard lock(batchMutex_);
  batchQueue_.push_back(self);
  if (batchLed_) return false;
  batchLed_ = true;
  self->lead = true;
  return true;
}

bool Database::RunBatched(FairMutex& writerLock, const std::function<void()>& job) {
  // Shared with the leader, which wakes it after letting go of the queue's lock: woken, it may
  // return at once.
  auto self = std::make_shared<BatchedJob>();
  self->job = &job;
  if (!Enqueue(self)) {
    std::unique_lock lock(batchMutex_);
    self->turn.wait(lock, [&] { return self->done || self->lead; });
  }
  if (self->done) {
    for (const auto& next : self->next) {
      if (next) next->turn.notify_one();
    }
  }
  if (!self->done) LeadBatches(writerLock);
  if (self->error) std::rethrow_exception(self->error);
  return self->committed;
}

void Database::RunBatchedThen(FairMutex& writerLock, std::function<void()> job, BatchDone done) {
  auto self = std::make_shared<BatchedJob>();
  self->owned = std::move(job);
  self->job = &self->owned;
  self->then = std::move(done);
  if (Enqueue(self)) LeadBatches(writerLock);
}

void Database::LeadBatches(FairMutex& writerLock) {
  // Leads while work keeps coming, for a while: each hand-over of the lead costs a wake-up.
  auto until = std::chrono::steady_clock::now() + kMaxLead;
  for (;;) {
    std::vector<std::shared_ptr<BatchedJob>> batch;
    bool committed = true;
    {
      std::unique_lock writer(writerLock);
      tPending = {};
      uint64_t first;
      {
        std::lock_guard lock(groupMutex_);
        first = groupOpen_ ? group_ : group_ + 1;
      }
      // Opened before the first job, so that every job meets what other processes committed
      // before it (see ForeignCommits). A failure here is each job's own to meet.
      if (grouped_ && !groupOpen_) {
        try {
          OpenGroup();
        } catch (const DatabaseError&) {
        }
      }
      // What queued meanwhile joins, up to the size of a group.
      for (;;) {
        size_t before = batch.size();
        {
          std::lock_guard lock(batchMutex_);
          while (!batchQueue_.empty() && batch.size() < kMaxGroupWrites) {
            batch.push_back(batchQueue_.front());
            batchQueue_.pop_front();
          }
        }
        if (batch.size() == before) break;
        for (size_t i = before; i < batch.size(); ++i) {
          try {
            (*batch[i]->job)();
          } catch (...) {
            batch[i]->error = std::current_exception();
          }
        }
        if (batch.size() >= kMaxGroupWrites) break;
      }
      EndGroup(false);
      committed = AwaitCommit();
      // A failure that rolled back a whole group midway left the jobs before it uncommitted too.
      std::lock_guard lock(groupMutex_);
      committed = committed && std::none_of(failedGroups_.begin(), failedGroups_.end(),
                                            [&](uint64_t g) { return g >= first && g <= group_; });
    }
    bool last = false;
    // Jobs nobody waits in go last (moved without allocating), told after the wake-ups. The
    // leader's own entry waits for nobody. Of the others, entry i wakes 2i+2 and 2i+3.
    const auto told = std::stable_partition(batch.begin(), batch.end(), [](const auto& job) { return !job->then; });
    const auto waited = static_cast<size_t>(
        std::stable_partition(batch.begin(), told, [](const auto& job) { return !job->lead; }) - batch.begin());
    {
      std::lock_guard lock(batchMutex_);
      for (const auto& job : batch) {
        job->committed = committed;
        job->done = true;
      }
      for (size_t i = 0; i < waited; ++i) {
        for (size_t k = 0; k < 2; ++k) {
          if (size_t child = 2 * i + 2 + k; child < waited) batch[i]->next[k] = batch[child];
        }
      }
      if (batchQueue_.empty()) {
        batchLed_ = false;
        last = true;
      } else if (std::chrono::steady_clock::now() > until) {
        // The next waiting caller leads now; it was waiting anyway. Jobs nobody waits in are run
        // on by this one.
        auto waiting = std::find_if(batchQueue_.begin(), batchQueue_.end(), [](const auto& job) { return !job->then; });
        if (waiting != batchQueue_.end()) {
          (*waiting)->lead = true;
          (*waiting)->turn.notify_one();
          last = true;
        }
      }
    }
    // Woken without the queue's lock held, so that they need not wait for it as they wake.
    for (size_t i = 0; i < std::min<size_t>(2, waited); ++i) batch[i]->turn.notify_one();
    for (auto job = told; job != batch.end(); ++job) (*job)->then((*job)->committed, (*job)->error);
    if (last) return;
  }
}

Transaction::Transaction(Database& db) : db_(db), afterCommitMark_(db.afterCommit_.size()) {
  if (!db_.grouped_) {
    db_.Run("BEGIN IMMEDIATE");
    return;
  }
  if (db_.groupOpen_ && sqlite3_get_autocommit(db_.db_)) {
    db_.CloseGroup(false);
    afterCommitMark_ = 0;
  }
  if (!db_.groupOpen_) db_.OpenGroup();
  db_.Run("SAVEPOINT w");
}

Transaction::~Transaction() {
  if (done_) return;
  db_.EndAfterCommit(false, afterCommitMark_);
  try {
    if (!db_.grouped_) {
      db_.Run("ROLLBACK");
    } else if (db_.groupOpen_ && !sqlite3_get_autocommit(db_.db_)) {
      // Only this one's changes go; the group's earlier ones stay.
      db_.Run("ROLLBACK TO w");
      db_.Run("RELEASE w");
    }
  } catch (const DatabaseError&) {
    // Nothing more can be done: SQLite already rolled back on the failure that brought us here.
  } catch (const std::bad_alloc&) {
    // The same, short of memory even for the error's message.
  }
}

void Transaction::Commit() {
  if (!db_.grouped_) {
    if (db_.Refuse(db_.FileMoved())) throw DatabaseError("the database file was moved");
    db_.Run("COMMIT");
    done_ = true;
    db_.EndAfterCommit(true, afterCommitMark_);
    return;
  }
  db_.Run("RELEASE w");
  done_ = true;
  ++db_.groupWrites_;
  std::lock_guard lock(db_.groupMutex_);
  tPending = {db_.serial_, db_.group_};
}

Snapshot::Snapshot(Database& db) : db_(db) { db_.Run("BEGIN"); }

Snapshot::~Snapshot() {
  try {
    db_.Run("ROLLBACK");
  } catch (const DatabaseError&) {
    // Nothing was written; a failed end leaves nothing to undo.
  } catch (const std::bad_alloc&) {
    // The same, short of memory even for the error's message.
  }
}

ReaderPool::ReaderPool(std::string path, size_t max, const Database& writer)
    : path_(std::move(path)), max_(std::max<size_t>(max, 1)), writer_(writer) {}

ReaderPool::~ReaderPool() = default;

ReaderPool::Lease ReaderPool::Acquire() {
  std::unique_lock lock(mutex_);
  returned_.wait(lock, [this] { return !idle_.empty() || open_ < max_; });
  if (!idle_.empty()) {
    auto db = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(db));
  }
  ++open_;
  lock.unlock();
  try {
    if (writer_.FileMoved()) throw DatabaseError("the database file was moved");
    auto db = std::make_unique<Database>(path_, true, false);
    db->Exec("PRAGMA query_only=1");
    return Lease(*this, std::move(db));
  } catch (...) {
    lock.lock();
    --open_;
    returned_.notify_one();
    throw;
  }
}

void ReaderPool::Return(std::unique_ptr<Database> db) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(db));
  }
  returned_.notify_one();
}

Checkpointer::Checkpointer(Database& writer, const std::string& path, int pages)
    : writer_(writer), own_(std::make_unique<Database>(path, true)), pages_(pages) {
  // Replaces the writer's own checkpoint after each commit (it is a commit hook as well).
  sqlite3_wal_hook(writer_.Handle(), &Checkpointer::OnCommit, this);
  thread_ = std::thread([this] { Run(); });
}

Checkpointer::~Checkpointer() {
  sqlite3_wal_hook(writer_.Handle(), nullptr, nullptr);
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
  // Without a hook the writer would let the log grow until it closes: back to its own checkpoints.
  sqlite3_wal_autocheckpoint(writer_.Handle(), pages_);
}

int Checkpointer::OnCommit(void* self, sqlite3* db, const char* name, int pages) {
  auto* c = static_cast<Checkpointer*>(self);
  if (pages < c->pages_) return SQLITE_OK;
  if (pages >= c->pages_ * 16) {
    // The copy has fallen far behind (long readers, a slow disk): the writer helps, as it would
    // on its own, rather than let the log grow without bound.
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
  }
  {
    std::lock_guard lock(c->mutex_);
    c->due_ = true;
  }
  c->wake_.notify_one();
  return SQLITE_OK;
}

void Checkpointer::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return due_ || stop_; });
    if (stop_) return;
    due_ = false;
    lock.unlock();
    // Passive: copies what no reader still needs, never waits for and never blocks the writer.
    sqlite3_wal_checkpoint_v2(own_->Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    lock.lock();
  }
}

DatabaseLock::DatabaseLock(const std::string& databasePath) {
  // On the file itself, which every name of it reaches; flock's locks are apart from SQLite's own
  // (fcntl) locks on the same file.
  fd_ = ::open(databasePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) throw DatabaseError("cannot open " + databasePath + ": " + std::strerror(errno));
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
      throw DatabaseError("the database " + databasePath + " is already served by another process");
    }
    throw DatabaseError("cannot lock " + databasePath + ": " + std::strerror(error));
  }
}

DatabaseLock::~DatabaseLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::string SharedDatabaseName(const std::string& databasePath) {
  std::error_code error;
  const std::filesystem::path file = std::filesystem::canonical(databasePath, error);
  if (error) throw DatabaseError("no database at " + databasePath + ": " + error.message());
  const std::string name = file.string();
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    throw DatabaseError(databasePath + " is not a database file");
  if (info.st_nlink > 1) {
    throw DatabaseError("the database " + databasePath + " has " + std::to_string(info.st_nlink) +
                        " names (hard links), and a server on another of them keeps its log apart from this one; "
                        "remove the other names first");
  }
  // Whether a server holds the file (DatabaseLock): only asked, as holding it would keep a
  // server from starting.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw DatabaseError("cannot open " + databasePath + ": " + std::strerror(errno));
  const bool served = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  struct stat shared {};
  if (served && ::lstat((name + "-shm").c_str(), &shared) != 0) {
    throw DatabaseError(
        "a server has the database " + databasePath +
        " open under another name (its log is not beside this one); use the name the server was started with");
  }
  return name;
}

std::string LikePrefix(std::string_view prefix) {
  std::string out;
  out.reserve(prefix.size() + 2);
  for (char c : prefix) {
    if (c == '\\' || c == '%' || c == '_') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('%');
  return out;
}

}  // namespace backend
