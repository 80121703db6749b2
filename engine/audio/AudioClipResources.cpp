// Audio clips by resource path ("Sound/SFX/money" -> <asset root>/Sound/SFX/money.wav), cached.
#include <map>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Parallel.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
// Made on first use and shared by the functions below, without a lock. std::less<> lets a
// string_view be looked up without building a string.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
    return cache;
}
std::string NameOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    // "Sound/SFX/money" gives "money"; a path without a slash is its own name.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto file = Resources::Resolve(path, {".wav"});
    if (!file || Resources::IsFolder(path)) return nullptr;
    auto clip = LoadWav(file->string(), NameOf(path));
    // Only successes are stored, so a path that failed is tried again on the next call.
    if (clip) cache.emplace(std::string(path), clip);
    return clip;
}

bool AudioClip::Exists(std::string_view path) {
    if (Cache().find(path) != Cache().end()) return true;
    // The file is not opened, so a true answer does not promise that Load can read it.
    return Resources::Resolve(path, {".wav"}).has_value() && !Resources::IsFolder(path);
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadAll(std::string_view folder) {
    // The clips not loaded yet are read on several cores (long ones take a while), then cached
    // and listed in the folder's order.
    std::vector<Resources::Entry> wavs;
    for (auto& entry : Resources::List(folder))
        if (!entry.isFolder && entry.extension == ".wav") wavs.push_back(std::move(entry));
    // Sized before the parallel part so that each worker writes only its own slot and the vector
    // does not move under them.
    std::vector<std::shared_ptr<AudioClip>> clips(wavs.size());
    std::vector<size_t> missing;
    for (size_t i = 0; i < wavs.size(); ++i) {
        if (auto it = Cache().find(wavs[i].path); it != Cache().end())
            clips[i] = it->second;
        else
            missing.push_back(i);
    }
    // The workers must stay away from Cache(); it is read before this call and filled after it.
    // The loop below also relies on all the loads being finished when ParallelFor returns.
    ParallelFor(missing.size(), [&](size_t k) {
        const Resources::Entry& e = wavs[missing[k]];
        clips[missing[k]] = LoadWav(e.file.string(), NameOf(e.path));
    });
    std::vector<std::shared_ptr<AudioClip>> out;
    for (size_t i = 0; i < wavs.size(); ++i) {
        // Unreadable files are left out, so the result can be shorter than the folder's list of
        // clips.
        if (!clips[i]) continue;
        Cache().emplace(wavs[i].path, clips[i]);
        out.push_back(std::move(clips[i]));
    }
    return out;
}

void AudioClip::UnloadUnused() {
    // A count of 1 means that the cache is the only owner; clips held elsewhere stay, and later
    // loads still share them.
    std::erase_if(Cache(), [](const auto& kv) { return kv.second.use_count() == 1; });
}

}  // namespace engine
