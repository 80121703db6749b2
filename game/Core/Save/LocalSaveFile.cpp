/*
 * Guards the save file with two mutexes: lock_ covers the file and what is known about it,
 * pendingMutex_ the count of announced writes. A writer calls BeginWrite, Write and then EndWrite
 * with its ticket. Load, KeepAside, Clear and Reset first wait for that count to reach zero and
 * only then take lock_, since a wait under lock_ would hold up the very write it waits for. A file
 * that cannot be read is moved aside; if that fails, refusal_ makes Write throw until it is
 * cleared.
 */
#include "game/Core/Save/LocalSaveFile.h"

#include <chrono>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "game/Core/Save/PlayerData.h"

namespace fs = std::filesystem;
namespace Log = engine::Log;

LocalSaveFile::WriteError::WriteError(const std::string& what) : std::runtime_error(what) {}

void LocalSaveFile::SetPath(std::optional<fs::path> path) {
    std::lock_guard lock(lock_);
    path_ = std::move(path);
    // The refusal and the remembered identity speak of the file at the old path, so they go with
    // it.
    refusal_.reset();
    writtenSinceLoad_.reset();
}

std::optional<fs::path> LocalSaveFile::Path() const {
    std::lock_guard lock(lock_);
    return path_;
}

// Call this before handing the write to the worker; otherwise a Load in between would see nothing
// pending and read the older file.
uint64_t LocalSaveFile::BeginWrite() {
    std::lock_guard lock(pendingMutex_);
    ++pendingWrites_;
    return generation_;
}

// Call it once for each BeginWrite, after a failed write too, or later waits run to their time
// limit. A ticket from generation 0 that arrives after a Reset is ignored and does not count down
// a newer write.
void LocalSaveFile::EndWrite(uint64_t ticket) {
    {
        std::lock_guard lock(pendingMutex_);
        // A write from before a reset was already given up on.
        if (ticket != generation_ || pendingWrites_ == 0) return;
        --pendingWrites_;
    }
    pendingDone_.notify_all();
}

void LocalSaveFile::Write(const std::vector<uint8_t>& bytes) {
    std::lock_guard lock(lock_);
    // A missing path throws a plain runtime_error, which a handler for WriteError alone does not
    // catch.
    if (!path_) throw std::runtime_error("the save path is not set");
    if (refusal_) throw WriteError(*refusal_);
    std::string error;
    if (!engine::WriteFileAtomically(*path_, std::span<const uint8_t>(bytes), &error)) throw WriteError(error);
    // Taken under the same lock as the write, so KeepAside can later recognise the file as our
    // own.
    writtenSinceLoad_ = engine::IdentityOf(*path_);
}

void LocalSaveFile::WaitForPendingWrites() {
    std::unique_lock lock(pendingMutex_);
    // A stuck worker delays the caller by at most 10 seconds here. After that, lock_ still keeps
    // file operations from overlapping.
    if (!pendingDone_.wait_for(lock, std::chrono::seconds(10), [this] { return pendingWrites_ == 0; }))
        Log::Warning("ZOK: Local save still being written after 10 seconds; going on without it");
}

bool LocalSaveFile::HasPendingWrites() {
    std::lock_guard lock(pendingMutex_);
    return pendingWrites_ > 0;
}

void LocalSaveFile::Reset() {
    WaitForPendingWrites();
    {
        std::lock_guard lock(pendingMutex_);
        // The count and the generation change under one lock, so a late EndWrite sees either the
        // old pair or the new one.
        pendingWrites_ = 0;
        ++generation_;
    }
    // With no path set, a worker that comes late gets an exception from Write instead of bringing
    // back the file.
    SetPath(std::nullopt);
}

std::optional<std::string> LocalSaveFile::Refusal() const {
    std::lock_guard lock(lock_);
    return refusal_;
}

// Needs path_ to be set as well, since it is used unchecked.
bool LocalSaveFile::KeepAsideLocked() {
    std::string error;
    if (auto aside = engine::MoveAside(*path_, kAsideTag, &error)) {
        Log::Warning("ZOK: Unreadable local save kept as " + aside->string());
        // The bad file no longer stands at the path, so saving may go on.
        refusal_.reset();
        writtenSinceLoad_.reset();
        keptAside_ = aside->filename().string();
        return true;
    }
    refusal_ = "the local save " + path_->string() + " cannot be read and cannot be kept aside (" + error +
               "); it is not saved over";
    Log::Error("ZOK: Not saving: " + *refusal_);
    keptAside_ = "";
    return false;
}

std::optional<std::string> LocalSaveFile::TakeKeptAside() {
    std::lock_guard lock(lock_);
    // Emptied as it is read, so each event is reported once.
    return std::exchange(keptAside_, std::nullopt);
}

std::shared_ptr<PlayerData> LocalSaveFile::Load() {
    WaitForPendingWrites();
    std::lock_guard lock(lock_);
    if (!path_) {
        Log::Info("No local save file found");
        return nullptr;
    }
    engine::FileRead file = engine::ReadRegularFile(*path_, PlayerData::kMaxStoredBytes);
    std::shared_ptr<PlayerData> record;
    // Starts as the read's own message; FromBinary gets the same string for a record it cannot
    // decode.
    std::string error = file.error;
    switch (file.status) {
    case engine::FileRead::Missing:
        Log::Info("No local save file found");
        // With no file there, there is nothing left to protect, so writes are allowed again.
        refusal_.reset();
        writtenSinceLoad_.reset();
        return nullptr;
    case engine::FileRead::Ok:
        record = PlayerData::FromBinary(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(file.content.data()), file.content.size()), &error);
        break;
    case engine::FileRead::Unreadable:
    case engine::FileRead::TooLarge:
        break;
    }
    if (record) {
        refusal_.reset();
        // From here on the file counts as the loaded one: if its record later proves bad,
        // KeepAside moves it instead of taking it for a newer save.
        writtenSinceLoad_.reset();
        return record;
    }
    Log::Error("Error loading local save: " + error);
    // Only the file that failed is moved: under the lock no save of ours replaces it, and one
    // replaced from outside since the read is not ours to judge.
    // A file that could not even be opened has no identity to compare.
    bool opened = !(file.identity == engine::FileIdentity{});
    if (!opened || engine::IdentityOf(*path_) == file.identity) KeepAsideLocked();
    else Log::Warning("ZOK: The local save was replaced while it was read; keeping the new one");
    // Also null when a newer file was left in place; reading that one takes another Load.
    return nullptr;
}

void LocalSaveFile::KeepAside() {
    WaitForPendingWrites();
    std::lock_guard lock(lock_);
    std::error_code ec;
    // symlink_status does not follow links, so a link to nowhere still counts as a file to move.
    if (!path_ || fs::symlink_status(*path_, ec).type() == fs::file_type::not_found) return;
    if (writtenSinceLoad_ && engine::IdentityOf(*path_) == writtenSinceLoad_) {
        Log::Info("ZOK: The local save was written after the record that failed; nothing to keep aside");
        return;
    }
    KeepAsideLocked();
}

void LocalSaveFile::Clear() {
    WaitForPendingWrites();
    std::lock_guard lock(lock_);
    std::error_code ec;
    if (!path_ || fs::symlink_status(*path_, ec).type() == fs::file_type::not_found) {
        Log::Info("ZOK: No local save file found to delete");
        return;
    }
    Log::Info("ZOK: Local save file exists, attempting to delete");
    // Up to three tries, with a pause of 100 ms after an error, in case whatever holds the file
    // lets go.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        fs::remove(*path_, ec);
        if (ec) {
            Log::Warning("ZOK: Attempt " + std::to_string(attempt) + " to delete file failed, retrying...");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        // Success is judged by looking at the path again, not by the result of remove alone.
        if (fs::symlink_status(*path_, ec).type() == fs::file_type::not_found) {
            Log::Info("ZOK: *** LOCAL SAVE FILE DELETED SUCCESSFULLY ***");
            refusal_.reset();
            writtenSinceLoad_.reset();
            return;
        }
    }
    // The state stays as it was, so a refusal remains in force while the file is still there.
    Log::Error("ZOK: Failed to delete local save file after multiple attempts");
}
