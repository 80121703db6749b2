#pragma once
// GameObject: a named node of a scene with a Transform and an ordered list of components.
// Objects are owned by the engine; code keeps Ref<GameObject> across calls, never raw pointers.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject final : public Object {
    struct Key {};

public:
    // Creates an active object at the top level of the active scene, or under `parent` with zero
    // local position. Added components get Awake at once (unless a scene or template is building).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    GameObject(Key, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs Awake (first time), OnEnable and queues Start for the subtree's components;
    // deactivation runs OnDisable and ends their sequences.
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    // "DontDestroyOnLoad" for persistent objects, else the active scene's name.
    const std::string& sceneName() const;
    bool IsPersistent() const;

    template <class T, class... Args> T* AddComponent(Args&&... args);
    // Adds a component by its registered class name; nullptr when the name is unknown.
    Component* AddComponent(std::string_view className);
    template <class T> T* GetComponent() const;
    template <class T> bool TryGetComponent(T*& out) const { return (out = GetComponent<T>()) != nullptr; }
    template <class T> std::vector<T*> GetComponents() const;
    // Depth first, this object first, children in sibling order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // First active object of that name in the loaded scenes (persistent included), in hierarchy
    // order. A name with '/' is a path: "Canvas/PlayerBar", "/Level/Fish" (leading '/': from a root).
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class Transform;
    Component* Attach(std::unique_ptr<Component> component, Component::Cloner cloner);
    template <class T> static std::unique_ptr<Component> CloneAs(const Component& c);
    // Depth-first walk of the subtree (skipping inactive ones unless asked) until `visit` returns true.
    using Visitor = bool (*)(const GameObject&, void*);
    void VisitDepthFirst(bool includeInactive, Visitor visit, void* context) const;
    GameObject* parentObject() const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;  // meaningful on top-level objects
    int64_t listIndex_ = -1;   // position in the engine's object list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates ----

template <class T>
std::unique_ptr<Component> GameObject::CloneAs(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(c));
    } else {
        return nullptr;
    }
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned), &GameObject::CloneAs<T>);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->IsPendingDestroy())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->IsPendingDestroy())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitDepthFirst(
        includeInactive,
        [](const GameObject& go, void* ctx) { return (*static_cast<T**>(ctx) = go.GetComponent<T>()) != nullptr; },
        &found);
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitDepthFirst(
        includeInactive,
        [](const GameObject& go, void* ctx) {
            for (T* t : go.GetComponents<T>()) static_cast<std::vector<T*>*>(ctx)->push_back(t);
            return false;
        },
        &out);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parentObject())
        if (go->activeInHierarchy())
            if (T* c = go->GetComponent<T>()) return c;
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine
