#pragma once
// Small file helpers shared by the engine's stores.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);
// Writes to a temporary file next to `file`, flushes it to disk and renames it over `file`, so a
// crash leaves either the old or the new content, never a mix.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace engine
