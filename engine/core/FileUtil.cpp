/*
 * Reads files whole, replaces them through a temporary file and a rename, and moves files out of
 * the way, all on POSIX descriptors. A failed system call becomes a status, a false or an empty
 * optional, mostly with a text built by Why from the errno of the failing step. ReadWholeFile
 * reduces ReadRegularFile to content or nothing, and both write overloads end in the span version.
 * The identity stored by a read can be compared with a later IdentityOf to see whether the path
 * still names the same file.
 */
#include "engine/core/FileUtil.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace engine {

namespace {

// Takes the error number by value, so callers can save errno before a clean-up call such as close
// overwrites it.
std::string Why(const char* what, const std::filesystem::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// Turns the low 48 bits of one draw into 12 hex digits, lowest digit first. The generator is per
// thread, so concurrent writers need no lock.
std::string RandomSuffix() {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::string s;
    uint64_t v = rng();
    for (int i = 0; i < 12; ++i, v >>= 4) s += hex[v & 15];
    return s;
}

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& file, size_t maxBytes) {
    FileRead out;
    // Non-blocking, so that opening a pipe or a device does not wait for a writer.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // Saved because the lstat below sets errno itself, and the message must name the reason
        // open failed.
        int err = errno;
        struct stat st;
        // A dangling link is something in the way, not an absent file.
        if (err == ENOENT && ::lstat(file.c_str(), &st) != 0) return out;
        out.status = FileRead::Unreadable;
        out.error = Why("cannot open", file, err);
        return out;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        out.status = FileRead::Unreadable;
        out.error = Why("cannot inspect", file, errno);
        ::close(fd);
        return out;
    }
    // Taken from the open descriptor, not from the path, so it describes the very file being read
    // even if the path is replaced meanwhile. It is also filled in for results that end as not
    // regular or too large.
    out.identity = {st.st_dev, st.st_ino};
    if (!S_ISREG(st.st_mode)) {
        out.status = FileRead::Unreadable;
        out.error = file.string() + " is not a regular file";
        ::close(fd);
        return out;
    }
    // Checked before the buffer is sized, so an oversized file costs no allocation.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        out.status = FileRead::TooLarge;
        out.error = "file of " + std::to_string(st.st_size) + " bytes exceeds the limit";
        ::close(fd);
        return out;
    }
    out.content.resize(static_cast<size_t>(st.st_size));
    size_t have = 0;
    for (;;) {
        // A full buffer must grow before the next read: a read of zero bytes returns 0 and would
        // pass for the end of the file.
        if (have == out.content.size()) {
            // The file may have grown since fstat: read on until its end, within the limit.
            if (out.content.size() >= maxBytes) {
                // At the limit, one extra byte tells an exact fit from an overrun. With maxBytes
                // 100, a 100-byte file gives 0 here and ends as Ok, while one that has grown to
                // 101 gives 1 and ends as TooLarge.
                char probe;
                ssize_t n = ::read(fd, &probe, 1);
                if (n == 0) break;
                if (n < 0 && errno == EINTR) continue;
                out.status = n < 0 ? FileRead::Unreadable : FileRead::TooLarge;
                out.error = n < 0 ? Why("cannot read", file, errno) : "file exceeds the limit";
                out.content.clear();
                ::close(fd);
                return out;
            }
            // A 100-byte file fills its buffer, grows it to 100 * 2 + 4096 = 4296, and the next
            // read returns 0. The added 4096 lets a file whose reported size is 0 grow too.
            out.content.resize(std::min(maxBytes, out.content.size() * 2 + 4096));
        }
        ssize_t n = ::read(fd, out.content.data() + have, out.content.size() - have);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            out.status = FileRead::Unreadable;
            out.error = Why("cannot read", file, errno);
            out.content.clear();
            ::close(fd);
            return out;
        }
        have += static_cast<size_t>(n);
    }
    // Cuts off the unused growth, and also covers a file that shrank after fstat.
    out.content.resize(have);
    ::close(fd);
    out.status = FileRead::Ok;
    return out;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    FileRead r = ReadRegularFile(file);
    if (r.status != FileRead::Ok) return std::nullopt;
    return std::move(r.content);
}

bool WriteFileAtomically(const std::filesystem::path& file, std::span<const uint8_t> content, std::string* error) {
    // A bare file name has an empty parent path, so "." stands in as the folder to open and sync
    // at the end.
    std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return SetError(error, "cannot create " + folder.string() + ": " + ec.message()), false;
    }
    std::filesystem::path temp;
    int fd = -1;
    // Only a name collision (EEXIST) is worth another suffix; any other error would repeat, so it
    // ends the loop with errno intact for the message.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = file;
        temp += ".tmp-" + RandomSuffix();
        // The rename carries this file's mode along, so the final file is readable and writable by
        // its owner alone, whatever mode the old one had.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return SetError(error, Why("cannot create", temp, errno)), false;
    // Shared exit for the steps up to the rename: it closes the descriptor if still open and
    // removes the temporary file. The errno argument is evaluated before either call can change
    // it.
    auto fail = [&](const char* what, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        SetError(error, Why(what, temp, err));
        return false;
    };
    const uint8_t* p = content.data();
    size_t left = content.size();
    // write may accept fewer bytes than asked, so the loop advances by what was taken.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write", errno);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Must come before the rename; otherwise a crash could leave the final name pointing at data
    // that had not reached the disk.
    if (::fsync(fd) != 0) return fail("cannot flush", errno);
    int closed = ::close(fd);
    // Cleared even when close failed, so that fail does not close the same number twice.
    fd = -1;
    if (closed != 0) return fail("cannot close", errno);
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("cannot move into place", errno);
    // The rename itself is durable only once the folder is synced.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return SetError(error, Why("cannot open the folder", folder, errno)), false;
    int synced = ::fsync(dir);
    int err = errno;
    ::close(dir);
    // EINVAL means this folder does not support syncing, which is accepted as success.
    if (synced != 0 && err != EINVAL) return SetError(error, Why("cannot flush the folder", folder, err)), false;
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string* error) {
    return WriteFileAtomically(file, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(content.data()), content.size()),
                               error);
}

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file) {
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

// With the tag ".bad", "save" becomes "save.bad-1", or "save.bad-2" if the first name is taken.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view tag, std::string* error) {
    for (int n = 1; n <= 10000; ++n) {
        std::filesystem::path aside = file;
        aside += std::string(tag) + "-" + std::to_string(n);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno == EINVAL) {
            // A file system without the no-replace rename: look first, then rename.
            std::error_code ec;
            // symlink_status does not follow links, so a dangling link still counts as a taken
            // name.
            if (std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found) continue;
            if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
        }
        SetError(error, Why("cannot move aside", file, errno));
        return std::nullopt;
    }
    SetError(error, "no free name to keep " + file.string() + " aside");
    return std::nullopt;
}

}  // namespace engine
