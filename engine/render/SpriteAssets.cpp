/*
 * Serves sprites from a mutex-guarded map keyed by PNG path, decoding a sheet on its first
 * request. Single files go straight through FramesOf; folders first fill the map in parallel with
 * LoadMissing and then read it back through FramesOf.
 */
#include "engine/render/SpriteAssets.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Parallel.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteSheet.h"

namespace engine {

namespace {
std::mutex gMutex;
std::map<std::filesystem::path, std::vector<std::shared_ptr<Sprite>>> gCache;

std::vector<std::shared_ptr<Sprite>> FramesOf(const std::filesystem::path& png) {
    std::lock_guard lock(gMutex);
    auto it = gCache.find(png);
    // Decodes while holding the lock, so a second caller for the same file waits and shares the
    // result. An empty result is stored too, so a failed PNG is not retried until ClearCache.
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

namespace {
// Decodes the sheets not loaded yet on several cores (most of a folder's cost), then interns them.
void LoadMissing(const std::vector<std::filesystem::path>& pngs) {
    std::vector<std::filesystem::path> missing;
    {
        // Held just for the lookup, leaving the cache usable during the decoding below.
        std::lock_guard lock(gMutex);
        for (const auto& png : pngs)
            if (!gCache.count(png)) missing.push_back(png);
    }
    if (missing.empty()) return;
    // The first on this thread: the image library sets itself up on its first load, which must
    // not happen on several threads at once.
    std::vector<std::vector<std::shared_ptr<Sprite>>> loaded(missing.size());
    loaded[0] = SpriteSheet::Load(missing[0]);
    // Index i fills slot i + 1, so no two tasks write the same element and no lock is needed.
    ParallelFor(missing.size() - 1, [&](size_t i) { loaded[i + 1] = SpriteSheet::Load(missing[i + 1]); });
    std::lock_guard lock(gMutex);
    // emplace keeps an existing entry, so if another thread interned the path meanwhile, its
    // sprites stay the shared ones and these are dropped.
    for (size_t i = 0; i < missing.size(); ++i) gCache.emplace(missing[i], std::move(loaded[i]));
}
}  // namespace

std::vector<std::shared_ptr<Sprite>> SpriteAssets::LoadAll(std::string_view path) {
    std::vector<std::shared_ptr<Sprite>> out;
    if (Resources::IsFolder(path)) {
        std::vector<std::filesystem::path> pngs;
        for (const auto& e : Resources::ListRecursive(path))
            if (!e.isFolder && e.extension == ".png") pngs.push_back(e.file);
        LoadMissing(pngs);
        for (const auto& png : pngs) {
            const auto frames = FramesOf(png);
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
