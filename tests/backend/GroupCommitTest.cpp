// Writes grouped into one transaction: a member's own failure undoes only its changes, a failed
// commit reports failure to every member, and nothing is visible to readers before the commit.
#include <thread>

#include "BackendHarness.h"
#include "backend/server/Database.h"
#include "backend/server/FairMutex.h"

namespace backend::testing {
namespace {

bool WaitFor(const std::atomic<bool>& flag) {
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       !flag && std::chrono::steady_clock::now() < end;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return flag;
}

// The members take turns on the writer as holders of the writer's lock would.
class GroupCommitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = (dir.Path() / "group.sqlite").string();
    writer = std::make_unique<Database>(path);
    writer->Exec(R"(CREATE TABLE parents(id INTEGER PRIMARY KEY);
                    CREATE TABLE children(id INTEGER PRIMARY KEY,
                      parent INTEGER REFERENCES parents(id) DEFERRABLE INITIALLY DEFERRED);)");
    // A long group time: a loaded machine must not close the group between the members.
    writer->EnableGroupCommit(std::chrono::seconds(60));
  }
  // One member of the group: its write, released with others said to be waiting.
  void Write(const char* sql, bool commit = true) {
    Transaction tx(*writer);
    writer->Exec(sql);
    if (commit) tx.Commit();
  }
  int64_t Count(const char* table) {
    Database reader(path);
    std::string sql = std::string("SELECT count(*) FROM ") + table;  // outlives the statement
    Statement q(reader, sql);
    q.Step();
    return q.Int(0);
  }

  TempDir dir;
  std::string path;
  std::unique_ptr<Database> writer;
};

TEST_F(GroupCommitTest, MembersCommitTogetherAndAFailedMemberTakesOnlyItsOwnChanges) {
  bool firstCommitted = false;
  std::atomic<bool> handedOn{false};
  std::thread first([&] {
    Write("INSERT INTO parents VALUES(1)");
    writer->EndGroup(true);
    handedOn = true;
    firstCommitted = writer->AwaitCommit();
  });
  ASSERT_TRUE(WaitFor(handedOn));
  // The first member is answered only when the group ends; until then no reader sees its row.
  EXPECT_EQ(Count("parents"), 0);
  Write("INSERT INTO parents VALUES(2)", false);  // refused halfway: rolled back alone
  Write("INSERT INTO parents VALUES(3)");
  writer->EndGroup(false);
  first.join();
  EXPECT_TRUE(firstCommitted);
  EXPECT_TRUE(writer->AwaitCommit());
  EXPECT_EQ(Count("parents"), 2);
  Statement q(*writer, "SELECT group_concat(id) FROM parents");
  ASSERT_TRUE(q.Step());
  EXPECT_EQ(q.Text(0), "1,3");
}

TEST_F(GroupCommitTest, AFailedCommitIsReportedToEveryMember) {
  bool firstCommitted = true;
  std::atomic<bool> handedOn{false};
  std::thread first([&] {
    Write("INSERT INTO parents VALUES(1)");
    writer->EndGroup(true);
    handedOn = true;
    firstCommitted = writer->AwaitCommit();
  });
  ASSERT_TRUE(WaitFor(handedOn));
  // Checked only when the whole group commits: the commit fails, for both members.
  Write("INSERT INTO children VALUES(1, 99)");
  writer->EndGroup(false);
  first.join();
  EXPECT_FALSE(firstCommitted);
  EXPECT_FALSE(writer->AwaitCommit());
  EXPECT_EQ(Count("parents"), 0);
  // The next group starts clean.
  Write("INSERT INTO parents VALUES(5)");
  writer->EndGroup(false);
  EXPECT_TRUE(writer->AwaitCommit());
  EXPECT_EQ(Count("parents"), 1);
}

// Jobs nobody waits in (RunBatchedThen) join the group of the one running, and each is told its
// end only once the group has ended: a failed commit fails every member, a member's own error is
// its own, and a told success is committed.
TEST_F(GroupCommitTest, QueuedJobsAreToldOnlyOnceTheirGroupHasEnded) {
  FairMutex writerLock;
  writerLock.OnRelease([&](bool othersWaiting) { writer->EndGroup(othersWaiting); });
  struct Told {
    std::atomic<bool> told{false};
    bool committed = false;
    bool failed = false;  // the job threw
  };
  auto tell = [](Told& t) {
    return [&t](bool committed, std::exception_ptr error) {
      t.committed = committed;
      t.failed = error != nullptr;
      t.told = true;
    };
  };
  Told first, orphan, refused;
  std::atomic<bool> running{false}, queued{false};
  // The first job holds its group open until the others have queued behind it.
  std::thread leader([&] {
    writer->RunBatchedThen(
        writerLock,
        [&] {
          Write("INSERT INTO parents VALUES(1)");
          running = true;
          WaitFor(queued);
        },
        tell(first));
  });
  ASSERT_TRUE(WaitFor(running));
  // Queued behind a running group, they return at once; the deferred check fails the commit.
  writer->RunBatchedThen(
      writerLock, [&] { Write("INSERT INTO children VALUES(1, 99)"); }, tell(orphan));
  writer->RunBatchedThen(
      writerLock, [] { throw DatabaseError("refused"); }, tell(refused));
  EXPECT_FALSE(first.told || orphan.told || refused.told);
  queued = true;
  leader.join();
  for (Told* t : {&first, &orphan, &refused}) {
    ASSERT_TRUE(t->told);
    EXPECT_FALSE(t->committed);
  }
  EXPECT_FALSE(first.failed);
  EXPECT_FALSE(orphan.failed);
  EXPECT_TRUE(refused.failed);
  EXPECT_EQ(Count("parents"), 0);
  // With nobody running the queue, this thread runs it; told committed, a reader sees the row.
  Told next;
  int64_t seen = -1;
  writer->RunBatchedThen(
      writerLock, [&] { Write("INSERT INTO parents VALUES(5)"); },
      [&](bool committed, std::exception_ptr) {
        next.committed = committed;
        seen = Count("parents");
      });
  EXPECT_TRUE(next.committed);
  EXPECT_EQ(seen, 1);
}

TEST(GroupCommitServiceTest, ConcurrentWritersAreAllStoredOnceAnswered) {
  TempDir dir;
  Service service(TestConfig(dir.Path()));
  // Enough writers for groups whose members wake one another in turn, several levels deep.
  constexpr int kPlayers = 24, kWrites = 40;
  std::vector<std::string> tickets;
  for (int p = 0; p < kPlayers; ++p) {
    auto login = nlohmann::json::parse(
        service.Handle("LoginWithCustomID", "",
                       R"({"CustomId":"g)" + std::to_string(p) + R"(","CreateAccount":true,"TitleId":"TESTTITLE"})")
            .body);
    tickets.push_back(login["data"]["SessionTicket"]);
  }
  std::vector<std::thread> threads;
  std::atomic<int> failed{0};
  for (int p = 0; p < kPlayers; ++p) {
    threads.emplace_back([&, p] {
      for (int i = 0; i < kWrites; ++i) {
        // A refused write among them is refused alone.
        std::string refused = R"({"Data":{"FishGift_1":"x","n":"no"}})";
        if (service.Handle("UpdateUserData", tickets[static_cast<size_t>(p)], refused).status != 400) ++failed;
        std::string body = R"({"Data":{"n":")" + std::to_string(i) + R"("}})";
        if (service.Handle("UpdateUserData", tickets[static_cast<size_t>(p)], body).status != 200) ++failed;
        // Read back on another connection at once: an answered write is committed.
        auto read = nlohmann::json::parse(service.Handle("GetUserData", tickets[static_cast<size_t>(p)], "{}").body);
        if (read["data"]["Data"]["n"]["Value"] != std::to_string(i)) ++failed;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failed, 0);
}

TEST(GroupCommitServiceTest, PlayerDataOfAnEarlierTableShapeIsMovedOverWholeAndCounted) {
  // The table as databases made earlier have it: without rowids, then plain without the sizes.
  const char* shapes[] = {
      "CREATE TABLE old_shape(account_id TEXT NOT NULL REFERENCES accounts(id), key TEXT NOT NULL, "
      "value TEXT NOT NULL, updated_at TEXT NOT NULL, PRIMARY KEY(account_id, key)) WITHOUT ROWID",
      "CREATE TABLE old_shape(account_id TEXT NOT NULL REFERENCES accounts(id), key TEXT NOT NULL, "
      "value TEXT NOT NULL, updated_at TEXT NOT NULL, PRIMARY KEY(account_id, key))",
  };
  for (const char* shape : shapes) {
    SCOPED_TRACE(shape);
    TempDir dir;
    ServiceConfig config = TestConfig(dir.Path());
    config.maxBytesPerPlayer = 12000;
    std::string ticket;
    const std::string save(5000, 's');  // spills over pages, as saves do
    {
      Service service(config);
      auto login = nlohmann::json::parse(
          service.Handle("LoginWithCustomID", "", R"({"CustomId":"old","CreateAccount":true,"TitleId":"TESTTITLE"})")
              .body);
      ticket = login["data"]["SessionTicket"];
      nlohmann::json data = {{"Data", {{"PlayerSaveData", save}, {"Other", "1"}}}};
      ASSERT_EQ(service.Handle("UpdateUserData", ticket, data.dump()).status, 200);
    }
    {
      Database db(config.databasePath);
      db.Exec(std::string("BEGIN;") + shape + R"(;
        INSERT INTO old_shape SELECT account_id, key, value, updated_at FROM user_data;
        DROP TABLE user_data;
        DELETE FROM data_usage;
        ALTER TABLE old_shape RENAME TO user_data;
        COMMIT;)");
    }
    Service service(config);
    auto read = nlohmann::json::parse(service.Handle("GetUserData", ticket, "{}").body);
    EXPECT_EQ(read["data"]["Data"]["PlayerSaveData"]["Value"], save);
    EXPECT_EQ(read["data"]["Data"]["Other"]["Value"], "1");
    ASSERT_EQ(service.Handle("UpdateUserData", ticket, R"({"Data":{"Other":"2"}})").status, 200);
    // What was moved over counts against the player's bound.
    nlohmann::json more = {{"Data", {{"More", std::string(7000, 'm')}}}};
    EXPECT_EQ(nlohmann::json::parse(service.Handle("UpdateUserData", ticket, more.dump()).body).value("errorCode", 0),
              Code(ErrorCode::DataLimitExceeded));
    Database db(config.databasePath);
    Statement table(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'user_data'");
    ASSERT_TRUE(table.Step());
    EXPECT_EQ(table.Text(0).find("WITHOUT ROWID"), std::string::npos);
  }
}

}  // namespace
}  // namespace backend::testing
