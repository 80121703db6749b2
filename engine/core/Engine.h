#pragma once
// The engine: owns every object, runs the frame loop and the end-of-frame work.
//
// One frame (Step):
//   clocks advance -> main-thread queue and due delays -> Input hooks -> pending Start calls ->
//   BeforeUpdate hooks -> Update (components in the order they were added) -> AfterUpdate hooks ->
//   timed sequences (start order) -> LateUpdate -> AfterLateUpdate hooks -> deferred destroys ->
//   Render hooks -> requested scene load -> EndOfFrame hooks.
// Other engine modules (drawing, input, tweens, audio, physics) plug in through hooks.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Task.h"
#include "engine/core/Templates.h"

namespace engine {

enum class FramePhase { Input, BeforeUpdate, AfterUpdate, AfterLateUpdate, Render, EndOfFrame, Shutdown, Count };

struct RunOptions {
    int targetFps = 60;
    int64_t maxFrames = -1;    // < 0: no limit
    double maxSeconds = -1;    // real seconds; < 0: no limit
    // Steps exactly 1/targetFps per frame without sleeping (headless runs); otherwise frames are
    // timed by the steady clock and paced to targetFps.
    bool fixedStep = false;
};

struct EngineOptions {
    bool headless = true;
    // Empty: keep the current setting (Application::persistentDataPath, Resources::root).
    std::filesystem::path dataFolder;
    std::filesystem::path assetRoot;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    // Destroys every object (OnDisable/OnDestroy), ends sequences and drops queued main-thread work.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine scene calls go to; the most recently constructed live one.
    static Engine* Current();
    // Process-wide: `reset` runs each time the last live engine ends, after its objects and queued
    // work are gone, so code that keeps state in statics hands the next engine a clean process.
    // The same key again replaces the earlier reset. Main thread only.
    static void OnEngineEnd(const std::string& key, std::function<void()> reset);

    // Runs one frame that lasted `unscaledSeconds` of real time.
    void Step(float unscaledSeconds);
    // Runs frames until quit is requested or a limit is reached, then sends OnApplicationQuit.
    // Returns the number of frames run.
    int64_t Run(const RunOptions& options);
    // Loads a scene right away (start-up); in game code use SceneManager::LoadScene.
    bool LoadSceneNow(std::string_view name);
    // Sends OnApplicationPause(paused) to every live component.
    void SendApplicationPause(bool paused);
    // Sends OnApplicationQuit to every component, saves the preference store and marks quit.
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    bool headless() const { return options_.headless; }

    using HookId = uint64_t;
    HookId AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(HookId id);

    detail::CoroutineScheduler& scheduler() { return scheduler_; }
    const std::string& activeSceneName() const { return activeScene_; }
    Event<const Scene&>& sceneLoadedEvent() { return sceneLoaded_; }
    size_t objectCount() const { return objects_.size(); }
    // Top-level objects of the active scene, then of the persistent one, in sibling order.
    std::vector<GameObject*> RootObjects() const;
    const std::vector<GameObject*>& sceneRoots() const { return sceneRoots_; }
    const std::vector<GameObject*>& persistentRoots() const { return persistentRoots_; }
    // Every component but transforms, in the order they were added (entries may be null).
    const std::vector<Component*>& allComponents() const { return components_; }

    // ---- used by the scene API (GameObject, Destroy, SceneManager, Instantiate) ----
    GameObject* CreateObject(std::string name, Transform* parent);
    void Destroy(Object* target, float delaySeconds = 0);
    void DestroyImmediate(Object* target);
    void DontDestroyOnLoad(GameObject* go);
    void RequestSceneLoad(std::string name);
    // While building (scene or template), new components wait for the build to end for Awake.
    void BeginBuild();
    void EndBuild();
    GameObject* Instantiate(std::string_view templatePath, Transform* parent, bool worldPositionStays);
    GameObject* Clone(const GameObject* original, Transform* parent, bool worldPositionStays);
    void AddTimer(double realDeadline, TaskSource<void> source);

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    void OnAttached(Component* c);
    void Activate(Component* c);
    void Deactivate(Component* c);
    void RefreshActive(GameObject* go);
    void MarkPending(GameObject* go);
    void DestroyNow(Object* target);
    void FlushDestroys();
    void RunStarts();
    void RunHooks(FramePhase phase);
    void RunDelayedDestroys();
    void RunTimers();
    void Compact();
    void RemoveRoot(GameObject* go);
    void AddRoot(GameObject* go, bool persistent);
    std::vector<GameObject*>& RootsOf(const GameObject* go);
    void DestroyEverything();
    template <class F> void Call(Component* c, const char* what, F&& f);

    EngineOptions options_;
    Engine* previous_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> sceneRoots_;
    std::vector<GameObject*> persistentRoots_;
    std::vector<Component*> components_;
    size_t tombstones_ = 0;
    std::vector<Ref<Component>> startQueue_;
    int buildDepth_ = 0;
    std::vector<Ref<Component>> buildBatch_;
    std::vector<Object*> destroyQueue_;
    struct DelayedDestroy {
        double at;
        Handle target;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    struct Timer {
        double at;
        TaskSource<void> source;
    };
    std::vector<Timer> timers_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    struct Hook {
        HookId id;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_[static_cast<int>(FramePhase::Count)];
    HookId nextHook_ = 1;
    detail::CoroutineScheduler scheduler_;
    Event<const Scene&> sceneLoaded_;
    std::string activeScene_;
    std::string pendingScene_;
    bool scenePending_ = false;
    bool quitRequested_ = false;
    bool quitSent_ = false;
    bool tearingDown_ = false;
};

// ---- the scene API game code calls ----

// Deferred to the end of the frame (or after `delaySeconds` of scaled time). The object and its
// children get no further callbacks; Refs read empty once it is gone. Null or gone: nothing happens.
void Destroy(Object* target, float delaySeconds = 0);
template <class T>
void Destroy(const Ref<T>& target, float delaySeconds = 0) {
    Destroy(static_cast<Object*>(target.Get()), delaySeconds);
}
// Destroys now (OnDisable/OnDestroy run at once); memory is freed at the end of the frame.
void DestroyImmediate(Object* target);
// Keeps the object's whole top-level tree alive across scene loads.
void DontDestroyOnLoad(GameObject* go);
void DontDestroyOnLoad(Component* c);
// Builds the template registered under `path` ("Prefabs/LoadingScreen"); the copy is named after
// the template's root with "(Clone)" appended. nullptr (and an error log) for an unknown path.
GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr, bool worldPositionStays = false);
// The same, placed at a world position and rotation.
GameObject* Instantiate(std::string_view templatePath, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
inline GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false) {
    return Instantiate(std::string_view(prefab.path), parent, worldPositionStays);
}
// Copies a live object tree with its components; Refs inside the tree point into the copy.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);

// First component of type T on an active object (disabled components count), in creation order;
// components being destroyed are skipped.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    for (Component* c : e->allComponents()) {
        if (!c || c->IsPendingDestroy()) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    Engine* e = Engine::Current();
    if (!e) return out;
    for (Component* c : e->allComponents()) {
        if (!c || c->IsPendingDestroy()) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

// The singleton pattern: call first thing in Awake. The first live instance claims `instance`;
// a later one destroys its own object and gets false (it should return at once).
template <class T>
bool ClaimSingleton(Ref<T>& instance, T* self) {
    T* current = instance.Get();
    if (current && current != self && !current->IsPendingDestroy()) {
        Destroy(self->gameObject());
        return false;
    }
    instance = self;
    return true;
}

}  // namespace engine
