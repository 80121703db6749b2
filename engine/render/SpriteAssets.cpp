#include "engine/render/SpriteAssets.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteSheet.h"

namespace engine {

namespace {
std::mutex gMutex;
std::map<std::filesystem::path, std::vector<std::shared_ptr<Sprite>>> gCache;

std::vector<std::shared_ptr<Sprite>> FramesOf(const std::filesystem::path& png) {
    std::lock_guard lock(gMutex);
    auto it = gCache.find(png);
    if (it == gCache.end()) it = gCache.emplace(png, SpriteSheet::Load(png)).first;
    return it->second;
}
}  // namespace

std::shared_ptr<Sprite> SpriteAssets::Load(std::string_view path) {
    auto file = Resources::Resolve(path, {".png"});
    if (file && file->extension() == ".png") {
        const auto frames = FramesOf(*file);
        if (!frames.empty()) return frames.front();
    }
    Log::Warning("Resources: no sprite at \"" + std::string(path) + "\"");
    return nullptr;
}

std::vector<std::shared_ptr<Sprite>> SpriteAssets::LoadAll(std::string_view path) {
    std::vector<std::shared_ptr<Sprite>> out;
    if (Resources::IsFolder(path)) {
        for (const auto& e : Resources::ListRecursive(path)) {
            if (e.isFolder || e.extension != ".png") continue;
            const auto frames = FramesOf(e.file);
            out.insert(out.end(), frames.begin(), frames.end());
        }
        return out;
    }
    if (auto file = Resources::Resolve(path, {".png"}); file && file->extension() == ".png") out = FramesOf(*file);
    return out;
}

void SpriteAssets::ClearCache() {
    std::lock_guard lock(gMutex);
    gCache.clear();
}

}  // namespace engine
