#pragma once
// Templates (prefabs): builders registered under a resource path ("Prefabs/LoadingScreen").
// A builder creates one top-level object tree and returns its root; Instantiate (Engine.h) runs
// it, places the copy and then wakes its components.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Templates {
public:
    using Builder = std::function<GameObject*()>;
    static void Register(std::string path, Builder builder);
    static bool Exists(std::string_view path);
    static const Builder* Find(std::string_view path);
    // Paths of the templates directly or indirectly under `folder` ("Prefabs"), sorted.
    static std::vector<std::string> List(std::string_view folder);
    // Forgets the templates under `folder` (the table is process-wide: tests clean up after them).
    static void RemoveUnder(std::string_view folder);
};

// A template reference that components keep as a field (an empty path means none).
struct Prefab {
    std::string path;
    explicit operator bool() const { return Templates::Exists(path); }
};

}  // namespace engine
