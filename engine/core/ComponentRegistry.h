#pragma once
// Component types by class name, for code that attaches behaviours named in data tables.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {

class Component;
class GameObject;

class ComponentRegistry {
public:
    using Adder = std::function<Component*(GameObject&)>;
    static void Register(std::string className, Adder adder);
    static bool Contains(std::string_view className);
    // nullptr when the name is unknown.
    static Component* Add(GameObject& go, std::string_view className);
};

template <class T>
void RegisterComponent(std::string className) {
    ComponentRegistry::Register(std::move(className),
                                [](GameObject& go) -> Component* { return go.template AddComponent<T>(); });
}

}  // namespace engine
