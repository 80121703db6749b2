// Audio clips by resource path ("Sound/SFX/money" -> <asset root>/Sound/SFX/money.wav), cached.
#include <map>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
    return cache;
}
std::string NameOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto file = Resources::Resolve(path, {".wav"});
    if (!file || Resources::IsFolder(path)) return nullptr;
    auto clip = LoadWav(file->string(), NameOf(path));
    if (clip) cache.emplace(std::string(path), clip);
    return clip;
}

bool AudioClip::Exists(std::string_view path) {
    if (Cache().find(path) != Cache().end()) return true;
    return Resources::Resolve(path, {".wav"}).has_value() && !Resources::IsFolder(path);
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<AudioClip>> out;
    for (const auto& entry : Resources::List(folder)) {
        if (entry.isFolder || entry.extension != ".wav") continue;
        if (auto clip = Load(entry.path)) out.push_back(std::move(clip));
    }
    return out;
}

void AudioClip::UnloadUnused() {
    std::erase_if(Cache(), [](const auto& kv) { return kv.second.use_count() == 1; });
}

}  // namespace engine
