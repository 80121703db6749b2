#pragma once
// Scenes are registered by name with a builder that creates their objects. Loading replaces
// every object that is not persistent and happens at the end of the frame; the new scene's
// Awake/OnEnable all run, then the sceneLoaded listeners, then Start in the next frame.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

struct Scene {
    std::string name;
    bool IsValid() const { return !name.empty(); }
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    // Registering a name again replaces its builder.
    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    static std::vector<std::string> RegisteredNames();
    // Deferred to the end of the frame; the caller's code after the call still runs. An unknown
    // name logs an error and changes nothing. The last request of a frame wins.
    static void LoadScene(std::string_view name);
    static Scene GetActiveScene();
    // Called with the scene's name after its objects' Awake and OnEnable, before their Start.
    static Event<const Scene&>& sceneLoaded();

    static const Builder* Find(std::string_view name);
};

}  // namespace engine
