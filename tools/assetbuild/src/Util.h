/*
 * Declares stateless helpers for files, hashing and text.
 */
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace assetbuild {

std::string ReadFile(const std::filesystem::path& path);  // throws when missing
void WriteFileAtomically(const std::filesystem::path& path, std::string_view data);
// Pass an earlier result as seed to hash data in pieces; the result equals hashing the joined
// bytes.
uint64_t Fnv1a(std::string_view data, uint64_t seed = 1469598103934665603ull);
std::vector<std::string> Split(std::string_view s, char sep);
std::string Trim(std::string_view s);

}  // namespace assetbuild
