// Behaviour components attached by class name, through a closed table of the names the content
// tables use. Names reach this from table rows picked by keys that can come from other players'
// saves, so only these names can ever attach anything.

#include <utility>

#include "engine/core/EngineStatic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Utils/Helpers/Utility.h"

namespace {

struct Entry {
    std::string name;
    Utility::BehaviourFactory factory;
};

// The classes are given again by each run's registration.
std::vector<Entry>& Table() {
    static engine::EngineStatic<std::vector<Entry>> table(std::vector<Entry>{
        {"ShoalingBehaviour", nullptr},      {"JellyBehaviour", nullptr}, {"PufferfishBehaviour", nullptr},
        {"InteractableDecoration", nullptr}, {"CrabMove", nullptr},       {"SubmarineMove", nullptr},
    });
    return *table;
}

Entry* FindEntry(std::string_view className) {
    for (auto& e : Table()) {
        if (e.name == className) return &e;
    }
    return nullptr;
}

}  // namespace

const std::vector<std::string>& Utility::BehaviourClassNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& e : Table()) out.push_back(e.name);
        return out;
    }();
    return names;
}

bool Utility::RegisterBehaviour(std::string_view className, BehaviourFactory factory) {
    Entry* entry = FindEntry(className);
    if (!entry) {
        engine::Log::Error("RegisterBehaviour: '" + std::string(className) + "' is not a behaviour the content tables name");
        return false;
    }
    entry->factory = std::move(factory);
    return true;
}

engine::Component* Utility::AddScriptDynamically(engine::GameObject& gameObject, std::string_view className) {
    Entry* entry = FindEntry(className);
    engine::Component* added = entry && entry->factory ? entry->factory(gameObject) : nullptr;
    if (!added) {
        engine::Log::Error("Script '" + std::string(className) + "' not found. Ensure it is in the correct namespace.");
    }
    return added;
}
