#pragma once
// Component: behaviour attached to a GameObject. The engine calls the virtual callbacks below;
// each states when it runs. Components of an object run in the order they were added.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Coroutine;
class CoroutineHandle;
namespace detail {
class CoroutineScheduler;
}

class Component : public Object {
public:
    Component() = default;
    // Copies the derived class's fields; the copy belongs to no object until the engine adds it.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    // Disabling calls OnDisable, stops Update/LateUpdate and ends sequences hosted here.
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable: enabled and the object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Runs the sequence's first step at once and the rest from the frame loop; it ends when this
    // component is disabled or destroyed, or through the handle. Inactive hosts refuse (empty handle).
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();

    // Once per component, when its object is first active in the hierarchy: at once for AddComponent,
    // after the whole tree is built for scenes and templates. Singletons claim `Instance` here.
    virtual void Awake() {}
    // Each time the component becomes enabled with its object active in the hierarchy (after Awake).
    virtual void OnEnable() {}
    // Once, before the component's first Update, at the start of the next frame it is enabled in.
    virtual void Start() {}
    // Once per frame while enabled and active.
    virtual void Update() { skipUpdate_ = true; }
    // Once per frame after every Update and every timed sequence step of the frame.
    virtual void LateUpdate() { skipLateUpdate_ = true; }
    // When the component stops being enabled-and-active, including just before it is destroyed.
    virtual void OnDisable() {}
    // Once, when the component or its object is destroyed (only if Awake ran).
    virtual void OnDestroy() {}
    // true when the app goes to the background, false when it returns; one false is also sent
    // right after Awake/OnEnable so state stored by an earlier run is picked up at start.
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    // When the app quits, before objects are destroyed.
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class detail::CoroutineScheduler;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
    int64_t listIndex_ = -1;  // position in the engine's component list
    int coroutines_ = 0;      // sequences hosted here that still run
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool skipUpdate_ = false;
    bool skipLateUpdate_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"
