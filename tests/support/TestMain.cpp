// The main of every test program: GoogleTest's own, plus a crash report naming the running test and
// its stack, so a crash in a long shuffled run can be found again from its log.
#include <gtest/gtest.h>

#include <execinfo.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

char g_running[512] = "(no test running)";

class RecordRunningTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override {
        std::snprintf(g_running, sizeof g_running, "%s.%s", info.test_suite_name(), info.name());
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::snprintf(g_running, sizeof g_running, "(between tests)");
    }
};

void WriteAll(const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

void OnCrash(int sig) {
    WriteAll("\n*** crash (signal ");
    WriteAll(sig == SIGSEGV ? "SIGSEGV" : sig == SIGBUS ? "SIGBUS" : sig == SIGFPE ? "SIGFPE" : "SIGABRT");
    WriteAll(") in ");
    WriteAll(g_running);
    WriteAll("\n");
    void* frames[64];
    int n = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, n, STDERR_FILENO);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RecordRunningTest);
    // Sanitizer builds report crashes themselves, with better stacks.
    bool sanitized = false;
#if defined(__SANITIZE_ADDRESS__)
    sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    sanitized = true;
#endif
#endif
    // A peer that went away is the test's failure to report, not a killed run.
    std::signal(SIGPIPE, SIG_IGN);
    if (!sanitized)
        for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT}) std::signal(sig, OnCrash);
    return RUN_ALL_TESTS();
}
