#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/audio/AudioModule.h"
#include "engine/core/Application.h"
#include "engine/core/HandleRemap.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
Engine* g_current = nullptr;

std::vector<std::pair<std::string, std::function<void()>>>& EndResets() {
    static std::vector<std::pair<std::string, std::function<void()>>> resets;
    return resets;
}

void PreOrder(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) PreOrder(child->gameObject(), out);
}
}  // namespace

Engine* Engine::Current() { return g_current; }

void Engine::OnEngineEnd(const std::string& key, std::function<void()> reset) {
    auto& resets = EndResets();
    for (auto& [k, fn] : resets)
        if (k == key) {
            fn = std::move(reset);
            return;
        }
    resets.emplace_back(key, std::move(reset));
}

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    previous_ = g_current;
    g_current = this;
    MainThread::MarkCurrent();
    Time::Reset();
    if (!options_.dataFolder.empty()) Application::SetPersistentDataPath(options_.dataFolder);
    if (!options_.assetRoot.empty()) Resources::SetRoot(options_.assetRoot);
    Application::SetHeadless(options_.headless);
    // Modules that only need frame hooks plug in here, so every engine (game, tests) has them.
    InstallTweens(*this);
    InstallAudio(*this);
    InstallUi(*this);
}

Engine::~Engine() {
    tearingDown_ = true;
    RunHooks(FramePhase::Shutdown);
    DestroyEverything();
    scheduler_.Clear();
    timers_.clear();
    MainThread::DropAll();
    graveyard_.clear();
    if (g_current == this) g_current = previous_;
    if (!g_current) {
        // A reset may end work that posts to the queue once more; nothing of it may reach the next engine.
        // A reset may also make state that registers a reset of its own: the list may grow meanwhile.
        auto& resets = EndResets();
        for (size_t i = 0; i < resets.size(); ++i)
            if (auto reset = resets[i].second) reset();
        MainThread::DropAll();
    }
}

void Engine::DestroyEverything() {
    // OnDestroy code may create or destroy more; repeat until nothing is left.
    for (int pass = 0; pass < 16 && !objects_.empty(); ++pass) {
        std::vector<GameObject*> roots = sceneRoots_;
        roots.insert(roots.end(), persistentRoots_.begin(), persistentRoots_.end());
        for (GameObject* go : roots) Destroy(go);
        FlushDestroys();
    }
    graveyard_.clear();
}

// ---- hooks ----

Engine::HookId Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    HookId id = nextHook_++;
    hooks_[static_cast<int>(phase)].push_back({id, std::move(hook)});
    return id;
}

void Engine::RemoveHook(HookId id) {
    for (auto& list : hooks_)
        for (auto& h : list)
            if (h.id == id) h.fn = nullptr;
}

void Engine::RunHooks(FramePhase phase) {
    auto& list = hooks_[static_cast<int>(phase)];
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].fn) continue;
        auto fn = list[i].fn;  // the hook may remove itself or add others
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in frame hook: ") + e.what());
        }
    }
    std::erase_if(list, [](const Hook& h) { return !h.fn; });
}

// ---- callbacks ----

template <class F>
void Engine::Call(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + what + " of '" + c->name() + "': " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + what + " of '" + c->name() + "'");
    }
}

void Engine::OnAttached(Component* c) {
    c->listIndex_ = static_cast<int64_t>(components_.size());
    components_.push_back(c);
    if (buildDepth_ > 0) {
        buildBatch_.push_back(c);
        return;
    }
    if (c->gameObject()->activeInHierarchy()) Activate(c);
}

void Engine::Activate(Component* c) {
    GameObject* go = c->gameObject();
    if (c->IsPendingDestroy() || !go->activeInHierarchy()) return;
    bool fresh = false;
    if (!c->awoken_) {
        c->awoken_ = true;
        fresh = true;
        Call(c, "Awake", [&] { c->Awake(); });
        if (c->IsPendingDestroy() || !go->activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->live_) {
        c->live_ = true;
        Call(c, "OnEnable", [&] { c->OnEnable(); });
        if (!c->started_ && !c->startQueued_ && c->live_) {
            c->startQueued_ = true;
            startQueue_.push_back(c);
        }
    }
    if (fresh && !c->IsPendingDestroy()) Call(c, "OnApplicationPause", [&] { c->OnApplicationPause(false); });
}

void Engine::Deactivate(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    Call(c, "OnDisable", [&] { c->OnDisable(); });
    scheduler_.StopAllFor(c);
}

void Engine::RefreshActive(GameObject* go) {
    Transform* parent = go->transform()->parent();
    bool now = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (now == go->activeInHierarchy_) return;
    std::vector<GameObject*> tree;
    PreOrder(go, tree);
    // Flags first, so callbacks see a consistent tree.
    std::vector<GameObject*> changed;
    for (GameObject* g : tree) {
        Transform* p = g->transform()->parent();
        bool v = g->activeSelf_ && (g == go ? now : p->gameObject()->activeInHierarchy_);
        if (v != g->activeInHierarchy_) {
            g->activeInHierarchy_ = v;
            changed.push_back(g);
        }
    }
    for (GameObject* g : changed) {
        for (size_t i = 1; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (now) {
                if (buildDepth_ > 0 && !c->awoken_) {
                    buildBatch_.push_back(c);  // woken when the build ends
                    continue;
                }
                Activate(c);
            } else {
                Deactivate(c);
            }
        }
    }
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    auto batch = std::move(buildBatch_);
    buildBatch_.clear();
    for (auto& ref : batch)
        if (Component* c = ref.Get()) Activate(c);
}

// ---- creation ----

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(GameObject::Key{}, std::move(name));
    GameObject* go = owned.get();
    go->listIndex_ = static_cast<int64_t>(objects_.size());
    objects_.push_back(std::move(owned));
    if (parent && parent->gameObject()) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
        if (parent->gameObject()->IsPendingDestroy()) MarkPending(go);  // dies with its parent
    } else {
        AddRoot(go, false);
    }
    return go;
}

std::vector<GameObject*>& Engine::RootsOf(const GameObject* go) {
    return go->persistent_ ? persistentRoots_ : sceneRoots_;
}

void Engine::AddRoot(GameObject* go, bool persistent) {
    go->persistent_ = persistent;
    RootsOf(go).push_back(go);
}

void Engine::RemoveRoot(GameObject* go) {
    auto& roots = RootsOf(go);
    auto it = std::find(roots.begin(), roots.end(), go);
    if (it != roots.end()) roots.erase(it);
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> out = sceneRoots_;
    out.insert(out.end(), persistentRoots_.begin(), persistentRoots_.end());
    return out;
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go || go->IsPendingDestroy()) return;
    GameObject* root = go->transform()->root()->gameObject();
    if (root->persistent_) return;
    RemoveRoot(root);
    AddRoot(root, true);
}

// ---- destruction ----

void Engine::MarkPending(GameObject* go) {
    go->pendingDestroy_ = true;
    for (auto& c : go->components_) c->pendingDestroy_ = true;
    for (Transform* child : go->transform()->children()) MarkPending(child->gameObject());
}

void Engine::Destroy(Object* target, float delaySeconds) {
    if (!target || target->IsPendingDestroy()) return;
    if (delaySeconds > 0) {
        delayedDestroys_.push_back({Time::timeAsDouble() + delaySeconds, target->handle()});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        MarkPending(go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying a Transform is not allowed; destroy its object instead");
            return;
        }
        c->pendingDestroy_ = true;
    } else {
        return;
    }
    destroyQueue_.push_back(target);
}

void Engine::DestroyImmediate(Object* target) {
    if (!target) return;
    if (auto* c = dynamic_cast<Component*>(target); c && dynamic_cast<Transform*>(c)) {
        Log::Error("Destroying a Transform is not allowed; destroy its object instead");
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        MarkPending(go);
    } else {
        target->pendingDestroy_ = true;
    }
    DestroyNow(target);
}

void Engine::DestroyNow(Object* target) {
    if (!detail::Resolve(target->handle())) return;  // already gone
    if (auto* c = dynamic_cast<Component*>(target)) {
        GameObject* go = c->gameObject();
        Deactivate(c);
        if (c->awoken_) Call(c, "OnDestroy", [&] { c->OnDestroy(); });
        scheduler_.StopAllFor(c);
        auto& list = go->components_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
        if (it == list.end()) return;
        if (c->listIndex_ >= 0) {
            components_[c->listIndex_] = nullptr;
            ++tombstones_;
        }
        c->ReleaseHandle();
        graveyard_.push_back(std::move(*it));
        list.erase(it);
        return;
    }
    auto* root = static_cast<GameObject*>(target);
    std::vector<GameObject*> tree;
    PreOrder(root, tree);
    for (GameObject* g : tree)
        for (size_t i = 1; i < g->components_.size(); ++i) Deactivate(g->components_[i].get());
    for (GameObject* g : tree)
        for (size_t i = 1; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->awoken_) {
                c->awoken_ = false;
                Call(c, "OnDestroy", [&] { c->OnDestroy(); });
            }
            scheduler_.StopAllFor(c);
        }
    // Callbacks may have added children; they go too.
    tree.clear();
    PreOrder(root, tree);
    MarkPending(root);
    // Unlink from the tree.
    Transform* t = root->transform();
    if (t->parent_) {
        auto& sib = t->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
        t->parent_ = nullptr;
    } else {
        RemoveRoot(root);
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* g = *it;
        for (auto& c : g->components_) {
            if (c->listIndex_ >= 0) {
                components_[c->listIndex_] = nullptr;
                ++tombstones_;
                c->listIndex_ = -1;
            }
            c->ReleaseHandle();
        }
        g->ReleaseHandle();
        int64_t idx = g->listIndex_;
        auto owned = std::move(objects_[idx]);
        if (static_cast<size_t>(idx) != objects_.size() - 1) {
            objects_[idx] = std::move(objects_.back());
            objects_[idx]->listIndex_ = idx;
        }
        objects_.pop_back();
        graveyard_.push_back(std::move(owned));
    }
}

void Engine::FlushDestroys() {
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (Object* o : batch) DestroyNow(o);
    }
}

void Engine::RunDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    double now = Time::timeAsDouble();
    std::vector<Handle> due;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        if (d.at > now + 1e-6) return false;
        due.push_back(d.target);
        return true;
    });
    for (Handle h : due) Destroy(detail::Resolve(h));
}

void Engine::Compact() {
    if (tombstones_ == 0) return;
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->listIndex_ = static_cast<int64_t>(i);
    tombstones_ = 0;
}

// ---- frame ----

void Engine::RunStarts() {
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->live_ || c->IsPendingDestroy()) continue;
        c->started_ = true;
        Call(c, "Start", [&] { c->Start(); });
    }
    startQueue_.clear();
}

void Engine::AddTimer(double realDeadline, TaskSource<void> source) { timers_.push_back({realDeadline, std::move(source)}); }

void Engine::RunTimers() {
    if (timers_.empty()) return;
    double now = Time::realtimeSinceStartupAsDouble();
    std::vector<TaskSource<void>> due;
    std::erase_if(timers_, [&](Timer& t) {
        if (t.at > now + 1e-6) return false;
        due.push_back(std::move(t.source));
        return true;
    });
    for (auto& s : due) s.SetResult();
}

void Engine::Step(float unscaledSeconds) {
    Engine* saved = g_current;
    g_current = this;
    Time::Advance(unscaledSeconds);
    MainThread::Drain();
    RunTimers();
    RunHooks(FramePhase::Input);
    RunStarts();
    RunHooks(FramePhase::BeforeUpdate);
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_ && !c->skipUpdate_ && !c->IsPendingDestroy())
            Call(c, "Update", [&] { c->Update(); });
    }
    RunHooks(FramePhase::AfterUpdate);
    scheduler_.Tick();
    const size_t m = components_.size();
    for (size_t i = 0; i < m; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && c->started_ && !c->skipLateUpdate_ && !c->IsPendingDestroy())
            Call(c, "LateUpdate", [&] { c->LateUpdate(); });
    }
    RunHooks(FramePhase::AfterLateUpdate);
    RunDelayedDestroys();
    FlushDestroys();
    RunHooks(FramePhase::Render);
    if (scenePending_) {
        scenePending_ = false;
        LoadSceneNow(std::exchange(pendingScene_, {}));
    }
    RunHooks(FramePhase::EndOfFrame);
    FlushDestroys();
    Compact();
    graveyard_.clear();
    g_current = saved;
}

int64_t Engine::Run(const RunOptions& run) {
    using Clock = std::chrono::steady_clock;
    const double frame = 1.0 / std::max(1, run.targetFps);
    int64_t frames = 0;
    auto last = Clock::now();
    auto next = last;
    while (!quitRequested_) {
        if (run.maxFrames >= 0 && frames >= run.maxFrames) break;
        if (run.maxSeconds >= 0 && Time::realtimeSinceStartupAsDouble() + 1e-9 >= run.maxSeconds) break;
        double dt = frame;
        if (!run.fixedStep) {
            auto now = Clock::now();
            dt = frames == 0 ? frame : std::chrono::duration<double>(now - last).count();
            last = now;
        }
        Step(static_cast<float>(dt));
        ++frames;
        if (!run.fixedStep) {
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frame));
            auto now = Clock::now();
            if (next > now)
                std::this_thread::sleep_until(next);
            else
                next = now;  // running late: do not try to catch up with a burst
        }
    }
    Quit();
    return frames;
}

// ---- scenes ----

void Engine::RequestSceneLoad(std::string name) {
    if (!SceneManager::IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    pendingScene_ = std::move(name);
    scenePending_ = true;
}

bool Engine::LoadSceneNow(std::string_view name) {
    const SceneManager::Builder* builder = SceneManager::Find(name);
    if (!builder) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return false;
    }
    SceneManager::Builder build = *builder;  // the builder may register scenes itself
    std::vector<GameObject*> old = sceneRoots_;
    for (GameObject* go : old) Destroy(go);
    FlushDestroys();
    activeScene_ = std::string(name);
    BeginBuild();
    try {
        build();
    } catch (const std::exception& e) {
        Log::Error("Exception while building scene '" + activeScene_ + "': " + e.what());
    }
    EndBuild();
    Scene scene{activeScene_};
    sceneLoaded_.Invoke(scene);
    FlushDestroys();
    return true;
}

// ---- application events ----

void Engine::SendApplicationPause(bool paused) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->live_ && !c->IsPendingDestroy())
            Call(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

void Engine::Quit() {
    quitRequested_ = true;
    if (quitSent_) return;
    quitSent_ = true;
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->awoken_ && !c->IsPendingDestroy()) Call(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    }
    PlayerPrefs::Save();
}

// ---- templates and copies ----

GameObject* Engine::Instantiate(std::string_view path, Transform* parent, bool worldPositionStays) {
    const Templates::Builder* builder = Templates::Find(path);
    if (!builder) {
        Log::Error("Template not found: " + std::string(path));
        return nullptr;
    }
    Templates::Builder build = *builder;
    BeginBuild();
    GameObject* root = nullptr;
    try {
        root = build();
    } catch (const std::exception& e) {
        Log::Error("Exception while building template '" + std::string(path) + "': " + e.what());
    }
    if (root) {
        root->SetName(root->name() + "(Clone)");
        if (parent) root->transform()->SetParent(parent, worldPositionStays);
    }
    EndBuild();
    return root && detail::Resolve(root->handle()) ? root : nullptr;
}

GameObject* Engine::Clone(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original || original->IsPendingDestroy()) return nullptr;
    std::vector<GameObject*> tree;
    PreOrder(const_cast<GameObject*>(original), tree);
    detail::HandleRemap remap;
    std::vector<GameObject*> copies;
    BeginBuild();
    for (GameObject* src : tree) {
        Transform* srcParent = src->transform()->parent();
        Transform* dstParent = nullptr;
        if (src != original) {
            auto it = std::find(tree.begin(), tree.end(), srcParent->gameObject());
            dstParent = copies[it - tree.begin()]->transform();
        }
        GameObject* dst = CreateObject(src == original ? src->name() + "(Clone)" : src->name(), dstParent);
        dst->tag_ = src->tag_;
        dst->layer_ = src->layer_;
        Transform* st = src->transform();
        Transform* dt = dst->transform();
        dt->localPosition_ = st->localPosition_;
        dt->localRotation_ = st->localRotation_;
        dt->localScale_ = st->localScale_;
        remap.map[src->handle().index] = {src->handle(), dst->handle()};
        remap.map[st->handle().index] = {st->handle(), dt->handle()};
        copies.push_back(dst);
    }
    // Copy components in order. A component's copy may refer to one copied later, so each
    // copy's handle is known before any copying starts.
    struct Pending {
        Component* source;
        GameObject* target;
    };
    std::vector<Pending> pending;
    for (size_t i = 0; i < tree.size(); ++i)
        for (size_t k = 1; k < tree[i]->components_.size(); ++k) {
            Component* c = tree[i]->components_[k].get();
            if (c->IsPendingDestroy()) continue;
            if (!c->cloner_) continue;
            pending.push_back({c, copies[i]});
        }
    std::vector<std::unique_ptr<Component>> made;
    made.reserve(pending.size());
    {
        // First pass: plain copies to learn their handles.
        for (auto& p : pending) made.push_back(p.source->cloner_(*p.source));
        for (size_t i = 0; i < pending.size(); ++i)
            if (made[i]) remap.map[pending[i].source->handle().index] = {pending[i].source->handle(), made[i]->handle()};
        // Second pass: re-copy with handles rewritten, then move the identity of the first copy over.
        detail::ScopedRemap scope(&remap);
        for (size_t i = 0; i < pending.size(); ++i) {
            if (!made[i]) {
                Log::Warning("Component on '" + pending[i].source->name() + "' cannot be copied; the copy lacks it");
                continue;
            }
            std::unique_ptr<Component> fixed = pending[i].source->cloner_(*pending[i].source);
            // Swap identities so the handle recorded in the remap names the fixed copy.
            std::swap(fixed->handle_, made[i]->handle_);
            std::swap(fixed->instanceId_, made[i]->instanceId_);
            detail::Slots()[fixed->handle_.index].object = fixed.get();
            detail::Slots()[made[i]->handle_.index].object = made[i].get();
            made[i] = std::move(fixed);  // the discarded first copy dies here with its own handle
        }
    }
    for (size_t i = 0; i < pending.size(); ++i)
        if (made[i]) {
            made[i]->enabled_ = pending[i].source->enabled_;
            pending[i].target->Attach(std::move(made[i]), pending[i].source->cloner_);
        }
    // Activity last, so the whole copy wakes in one go.
    for (size_t i = 0; i < tree.size(); ++i) {
        copies[i]->activeSelf_ = tree[i]->activeSelf_;
    }
    for (size_t i = 0; i < tree.size(); ++i) {
        Transform* p = copies[i]->transform()->parent();
        copies[i]->activeInHierarchy_ = copies[i]->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    }
    if (parent) copies[0]->transform()->SetParent(parent, worldPositionStays);
    EndBuild();
    return copies[0];
}

// ---- free functions ----

void Destroy(Object* target, float delaySeconds) {
    if (Engine* e = Engine::Current()) e->Destroy(target, delaySeconds);
}
void DestroyImmediate(Object* target) {
    if (Engine* e = Engine::Current()) e->DestroyImmediate(target);
}
void DontDestroyOnLoad(GameObject* go) {
    if (Engine* e = Engine::Current()) e->DontDestroyOnLoad(go);
}
void DontDestroyOnLoad(Component* c) {
    if (c) DontDestroyOnLoad(c->gameObject());
}
GameObject* Instantiate(std::string_view templatePath, Transform* parent, bool worldPositionStays) {
    Engine* e = Engine::Current();
    return e ? e->Instantiate(templatePath, parent, worldPositionStays) : nullptr;
}
GameObject* Instantiate(std::string_view templatePath, Vector3 position, Quaternion rotation, Transform* parent) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    e->BeginBuild();  // placed before its components wake
    GameObject* go = e->Instantiate(templatePath, parent, false);
    if (go) {
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
    }
    e->EndBuild();
    return go;
}
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    Engine* e = Engine::Current();
    return e ? e->Clone(original, parent, worldPositionStays) : nullptr;
}

Task<void> Delay(float seconds) {
    TaskSource<void> source;
    Task<void> task = source.task();
    Engine* e = Engine::Current();
    if (!e || seconds <= 0) {
        source.SetResult();
    } else {
        e->AddTimer(Time::realtimeSinceStartupAsDouble() + seconds, source);
    }
    return task;
}

}  // namespace engine
