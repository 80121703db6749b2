/*
 * Turns JSON descriptions of sprite animations into clips and animator controllers, and keeps each
 * result by its path so that later requests share one object. Both kinds of load take the same
 * way: look in the cache, read and check the JSON, build clips from its fields, then store the
 * finished object. Only successes are stored, so a path that failed is read again, and its errors
 * logged again, on the next request. Clips and controllers have separate caches, and a controller
 * builds its own clips instead of taking cached ones. The caches have no lock, so calls must not
 * overlap between threads.
 */
#include "engine/anim/AnimationAssets.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteAssets.h"

namespace engine {
namespace {

// Asset files are small; anything bigger is not one of ours.
constexpr size_t kMaxFileBytes = 1 << 20;
// Bounds both the "frames" list of a clip and the "states" list of a controller. A clip that takes
// its whole sheet is not held to it.
constexpr size_t kMaxFrames = 4096;

// The transparent comparator lets find take a string_view, so a cache hit builds no temporary
// string.
std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>>& Controllers() {
    static std::map<std::string, std::shared_ptr<AnimatorController>, std::less<>> m;
    return m;
}
std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>>& Clips() {
    static std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> m;
    return m;
}

// "Fish/Guppy/Swim" gives "Swim"; a path without a slash comes back whole.
std::string BaseName(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void Fail(std::string_view path, const std::string& why) {
    Log::Error("Animation asset \"" + std::string(path) + "\": " + why);
}

// Has three outcomes: nullopt, with nothing logged here, when the file is not found or cannot be
// read; a null JSON value when its content was refused and the reason logged; otherwise an object.
// Callers must test for both failures before using the fields.
std::optional<nlohmann::json> ReadJson(std::string_view path) {
    auto file = Resources::Resolve(path, {".json"});
    if (!file) return std::nullopt;
    auto text = ReadWholeFile(*file);
    if (!text) return std::nullopt;
    if (text->size() > kMaxFileBytes) {
        Fail(path, "file too large");
        return nlohmann::json();
    }
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // which the next line catches.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Fail(path, "not a JSON object");
        return nlohmann::json();
    }
    return j;
}

// Builds a clip from its fields; nullptr (logged) when they are wrong.
std::shared_ptr<AnimationClip> ClipFrom(const nlohmann::json& j, std::string name, std::string_view path) {
    auto sheet = j.find("sprites");
    if (sheet == j.end() || !sheet->is_string()) {
        Fail(path, "\"sprites\" must name a sprite sheet");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    if (auto fps = j.find("fps"); fps != j.end()) {
        // The type is tested first because get throws on a value of another type. Zero is
        // accepted, and a file without "fps" keeps the clip's default rate.
        if (!fps->is_number() || !(fps->get<double>() >= 0)) {
            Fail(path, "\"fps\" must be a number of at least 0");
            return nullptr;
        }
        clip->frameRate = fps->get<float>();
    }
    if (auto loop = j.find("loop"); loop != j.end()) {
        if (!loop->is_boolean()) {
            Fail(path, "\"loop\" must be true or false");
            return nullptr;
        }
        clip->loop = loop->get<bool>();
    }
    std::vector<std::shared_ptr<Sprite>> sprites = SpriteAssets::LoadAll(sheet->get<std::string>());
    auto frames = j.find("frames");
    if (frames == j.end()) {
        // Without a "frames" list the clip plays the whole sheet in the order it was loaded.
        clip->frames = std::move(sprites);
    } else {
        if (!frames->is_array() || frames->size() > kMaxFrames) {
            Fail(path, "\"frames\" must be a list of frame names");
            return nullptr;
        }
        for (const auto& f : *frames) {
            if (!f.is_string()) {
                Fail(path, "\"frames\" must be a list of frame names");
                return nullptr;
            }
            // Frames are matched by sprite name and the first match wins. A name may be repeated:
            // "a", "b", "a" gives three frames, two of them sharing one sprite.
            const std::string want = f.get<std::string>();
            std::shared_ptr<Sprite> found;
            for (const auto& s : sprites)
                if (s && s->name() == want) {
                    found = s;
                    break;
                }
            if (!found) {
                Fail(path, "no frame \"" + want + "\" in \"" + sheet->get<std::string>() + "\"");
                // An unknown name costs only that frame, so four names with one wrong give a clip
                // of three. An entry that is not a string fails the whole clip.
                continue;
            }
            clip->frames.push_back(std::move(found));
        }
    }
    if (clip->frames.empty()) Log::Warning("Animation asset \"" + std::string(path) + "\" has no frames");
    return clip;
}

}  // namespace

// Needs "sprites" at the top level of the file, so a file that only lists states is refused with a
// logged error.
std::shared_ptr<AnimationClip> AnimationAssets::LoadClip(std::string_view path) {
    if (auto it = Clips().find(path); it != Clips().end()) return it->second;
    auto j = ReadJson(path);
    if (!j || j->is_null()) return nullptr;
    auto clip = ClipFrom(*j, BaseName(path), path);
    if (clip) Clips().emplace(std::string(path), clip);
    return clip;
}

// Accepts two layouts: a "states" list with one clip per entry, or a plain clip file, which
// becomes a single state named after the file.
std::shared_ptr<AnimatorController> AnimationAssets::LoadController(std::string_view path) {
    if (auto it = Controllers().find(path); it != Controllers().end()) return it->second;
    auto j = ReadJson(path);
    if (!j || j->is_null()) return nullptr;
    auto controller = std::make_shared<AnimatorController>();
    controller->name = BaseName(path);
    if (auto states = j->find("states"); states != j->end()) {
        if (!states->is_array() || states->empty() || states->size() > kMaxFrames) {
            Fail(path, "\"states\" must be a non-empty list");
            return nullptr;
        }
        for (const auto& s : *states) {
            auto name = s.is_object() ? s.find("name") : s.end();
            // The order of these tests matters: the iterator is dereferenced only once the entry
            // is known to be an object that has a "name".
            if (!s.is_object() || name == s.end() || !name->is_string() || name->get<std::string>().empty()) {
                Fail(path, "every state needs a \"name\"");
                return nullptr;
            }
            // The state's own object holds the clip's fields, so each state has its own sheet,
            // rate and loop setting. One bad state fails the whole controller.
            auto clip = ClipFrom(s, name->get<std::string>(), path);
            if (!clip) return nullptr;
            controller->AddState(name->get<std::string>(), std::move(clip));
        }
        // Checked after all states are added, so it can name any of them, whatever their order.
        if (auto d = j->find("default"); d != j->end()) {
            if (!d->is_string() || !controller->FindState(d->get<std::string>())) {
                Fail(path, "\"default\" must name one of the states");
                return nullptr;
            }
            controller->defaultState = d->get<std::string>();
        }
    } else {
        auto clip = ClipFrom(*j, controller->name, path);
        if (!clip) return nullptr;
        controller->AddState(controller->name, std::move(clip));
    }
    Controllers().emplace(std::string(path), controller);
    return controller;
}

// Files that fail to load are left out, so the result can be shorter than the folder's list of
// JSON files.
std::vector<std::shared_ptr<AnimatorController>> AnimationAssets::LoadAllControllers(std::string_view folder) {
    std::vector<std::shared_ptr<AnimatorController>> out;
    for (const auto& e : Resources::ListRecursive(folder))
        if (!e.isFolder && e.extension == ".json")
            if (auto c = LoadController(e.path)) out.push_back(std::move(c));
    return out;
}

std::vector<std::shared_ptr<AnimationClip>> AnimationAssets::LoadAllClips(std::string_view folder) {
    std::vector<std::shared_ptr<AnimationClip>> out;
    for (const auto& e : Resources::ListRecursive(folder))
        if (!e.isFolder && e.extension == ".json")
            if (auto c = LoadClip(e.path)) out.push_back(std::move(c));
    return out;
}

// Drops only the caches' own references: objects still held elsewhere live on, and the next load
// of the same path builds a new, separate object.
void AnimationAssets::ClearCache() {
    Controllers().clear();
    Clips().clear();
}

}  // namespace engine
