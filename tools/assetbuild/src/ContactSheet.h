#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace assetbuild {

// Draws every sheet found under the given folders of a built tree into one labelled PNG;
// allFrames shows each sheet's frames side by side, otherwise only its first frame.
// Returns the number of sheets drawn.
int WriteContactSheet(const std::filesystem::path& tree, const std::vector<std::string>& folders,
                      const std::filesystem::path& png, bool allFrames, int cell);

}  // namespace assetbuild
