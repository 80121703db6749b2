#pragma once
// The local file of the save record: every open, read, write, delete and move of it, under one lock.
//
// A file that cannot be read as a save (damaged, unreadable, a folder, a pipe, a link loop) is kept
// aside under a numbered name before a new game can replace it; when even that fails, writes are
// refused until the file is gone, so a new game never saves over the only copy of the player's progress.

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/FileUtil.h"

class PlayerData;

class LocalSaveFile {
public:
    // The file could not be written (or is not saved over); `what` says why.
    struct WriteError : std::runtime_error {
        explicit WriteError(const std::string& what);
    };

    void SetPath(std::optional<std::filesystem::path> path);
    std::optional<std::filesystem::path> Path() const;

    // Announces a write that a worker will make, so that loads and clears wait for it; the ticket
    // ends it, whether it succeeded or not.
    uint64_t BeginWrite();
    void EndWrite(uint64_t ticket);
    // On the worker: replaces the file with `bytes`. Throws WriteError when it cannot.
    void Write(const std::vector<uint8_t>& bytes);

    // The stored record, or null when there is none or it cannot be read (it is then kept aside).
    std::shared_ptr<PlayerData> Load();
    // Keeps the file aside unless it is one this process wrote after the last load, which would be
    // newer than the record that failed.
    void KeepAside();
    void Clear();
    // Why writes are refused, if they are.
    std::optional<std::string> Refusal() const;
    // A file kept aside, or refused its writes, since the last call: what the player is to be told
    // about (the name it is kept under; empty when it could not be moved).
    std::optional<std::string> TakeKeptAside();

    // Waits (bounded) for the writes announced; then forgets the path and every state.
    void Reset();
    void WaitForPendingWrites();
    // A write announced has not ended yet.
    bool HasPendingWrites();

    static constexpr const char* kAsideTag = ".bad";

private:
    // With `lock_` held: moves the file aside, or refuses writes from now on.
    bool KeepAsideLocked();

    mutable std::mutex lock_;  // guards the file and the members below
    std::optional<std::filesystem::path> path_;
    std::optional<std::string> refusal_;
    std::optional<engine::FileIdentity> writtenSinceLoad_;
    std::optional<std::string> keptAside_;

    std::mutex pendingMutex_;
    std::condition_variable pendingDone_;
    int pendingWrites_ = 0;
    uint64_t generation_ = 0;
};
