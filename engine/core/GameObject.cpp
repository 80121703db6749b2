/*
 * Implements scene objects: construction, attaching components, the active flag, and lookup by
 * name, path or tag. Objects own their components, while the current Engine is told of attachments
 * and active changes so that it can run the callbacks. The static lookups go through FirstActive,
 * which feeds each root object to the recursive Visit; VisitDepthFirst uses the same walk from a
 * single object. Without a current engine, lookups find nothing and Create fails, but flags and
 * attachments are still recorded on the object.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Kept as objects with static lifetime because sceneName returns a reference.
const std::string kPersistentScene = "DontDestroyOnLoad";
const std::string kNoScene;

// Visits a parent before its children, and true means stop. An object that is skipped hides its
// whole subtree, so nothing below a dying object is reported.
bool Visit(const GameObject& go, bool includeInactive, bool (*visit)(const GameObject&, void*), void* ctx) {
    if (go.IsPendingDestroy() || (!includeInactive && !go.activeInHierarchy())) return false;
    if (visit(go, ctx)) return true;
    for (Transform* child : go.transform()->children())
        if (Visit(*child->gameObject(), includeInactive, visit, ctx)) return true;
    return false;
}

// Depth-first over the active objects of every loaded scene; stops when `pred` returns true.
template <class F>
GameObject* FirstActive(F&& pred) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    // The callback is a plain function pointer and cannot capture, so the predicate and the result
    // travel through the void pointer. Pass the predicate as a temporary: for an lvalue, F would
    // be a reference type and F* would not compile.
    struct Ctx {
        F* pred;
        const GameObject* found = nullptr;
    } ctx{&pred};
    for (GameObject* root : e->RootObjects()) {
        Visit(
            *root, false,
            [](const GameObject& go, void* c) {
                auto* x = static_cast<Ctx*>(c);
                if ((*x->pred)(go)) {
                    x->found = &go;
                    return true;
                }
                return false;
            },
            &ctx);
        if (ctx.found) break;
    }
    return const_cast<GameObject*>(ctx.found);
}
}  // namespace

// The transform goes straight into components_ instead of through Attach, so the engine gets no
// OnAttached call for it. transform_ stays valid when the vector grows, since only the owning
// pointers move.
GameObject::GameObject(Key, std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine* e = Engine::Current();
    if (!e) {
        Log::Error("GameObject::Create needs a running engine");
        return nullptr;
    }
    return e->CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Set before RefreshActive, so the engine works from the new value.
    activeSelf_ = active;
    if (Engine* e = Engine::Current()) e->RefreshActive(this);
}

// Read from the root, so a child follows whichever tree it currently belongs to.
bool GameObject::IsPersistent() const { return transform_->root()->gameObject()->persistent_; }

const std::string& GameObject::sceneName() const {
    if (IsPersistent()) return kPersistentScene;
    Engine* e = Engine::Current();
    return e ? e->activeSceneName() : kNoScene;
}

// Ownership and the back pointer are set before OnAttached, so the component is already part of
// its object when the engine handles it.
Component* GameObject::Attach(std::unique_ptr<Component> component, Component::Cloner cloner) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->cloner_ = cloner;
    components_.push_back(std::move(component));
    if (IsPendingDestroy()) {
        c->pendingDestroy_ = true;  // dies with its object, never woken
        return c;
    }
    if (Engine* e = Engine::Current()) e->OnAttached(c);
    return c;
}

Component* GameObject::AddComponent(std::string_view className) { return ComponentRegistry::Add(*this, className); }

void GameObject::VisitDepthFirst(bool includeInactive, Visitor visit, void* context) const {
    Visit(*this, includeInactive, visit, context);
}

GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

// A name without a slash matches any active object. For "/UI/Panel/Title", the first part is "UI",
// which must have no parent, and "Panel/Title" is looked up below it; without the leading slash,
// "UI" may sit at any depth.
GameObject* GameObject::Find(std::string_view name) {
    if (name.find('/') == std::string_view::npos)
        return FirstActive([&](const GameObject& go) { return go.name() == name; });
    // front() needs a non-empty name, which holds here because a slash was found above.
    bool fromRoot = name.front() == '/';
    if (fromRoot) name.remove_prefix(1);
    size_t slash = name.find('/');
    std::string_view first = name.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
    GameObject* result = nullptr;
    // The return value is ignored: it would be the object matching the first part, while the
    // wanted one may lie below it.
    FirstActive([&](const GameObject& go) {
        if (go.name() != first || (fromRoot && go.transform()->parent())) return false;
        if (rest.empty()) {
            result = const_cast<GameObject*>(&go);
            return true;
        }
        Transform* t = go.transform()->Find(rest);
        // Returning false moves on to the next object with the same first name, so a "UI" lacking
        // an active "Panel" does not hide a later one that has it.
        if (!t || !t->gameObject()->activeInHierarchy()) return false;
        result = t->gameObject();
        return true;
    });
    return result;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FirstActive([&](const GameObject& go) { return go.tag() == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    FirstActive([&](const GameObject& go) {
        if (go.tag() == tag) out.push_back(const_cast<GameObject*>(&go));
        // False keeps the walk going, so every match is collected, in depth-first order.
        return false;
    });
    return out;
}

}  // namespace engine
