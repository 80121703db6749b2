/*
 * Holds three tables from name to callable, for scenes, templates and components, and the static
 * calls that fill and search them. Registering a name again replaces its entry. The scene calls
 * that need a running engine ask Engine::Current first and have a fallback for when there is none.
 */
#include <algorithm>
#include <map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

namespace engine {
namespace {
template <class V>
using Table = std::map<std::string, V, std::less<>>;

// Built on first call, so registration from another file's static initialiser finds a ready table
// whatever the initialisation order.
Table<SceneManager::Builder>& Scenes() {
    static Table<SceneManager::Builder> t;
    return t;
}
Table<Templates::Builder>& TemplateTable() {
    static Table<Templates::Builder> t;
    return t;
}
Table<ComponentRegistry::Adder>& Components() {
    static Table<ComponentRegistry::Adder> t;
    return t;
}
}  // namespace

void SceneManager::Register(std::string name, Builder builder) { Scenes()[std::move(name)] = std::move(builder); }
bool SceneManager::IsRegistered(std::string_view name) { return Scenes().find(name) != Scenes().end(); }
std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : Scenes()) out.push_back(k);
    return out;
}
// The pointer leads into the map entry. Adding other names leaves it valid, while registering the
// same name changes the builder behind it.
const SceneManager::Builder* SceneManager::Find(std::string_view name) {
    auto it = Scenes().find(name);
    return it == Scenes().end() ? nullptr : &it->second;
}
void SceneManager::LoadScene(std::string_view name) {
    // Without an engine the request is dropped.
    if (Engine* e = Engine::Current()) e->RequestSceneLoad(std::string(name));
}
Scene SceneManager::GetActiveScene() {
    Engine* e = Engine::Current();
    return Scene{e ? e->activeSceneName() : std::string()};
}
Event<const Scene&>& SceneManager::sceneLoaded() {
    static Event<const Scene&> detached;  // used only when no engine runs
    Engine* e = Engine::Current();
    return e ? e->sceneLoadedEvent() : detached;
}

void Templates::Register(std::string path, Builder builder) { TemplateTable()[std::move(path)] = std::move(builder); }
bool Templates::Exists(std::string_view path) { return TemplateTable().find(path) != TemplateTable().end(); }
const Templates::Builder* Templates::Find(std::string_view path) {
    auto it = TemplateTable().find(path);
    return it == TemplateTable().end() ? nullptr : &it->second;
}
std::vector<std::string> Templates::List(std::string_view folder) {
    std::string prefix(folder);
    // The closing slash keeps the match to whole folder names: "fish" becomes "fish/", which
    // matches "fish/red" but not "fishing/rod". An empty folder lists every non-empty path.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<std::string> out;
    for (auto& [k, v] : TemplateTable())
        if (k.size() > prefix.size() && k.compare(0, prefix.size(), prefix) == 0) out.push_back(k);
    return out;  // the map keeps them sorted
}
void Templates::RemoveUnder(std::string_view folder) {
    // List returns copies of the names, so erasing does not disturb a walk over the table.
    for (const std::string& path : List(folder)) TemplateTable().erase(TemplateTable().find(path));
}

void ComponentRegistry::Register(std::string className, Adder adder) {
    Components()[std::move(className)] = std::move(adder);
}
bool ComponentRegistry::Contains(std::string_view className) {
    return Components().find(className) != Components().end();
}
// An unknown name gives null and leaves the object untouched.
Component* ComponentRegistry::Add(GameObject& go, std::string_view className) {
    auto it = Components().find(className);
    return it == Components().end() ? nullptr : it->second(go);
}

}  // namespace engine
