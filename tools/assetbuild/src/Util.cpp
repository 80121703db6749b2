/*
 * File, hashing and string helpers that keep no state between calls. File failures are reported as
 * exceptions that name the path, and Split relies on Trim to clean its pieces.
 */
#include "Util.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetbuild {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes to a sibling .tmp file and renames it over the target, so readers of the path don't see a
// half-written file. The inner scope closes the stream before the rename.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view data) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, path);
}

uint64_t Fnv1a(std::string_view data, uint64_t seed) {
    uint64_t h = seed;
    // Unsigned bytes keep values above 127 from sign-extending into the upper bits of the hash.
    for (unsigned char c : data) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Runs one step past the end to flush the last piece. Blank pieces are dropped: "a, ,b" split
    // at commas gives a and b.
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            std::string part = Trim(s.substr(start, i - start));
            if (!part.empty()) parts.push_back(part);
            start = i + 1;
        }
    return parts;
}

std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r' || s[a] == '\n')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n')) --b;
    return std::string(s.substr(a, b - a));
}

}  // namespace assetbuild
