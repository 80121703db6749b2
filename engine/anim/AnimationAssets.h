#pragma once
// Animation assets by resource path. A clip file (".json") names a sprite sheet and its frames:
//   {"sprites": "Art/Fish/Goldfish", "frames": ["Goldfish_0", "Goldfish_1"], "fps": 6, "loop": true}
// ("frames" missing: every frame of the sheet; "fps" missing: 12; "loop" missing: true).
// A controller file is either one clip (a single state, named after the file) or
//   {"default": "Swim", "states": [{"name": "Swim", ...clip fields...}, ...]}.
// Loaded assets are shared for the run: the same path gives the same object.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

class AnimationAssets {
public:
    // nullptr when the file is missing; nullptr and a logged error when it is malformed.
    static std::shared_ptr<AnimatorController> LoadController(std::string_view path);
    static std::shared_ptr<AnimationClip> LoadClip(std::string_view path);
    // Every controller or clip file under a folder (sorted by path), each named after its file.
    static std::vector<std::shared_ptr<AnimatorController>> LoadAllControllers(std::string_view folder);
    static std::vector<std::shared_ptr<AnimationClip>> LoadAllClips(std::string_view folder);
    static void ClearCache();
};

}  // namespace engine
