#include "engine/core/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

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

// The canonical form of `p` when it lies inside the canonical root; symlinks that lead out of the
// tree are refused like "..".
std::optional<fs::path> Inside(const fs::path& p) {
    std::error_code ec;
    fs::path root = fs::weakly_canonical(Resources::Root(), ec);
    if (ec) return std::nullopt;
    fs::path real = fs::weakly_canonical(p, ec);
    if (ec) return std::nullopt;
    auto r = root.begin(), q = real.begin();
    for (; r != root.end(); ++r, ++q) {
        if (r->empty()) continue;
        if (q == real.end() || *q != *r) return std::nullopt;
    }
    return real;
}

std::optional<fs::path> ResolveWith(std::string_view path, const std::vector<std::string_view>& exts) {
    if (!Resources::IsValidPath(path) || path.empty()) return std::nullopt;
    fs::path base = Resources::Root() / fs::path(std::string(path));
    std::error_code ec;
    if (fs::is_regular_file(base, ec)) return Inside(base);
    for (std::string_view ext : exts) {
        fs::path candidate = base;
        candidate += std::string(ext);
        if (fs::is_regular_file(candidate, ec)) return Inside(candidate);
    }
    return std::nullopt;
}

void Collect(const fs::path& dir, const std::string& prefix, std::vector<Resources::Entry>& out, bool recursive) {
    std::error_code ec;
    std::vector<Resources::Entry> here;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string fname = it->path().filename().string();
        if (fname.empty() || fname[0] == '.') continue;
        if (!Inside(it->path())) continue;
        Resources::Entry e;
        e.file = it->path();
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

bool Resources::IsFolder(std::string_view path) {
    if (!IsValidPath(path)) return false;
    fs::path p = path.empty() ? Root() : Root() / fs::path(std::string(path));
    std::error_code ec;
    return fs::is_directory(p, ec) && Inside(p).has_value();
}

std::vector<Resources::Entry> Resources::List(std::string_view folder) {
    std::vector<Entry> out;
    if (!IsFolder(folder)) return out;
    Collect(folder.empty() ? Root() : Root() / fs::path(std::string(folder)), std::string(folder), out, false);
    return out;
}

std::vector<Resources::Entry> Resources::ListRecursive(std::string_view folder) {
    std::vector<Entry> out;
    if (!IsFolder(folder)) return out;
    Collect(folder.empty() ? Root() : Root() / fs::path(std::string(folder)), std::string(folder), out, true);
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
