#include "engine/core/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_set>

#include "engine/core/FileUtil.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
fs::path g_root;

fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// The root's canonical form, worked out once per root while it exists (a root not made yet is
// looked at again next time), and the folders below it known to be real folders reached without
// a link: every file checked would otherwise walk the whole path again.
std::mutex g_canonicalMutex;
fs::path g_canonicalOf, g_canonical;
std::unordered_set<std::string> g_knownFolders;

std::optional<fs::path> CanonicalRoot() {
    const fs::path root = Resources::Root();
    std::lock_guard lock(g_canonicalMutex);
    if (!g_canonical.empty() && g_canonicalOf == root) return g_canonical;
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(root, ec);
    if (ec) return std::nullopt;
    g_knownFolders.clear();
    if (fs::is_directory(canonical, ec)) g_canonicalOf = root, g_canonical = canonical;
    return canonical;
}

bool KnownFolder(const fs::path& dir) {
    std::lock_guard lock(g_canonicalMutex);
    return g_knownFolders.count(dir.native()) > 0;
}

void RememberFolder(const fs::path& dir) {
    std::lock_guard lock(g_canonicalMutex);
    if (g_canonical.empty() || dir.native().compare(0, g_canonical.native().size(), g_canonical.native()) != 0) return;
    g_knownFolders.insert(dir.native());
}

// The canonical form of `p` when it lies inside the canonical root; symlinks that lead out of the
// tree are refused like "..".
std::optional<fs::path> Inside(const fs::path& p) {
    const std::optional<fs::path> canonicalRoot = CanonicalRoot();
    if (!canonicalRoot) return std::nullopt;
    const fs::path& root = *canonicalRoot;
    std::error_code ec;
    fs::path real = fs::weakly_canonical(p, ec);
    if (ec) return std::nullopt;
    auto r = root.begin(), q = real.begin();
    for (; r != root.end(); ++r, ++q) {
        if (r->empty()) continue;
        if (q == real.end() || *q != *r) return std::nullopt;
    }
    return real;
}

// What a valid resource path (no "..", ".", empty parts or leading slash) names, in canonical
// form, with what is there (followed through a link): each folder on the way is looked at once
// in a run; only a link needs the whole path worked out, to keep it inside the tree.
struct Found {
    fs::path path;
    fs::file_status status;
};
std::optional<Found> Below(std::string_view relative) {
    const std::optional<fs::path> root = CanonicalRoot();
    if (!root) return std::nullopt;
    const fs::path rel{std::string(relative)};
    std::error_code ec;
    auto throughLink = [&]() -> std::optional<Found> {
        std::optional<fs::path> real = Inside(*root / rel);
        if (!real) return std::nullopt;
        std::error_code e;
        return Found{*real, fs::status(*real, e)};
    };
    fs::path dir = *root;
    for (auto part = rel.begin(); std::next(part) != rel.end(); ++part) {
        dir /= *part;
        if (KnownFolder(dir)) continue;
        const fs::file_status st = fs::symlink_status(dir, ec);
        if (fs::is_symlink(st)) return throughLink();
        if (!fs::is_directory(st)) return std::nullopt;
        RememberFolder(dir);
    }
    fs::path file = dir / rel.filename();
    const fs::file_status st = fs::symlink_status(file, ec);
    if (fs::is_symlink(st)) return throughLink();
    if (!fs::exists(st)) return std::nullopt;
    return Found{std::move(file), st};
}

std::optional<fs::path> ResolveWith(std::string_view path, const std::vector<std::string_view>& exts) {
    if (!Resources::IsValidPath(path) || path.empty()) return std::nullopt;
    if (auto f = Below(path); f && fs::is_regular_file(f->status)) return f->path;
    std::string candidate(path);
    for (std::string_view ext : exts) {
        candidate.resize(path.size());
        candidate += ext;
        if (auto f = Below(candidate); f && fs::is_regular_file(f->status)) return f->path;
    }
    return std::nullopt;
}

// Lists `dir`, a canonical folder inside the root. Only a link can lead out of it, so only links
// are checked (and given as their canonical targets); the rest are `dir` and their names.
void Collect(const fs::path& dir, const std::string& prefix, std::vector<Resources::Entry>& out, bool recursive) {
    std::error_code ec;
    std::vector<Resources::Entry> here;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string fname = it->path().filename().string();
        if (fname.empty() || fname[0] == '.') continue;
        Resources::Entry e;
        std::error_code linkError;
        if (it->is_symlink(linkError) || linkError) {
            std::optional<fs::path> target = Inside(it->path());
            if (!target) continue;
            e.file = std::move(*target);
        } else {
            e.file = dir / fname;
        }
        e.isFolder = it->is_directory(ec);
        if (e.isFolder) {
            e.name = fname;
        } else {
            e.name = it->path().stem().string();
            e.extension = it->path().extension().string();
        }
        e.path = prefix.empty() ? e.name : prefix + "/" + e.name;
        here.push_back(std::move(e));
    }
    std::sort(here.begin(), here.end(), [](const Resources::Entry& a, const Resources::Entry& b) {
        return a.name != b.name ? a.name < b.name : a.extension < b.extension;
    });
    for (auto& e : here) {
        if (recursive && e.isFolder) {
            Collect(e.file, e.path, out, true);
        } else {
            out.push_back(std::move(e));
        }
    }
}
}  // namespace

fs::path Resources::DefaultRoot() {
    if (const char* env = std::getenv("AQUARIUM_ASSET_ROOT"); env && env[0] == '/') return env;
    std::error_code ec;
    fs::path exe = ExecutableFolder();
    if (!exe.empty()) {
        if (fs::is_directory(exe / "assets", ec)) return exe / "assets";
        if (fs::is_directory(exe.parent_path() / "assets", ec)) return exe.parent_path() / "assets";
    }
    return fs::current_path(ec) / "assets";
}

fs::path Resources::Root() {
    if (g_root.empty()) g_root = DefaultRoot();
    return g_root;
}

void Resources::SetRoot(fs::path root) { g_root = std::move(root); }

bool Resources::IsValidPath(std::string_view path) {
    if (path.empty()) return true;  // the root itself
    if (path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view path, std::initializer_list<std::string_view> extensions) {
    return ResolveWith(path, std::vector<std::string_view>(extensions));
}

std::optional<fs::path> Resources::Resolve(std::string_view path, const std::vector<std::string>& extensions) {
    return ResolveWith(path, std::vector<std::string_view>(extensions.begin(), extensions.end()));
}

namespace {
// The canonical form of a folder inside the root.
std::optional<fs::path> FolderInside(std::string_view path) {
    if (!Resources::IsValidPath(path)) return std::nullopt;
    if (path.empty()) {
        std::optional<fs::path> root = CanonicalRoot();
        std::error_code ec;
        return root && fs::is_directory(*root, ec) ? root : std::nullopt;
    }
    std::optional<Found> f = Below(path);
    if (!f || !fs::is_directory(f->status)) return std::nullopt;
    return f->path;
}
}  // namespace

bool Resources::IsFolder(std::string_view path) { return FolderInside(path).has_value(); }

std::vector<Resources::Entry> Resources::List(std::string_view folder) {
    std::vector<Entry> out;
    if (auto dir = FolderInside(folder)) Collect(*dir, std::string(folder), out, false);
    return out;
}

std::vector<Resources::Entry> Resources::ListRecursive(std::string_view folder) {
    std::vector<Entry> out;
    if (auto dir = FolderInside(folder)) Collect(*dir, std::string(folder), out, true);
    return out;
}

std::optional<std::string> Resources::ReadText(std::string_view path) {
    auto file = ResolveWith(path, {".txt", ".json", ".csv", ".xml"});
    if (!file) return std::nullopt;
    return ReadWholeFile(*file);
}

std::optional<std::vector<uint8_t>> Resources::ReadBytes(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions) {
    auto file = ResolveWith(path, std::vector<std::string_view>(extensions));
    if (!file) return std::nullopt;
    auto text = ReadWholeFile(*file);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

}  // namespace engine
