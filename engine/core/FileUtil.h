#pragma once
// Small file helpers shared by the engine's stores and the game's save.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Which file a path named when it was read: the same identity later means the same file.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

struct FileRead {
    enum Status {
        Ok,          // `content` holds the whole file
        Missing,     // nothing at all at the path (not even a link)
        Unreadable,  // something is there but cannot be read as a file: `error` says why
        TooLarge,    // a regular file above the limit
    };
    Status status = Missing;
    std::string content;
    std::string error;
    FileIdentity identity;
};

// Reads a regular file whole without ever blocking on what the path names: a pipe, a device or a
// folder named like the file is reported as unreadable instead of being waited on.
FileRead ReadRegularFile(const std::filesystem::path& file, size_t maxBytes = SIZE_MAX);
// The content of a readable regular file, else nothing.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Writes to a fresh temporary file beside `file` (created exclusively, never through a link),
// syncs it, renames it over `file` and syncs the folder, so that a crash leaves either the old or
// the new content and an acknowledged write survives one. On failure `error` says which step failed
// and `file` is untouched.
bool WriteFileAtomically(const std::filesystem::path& file, std::span<const uint8_t> content, std::string* error = nullptr);
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* error = nullptr);

// The identity of the file `file` names now (links followed), if it can be inspected.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file);

// Moves `file` (whatever it is: file, folder, pipe, link) to `<file><tag>-<n>` with the first free n,
// never replacing anything. Returns the new path, or nothing with `error` set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view tag,
                                               std::string* error = nullptr);

}  // namespace engine
