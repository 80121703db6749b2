#pragma once
// Sprites from a PNG and its optional slicing file "<name>.json" beside it:
//   {"ppu": 16, "filter": "point",
//    "frames": [{"name": "Goldfish_0", "x": 0, "y": 0, "w": 16, "h": 16, "px": 0.5, "py": 0.5,
//                "border": [left, bottom, right, top]}, ...]}
// or, for a regular sheet, "grid": {"w": 16, "h": 16, "count": 4} (row by row from the top-left;
// "px"/"py" beside "ppu" set the pivot of every cell). x, y are pixels from the top-left corner;
// the pivot is normalised from the frame's bottom-left. Unnamed frames are "<name>_<index>".
// Without a slicing file the whole PNG is one sprite named after the file, pivot at its centre.

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine::SpriteSheet {

// Empty (with a logged error) when the PNG or its slicing file cannot be read.
std::vector<std::shared_ptr<Sprite>> Load(const std::filesystem::path& png);
// Slices `texture` as the slicing text says; `baseName` names unnamed frames.
std::vector<std::shared_ptr<Sprite>> Slice(const std::shared_ptr<Texture>& texture, std::string_view json,
                                           std::string_view baseName);

}  // namespace engine::SpriteSheet
