/*
 * Runs the file helpers against real files, links, pipes and folders below the system's temporary
 * folder. SetUp gives a test an empty folder named after the process and the test, so that tests
 * running in parallel processes do not share one, and TearDown removes it. Reads in the table test
 * go through ReadBounded, which keeps a blocking read from hanging the run. Names() lists what is
 * left in the folder, which is how the write tests show that no temporary file stays behind.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>

#include "engine/core/FileUtil.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FileUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("fileutil-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left a folder of the same name, because process
        // ids are reused.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
        // A directory iterator gives no fixed order, so the names are sorted to compare with a
        // literal list.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Reads on another thread, so that a read that blocks fails the test instead of hanging it:
    // after the time limit a writer is opened on `file`, which lets a blocked read end.
    FileRead ReadBounded(const fs::path& file) {
        // The lambda holds its own copy of the path. The limit of 1024 is what the table's file of
        // 1025 bytes exceeds by one.
        auto read = std::async(std::launch::async, [file] { return ReadRegularFile(file, 1024); });
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "reading " << file << " blocked";
            // Opening a pipe for writing lets a reader stuck in open go on, and closing it gives
            // that reader end of file. With O_NONBLOCK this open fails at once if no reader is
            // there, instead of blocking this thread too.
            int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        // Waits for the thread to finish. The future's destructor would wait as well, so a blocked
        // read has to be released before this point in either case.
        return read.get();
    }

    fs::path dir_;
};

TEST_F(FileUtilTest, ReadingSaysWhatThePathNamesAndNeverBlocks) {
    const fs::path f = dir_ / "f";
    struct Row {
        const char* name;
        std::function<void()> make;
        FileRead::Status status;
    };
    // A row builds one kind of thing at the path f. A dangling link counts as Unreadable and not
    // Missing, since the name itself exists even though its target does not.
    const Row rows[] = {
        {"nothing", [] {}, FileRead::Missing},
        {"a file", [&] { std::ofstream(f) << "abc"; }, FileRead::Ok},
        {"an empty file", [&] { std::ofstream{f}; }, FileRead::Ok},
        {"a file above the limit", [&] { std::ofstream(f) << std::string(1025, 'x'); }, FileRead::TooLarge},
        {"a folder", [&] { fs::create_directories(f / "inside"); }, FileRead::Unreadable},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, FileRead::Unreadable},
        {"a link loop", [&] { fs::create_symlink(f, f); }, FileRead::Unreadable},
        {"a dangling link", [&] { fs::create_symlink(dir_ / "nowhere", f); }, FileRead::Unreadable},
        {"a link to a file", [&] {
             std::ofstream(dir_ / "target") << "abc";
             fs::create_symlink(dir_ / "target", f);
         }, FileRead::Ok},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share the path f, so what the last one made must go first: the folder row, for
        // example, would make mkfifo fail in the pipe row.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        row.make();
        FileRead r = ReadBounded(f);
        EXPECT_EQ(r.status, row.status) << r.error;
        if (row.status == FileRead::Ok) {
            // The Ok rows hold either "abc" or nothing, so the size picks the expected text.
            // file_size follows links, which gives 3 for the link row.
            EXPECT_EQ(r.content, fs::file_size(f) ? "abc" : "");
            EXPECT_EQ(IdentityOf(f), r.identity);
        } else {
            EXPECT_TRUE(r.content.empty());
        }
        // Missing carries no error text, just as Ok does; the other statuses must explain
        // themselves.
        EXPECT_EQ(r.error.empty(), row.status == FileRead::Ok || row.status == FileRead::Missing);
    }
}

TEST_F(FileUtilTest, AnAtomicWriteReplacesTheFileAndLeavesNothingElse) {
    const fs::path f = dir_ / "store";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(f, std::string_view("first"), &error)) << error;
    ASSERT_TRUE(WriteFileAtomically(f, std::string_view("second"), &error)) << error;
    EXPECT_EQ(ReadWholeFile(f), "second");
    EXPECT_EQ(Names(), std::vector<std::string>{"store"});
    // Masks the read, write and execute bits of other users, none of which may be set.
    EXPECT_EQ(fs::status(f).permissions() & fs::perms::others_all, fs::perms::none);

    // A link at the target is replaced, not written through.
    std::ofstream(dir_ / "elsewhere") << "keep";
    // create_symlink fails on a name that is taken, so the file written above has to go first.
    fs::remove(f);
    fs::create_symlink(dir_ / "elsewhere", f);
    ASSERT_TRUE(WriteFileAtomically(f, std::string_view("new"), &error)) << error;
    EXPECT_FALSE(fs::is_symlink(f));
    EXPECT_EQ(ReadWholeFile(f), "new");
    EXPECT_EQ(ReadWholeFile(dir_ / "elsewhere"), "keep");
    // Folders on the way are made.
    ASSERT_TRUE(WriteFileAtomically(dir_ / "a" / "b" / "c", std::string_view("deep"), &error)) << error;
    EXPECT_EQ(ReadWholeFile(dir_ / "a" / "b" / "c"), "deep");
}

TEST_F(FileUtilTest, AFailedAtomicWriteSaysWhyAndLeavesTheOldFile) {
    std::ofstream(dir_ / "file") << "x";
    std::string error;
    // A file where the folder should be.
    EXPECT_FALSE(WriteFileAtomically(dir_ / "file" / "store", std::string_view("data"), &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    // A folder in the way of the rename: the old content stays and no temporary file is left.
    fs::create_directories(dir_ / "store" / "inside");
    // Emptied so that the next check cannot pass on text left by the first failure.
    error.clear();
    EXPECT_FALSE(WriteFileAtomically(dir_ / "store", std::string_view("data"), &error));
    EXPECT_NE(error.find("cannot move into place"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(dir_ / "store" / "inside"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"file", "store"}));
}

TEST_F(FileUtilTest, MovingAsideTakesTheNextFreeNumberAndReplacesNothing) {
    const fs::path f = dir_ / "save";
    // MoveAside takes the file away, so a pass writes a new one under the same name: "one" goes to
    // save.bad-1, "two" to save.bad-2 and "three" to save.bad-3.
    for (const char* content : {"one", "two", "three"}) {
        std::ofstream(f) << content;
        std::string error;
        auto aside = MoveAside(f, ".bad", &error);
        ASSERT_TRUE(aside) << error;
        EXPECT_FALSE(fs::exists(f));
    }
    EXPECT_EQ(ReadWholeFile(dir_ / "save.bad-1"), "one");
    EXPECT_EQ(ReadWholeFile(dir_ / "save.bad-2"), "two");
    EXPECT_EQ(ReadWholeFile(dir_ / "save.bad-3"), "three");
    // Anything can be moved: a link loop is moved as the link it is.
    fs::create_symlink(f, f);
    auto aside = MoveAside(f, ".bad");
    ASSERT_TRUE(aside);
    EXPECT_EQ(*aside, dir_ / "save.bad-4");
    EXPECT_TRUE(fs::is_symlink(*aside));
    std::string error;
    // The link was moved away just above, so nothing is left at f. The result must be empty and
    // the error filled in.
    EXPECT_FALSE(MoveAside(f, ".bad", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
