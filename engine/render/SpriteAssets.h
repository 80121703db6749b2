#pragma once
// Sprites by resource path, from the asset tree (see SpriteSheet.h for the slicing file).
// Loaded sprites are interned for the run: loading the same path again gives the same objects,
// and sprites stay valid while anything holds them even if the cache is cleared.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteAssets {
public:
    // The first sprite of "Path/Name" (Name.png); nullptr (with a warning) when there is none.
    static std::shared_ptr<Sprite> Load(std::string_view path);
    // A PNG's frames in order; for a folder, every PNG under it (sorted by path) with its frames.
    // Empty when nothing is there.
    static std::vector<std::shared_ptr<Sprite>> LoadAll(std::string_view path);
    // Forgets the interned sprites (held ones stay alive).
    static void ClearCache();
};

}  // namespace engine
