/*
 * Hands each line to the registered captures and then, unless quiet, to stderr. A global mutex
 * covers the capture list and the output, and each capture has its own mutex for its entries.
 * Write takes the global one first and the capture's second, so code holding a capture's mutex
 * must not log.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {
namespace {
std::mutex g_sinksMutex;
// Not owned: captures add themselves on construction and remove themselves on destruction.
std::vector<LogCapture*> g_captures;
std::atomic<bool> g_quiet{false};

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view message) {
    // Held through the loop so that no capture can be destroyed while it is being written to,
    // since its destructor needs the same lock.
    std::lock_guard lock(g_sinksMutex);
    for (LogCapture* c : g_captures) c->Add(level, message);
    if (!g_quiet.load(std::memory_order_relaxed)) {
        // A string_view need not end in a null character, so the length is passed explicitly.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
}
void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }
void SetQuiet(bool quiet) { g_quiet.store(quiet); }
}  // namespace Log

LogCapture::LogCapture() {
    std::lock_guard lock(g_sinksMutex);
    g_captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_sinksMutex);
    g_captures.erase(std::remove(g_captures.begin(), g_captures.end(), this), g_captures.end());
}

void LogCapture::Add(LogLevel level, std::string_view message) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(message)});
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

// Takes no lock itself, because Count locks the same non-recursive mutex.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}

// Counts matching lines, not occurrences: "a a" counts once for "a". An empty text matches every
// line.
size_t LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.message.find(text) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
