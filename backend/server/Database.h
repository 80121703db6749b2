#pragma once
// A thin owner of one SQLite connection and its prepared statements. Every value reaches SQL
// through a bound parameter; statement text is always a constant of the caller.
#include <condition_variable>
#include <cstdint>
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
  Statement& Bind(int index, int64_t value);
  Statement& BindNull(int index);
  // Steps once; true while a row is available.
  bool Step();
  // Runs a statement that returns no rows.
  void Run();
  void Reset();

  std::string Text(int column) const;
  int64_t Int(int column) const;
  bool IsNull(int column) const;

 private:
  Database& db_;
  std::string_view sql_;
  sqlite3_stmt* stmt_ = nullptr;
};

class Database {
 public:
  // Opens (creating when missing) the file in WAL mode. Throws DatabaseError.
  explicit Database(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Exec(std::string_view sql);
  int64_t Changes() const;
  // False for in-memory and temporary databases, which no second connection can reach.
  bool OnDisk() const;
  sqlite3* Handle() { return db_; }
  [[noreturn]] void Fail(std::string_view what) const;

  // Prepared statements are kept for reuse: a statement in use is taken out of the cache, so
  // the same text may be run nested.
  sqlite3_stmt* Take(std::string_view sql);
  void Give(std::string_view sql, sqlite3_stmt* stmt);

 private:
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

// Commits on Commit(), rolls back when left without one (a thrown error or an early refusal).
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  void Commit();

 private:
  Database& db_;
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
// hold it up. Opened as needed, at most `max` at once; a caller past that waits for one.
class ReaderPool {
 public:
  ReaderPool(std::string path, size_t max);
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

// Escapes a text for `LIKE ? ESCAPE '\'` so that "_" and "%" in keys match only themselves.
std::string LikePrefix(std::string_view prefix);

}  // namespace backend
