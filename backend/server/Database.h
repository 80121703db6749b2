#pragma once
// A thin owner of one SQLite connection and its prepared statements. Every value reaches SQL
// through a bound parameter; statement text is always a constant of the caller.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

class FairMutex;

// Thrown when SQLite itself fails (disk, lock, corruption): the service answers "unavailable".
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Database;

class Statement {
 public:
  Statement(Database& db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, std::string_view text);
  // Without a copy, for large values: `text` must outlive the statement's run.
  Statement& BindUncopied(int index, std::string_view text);
  Statement& Bind(int index, int64_t value);
  Statement& BindNull(int index);
  // Steps once; true while a row is available.
  bool Step();
  // Runs a statement that returns no rows.
  void Run();
  void Reset();

  std::string Text(int column) const;
  // The column's text without a copy, valid until the next Step or Reset.
  std::string_view View(int column) const;
  int64_t Int(int column) const;
  bool IsNull(int column) const;

 private:
  Database& db_;
  std::string_view sql_;
  sqlite3_stmt* stmt_ = nullptr;
};

class Database {
 public:
  // Opens (creating when missing, unless `create` is off) the file in WAL mode. Throws
  // DatabaseError. A connection that is `exclusive` is used by one thread at a time by its
  // owner's promise and skips SQLite's own lock.
  explicit Database(const std::string& path, bool exclusive = false, bool create = true);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Exec(std::string_view sql);
  int64_t Changes() const;
  // False for in-memory and temporary databases, which no second connection can reach.
  bool OnDisk() const;
  // Whether the file's name no longer leads to the file open here (removed, renamed, replaced):
  // what is committed now would be lost to the next server, which finds neither it nor its log.
  bool FileMoved() const;
  sqlite3* Handle() { return db_; }
  [[noreturn]] void Fail(std::string_view what) const;

  // Prepared statements are kept for reuse: a statement in use is taken out of the cache, so
  // the same text may be run nested.
  sqlite3_stmt* Take(std::string_view sql);
  void Give(std::string_view sql, sqlite3_stmt* stmt);
  // Runs a statement without rows (BEGIN, COMMIT, ...) through the statement cache.
  void Run(std::string_view sql);

  // Group commit, on the writing connection. Writes that follow one another while others wait
  // for the writer share one transaction: each Transaction is a savepoint inside it, and the
  // transaction commits when the writer is let go with nobody waiting (or the group is large).
  // An answer is sent only after AwaitCommit, so no acknowledged write is lost to a crash.
  //
  // Off until switched on: without it every Transaction is its own commit. A group stays open
  // for at most `maxGroupTime` after its first write, so a steady stream of writers still commits.
  void EnableGroupCommit(std::chrono::milliseconds maxGroupTime = std::chrono::milliseconds(5));
  // Whether a group is open: the writer then holds SQLite's write lock, and no other connection
  // can commit until the group ends.
  bool GroupOpen() const;
  // Moves when a group begins after another connection (another process) has committed.
  uint64_t ForeignCommits() const { return foreignCommits_; }
  // Called by the writer's holder as it lets go; `othersWaiting` keeps the group open for them.
  void EndGroup(bool othersWaiting) noexcept;
  // Waits until the group holding this thread's last committed Transaction on this connection
  // has ended; false when it failed to commit (its writes are gone). True when there is none.
  bool AwaitCommit();

  // Work that follows the commit of the Transaction open now (memory kept beside the tables): run
  // on the writer once it has committed, before any writer of its group is answered; dropped when
  // it rolls back. Must not throw.
  void AfterCommit(std::function<void()> action);

  // Runs `job` with `writerLock` held, on this thread or on another caller's: the callers that
  // arrive while the writer is busy are served one after another by one of them, without a
  // hand-over of the lock between them, and their writes commit as one group. Returns once that
  // group has ended: false when it failed to commit. Rethrows what `job` threw. `job` must not
  // let go of the lock.
  bool RunBatched(FairMutex& writerLock, const std::function<void()>& job);
  // The same without waiting: `job` joins the queue (this thread runs the queue when nobody
  // does) and `done` is told once its group has ended, whether it committed and what `job`
  // threw, on the thread that ran the group. So no caller sleeps per write; `done` must only
  // pass the answer on, and must not throw. A waiting caller that runs the queue hands it on to
  // the next waiting one in time, never to a job nobody waits in.
  using BatchDone = std::function<void(bool committed, std::exception_ptr error)>;
  void RunBatchedThen(FairMutex& writerLock, std::function<void()> job, BatchDone done);

 private:
  friend class Transaction;
  void OpenGroup();
  void CloseGroup(bool committed);
  // Runs (when committed) and forgets the work after commit from the `from`th on.
  void EndAfterCommit(bool committed, size_t from);
  void Log(std::string_view what, int rc) const;
  // Passes `moved` on, saying once that writes are refused from now on.
  bool Refuse(bool moved);

  sqlite3* db_ = nullptr;
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  // Looked up by the caller's text without building a string each time.
  std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> cache_;
  const uint64_t serial_;
  bool grouped_ = false;
  bool groupOpen_ = false;
  int groupWrites_ = 0;
  std::chrono::steady_clock::time_point groupStarted_;
  std::chrono::milliseconds maxGroupTime_{5};
  std::mutex groupMutex_;  // guards what follows: the ends of groups, read by their waiters
  std::condition_variable groupEnded_;
  uint64_t group_ = 0;     // the open group, else the last one
  uint64_t endedThrough_ = 0;
  std::deque<uint64_t> failedGroups_;
  std::vector<std::function<void()>> afterCommit_;  // writer only
  int64_t dataVersion_ = 0;  // writer only: SQLite's count of the others' commits, as last read
  uint64_t foreignCommits_ = 0;
  bool movedSaid_ = false;

  struct BatchedJob;
  // Queues `self`; true when this thread is to run the queue.
  bool Enqueue(const std::shared_ptr<BatchedJob>& self);
  void LeadBatches(FairMutex& writerLock);
  std::mutex batchMutex_;  // guards what follows
  std::deque<std::shared_ptr<BatchedJob>> batchQueue_;
  bool batchLed_ = false;
};

// Commits on Commit(), rolls back when left without one (a thrown error or an early refusal).
// On the writer the commit is that of its group (see Database::EndGroup).
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Database& db_;
  size_t afterCommitMark_;
  bool done_ = false;
};

// Reads on a connection of their own see, from their first statement to the end, the database as
// the last commit before it left it (SQLite's read transaction in WAL mode).
class Snapshot {
 public:
  explicit Snapshot(Database& db);
  ~Snapshot();
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;

 private:
  Database& db_;
};

// Read-only connections beside the writer: in WAL mode readers neither wait for the writer nor
// hold it up. Opened as needed, at most `max` at once; a caller past that waits for one. Each is
// opened on the writer's file only: once the name leads elsewhere (see FileMoved) none is opened,
// so no reader makes or reads a file in its place.
class ReaderPool {
 public:
  ReaderPool(std::string path, size_t max, const Database& writer);
  ~ReaderPool();

  class Lease {
   public:
    Lease(ReaderPool& pool, std::unique_ptr<Database> db) : pool_(pool), db_(std::move(db)) {}
    ~Lease() { pool_.Return(std::move(db_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Database& operator*() { return *db_; }

   private:
    ReaderPool& pool_;
    std::unique_ptr<Database> db_;
  };
  Lease Acquire();

 private:
  void Return(std::unique_ptr<Database> db);

  std::string path_;
  size_t max_;
  const Database& writer_;
  size_t open_ = 0;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<Database>> idle_;
};

// Copies the write-ahead log back into the database file from its own connection and thread, so
// that no commit waits for the copy and its fsyncs (with the service's lock held, every caller
// would). Commits stay durable against a crash of the process: they are in the log, which the
// system keeps once written; only a power loss can take the last ones (synchronous=NORMAL).
class Checkpointer {
 public:
  // Takes over `writer`'s automatic checkpoints; runs one whenever the log reaches `pages`.
  Checkpointer(Database& writer, const std::string& path, int pages = 1000);
  ~Checkpointer();
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

 private:
  static int OnCommit(void* self, sqlite3* db, const char* name, int pages);
  void Run();

  Database& writer_;
  std::unique_ptr<Database> own_;
  int pages_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool due_ = false;
  bool stop_ = false;
  std::thread thread_;
};

// Keeps one server process per database file, whatever name reaches it (a hard link, a
// symlink): an exclusive lock on the file itself, held until the object goes (or the process
// ends, however it ends). Throws DatabaseError, saying so, when another process holds it. It
// must outlive every connection to the file: closing any descriptor of a file lets go of the
// process's SQLite locks on it.
class DatabaseLock {
 public:
  explicit DatabaseLock(const std::string& databasePath);
  ~DatabaseLock();
  DatabaseLock(const DatabaseLock&) = delete;
  DatabaseLock& operator=(const DatabaseLock&) = delete;

 private:
  int fd_ = -1;
};

// The name under which a process beside a server (the administration commands) opens the
// database so that it shares the server's log and shared memory, which SQLite keeps beside the
// name a file was opened by: the path with every symlink followed. Throws DatabaseError, saying
// why, where no name is certain to: the file is missing, has other names (hard links: a server
// on one of them keeps its log there), or a server has it open while no shared memory lies
// beside this name (the file was moved since). Run before any connection of this process
// opens the file, as it opens and closes a descriptor of it.
std::string SharedDatabaseName(const std::string& databasePath);

// Escapes a text for `LIKE ? ESCAPE '\'` so that "_" and "%" in keys match only themselves.
std::string LikePrefix(std::string_view prefix);

}  // namespace backend
