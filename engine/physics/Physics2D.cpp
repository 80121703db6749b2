#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerHandler2D.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

struct Contact {
    uint64_t a = 0, b = 0;            // instance ids, a < b
    uint64_t serialA = 0, serialB = 0;  // enable serials at the time the contact began
    Ref<Collider2D> colliderA, colliderB;
    auto key() const { return std::tie(a, b, serialA, serialB); }
};

struct World {
    Engine* engine = nullptr;                // the engine whose frame loop steps this world
    std::vector<Ref<Collider2D>> colliders;  // ascending instance id = creation order
    std::vector<Ref<Rigidbody2D>> bodies;
    std::vector<Contact> contacts;           // sorted by key
};

World& TheWorld() {
    static World w;
    return w;
}

bool Gone(const Object* o) { return o == nullptr || o->IsPendingDestroy(); }

// A collider that queries and contacts may see now.
bool Usable(const Collider2D* c) {
    return c && !c->IsPendingDestroy() && !Gone(c->gameObject()) && c->isActiveAndEnabled();
}

// Contacts run in the frame loop of whichever engine hosts the colliders; a new engine gets a
// fresh world (objects never outlive their engine).
void Attach() {
    Engine* e = Engine::Current();
    World& w = TheWorld();
    if (!e || w.engine == e) return;
    w = World{};
    w.engine = e;
    e->AddHook(FramePhase::BeforeUpdate, [] { Physics2D::Simulate(Time::deltaTime()); });
    e->AddHook(FramePhase::Shutdown, [] { TheWorld() = World{}; });
}

template <typename T>
void Insert(std::vector<Ref<T>>& list, T* item) {
    for (const auto& r : list)
        if (r.Get() == item) return;
    auto at = std::find_if(list.begin(), list.end(), [&](const Ref<T>& r) {
        T* t = r.Get();
        return t && t->GetInstanceID() > item->GetInstanceID();
    });
    list.insert(at, Ref<T>(item));
}

template <typename T>
void Remove(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [&](const Ref<T>& r) { return r.Get() == item || !r; });
}

std::vector<Collider2D*> Live() {
    std::vector<Collider2D*> out;
    auto& list = TheWorld().colliders;
    std::erase_if(list, [](const Ref<Collider2D>& r) { return !r; });
    out.reserve(list.size());
    for (const auto& r : list)
        if (Usable(r.Get())) out.push_back(r.Get());
    return out;
}

// Delivers one contact event to every enabled handler on `self`'s object.
void Deliver(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool enter) {
    Collider2D* s = self.Get();
    if (!s || Gone(s->gameObject())) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : s->gameObject()->components())
        if (dynamic_cast<TriggerHandler2D*>(c.get())) targets.emplace_back(c.get());
    for (const auto& t : targets) {
        Component* c = t.Get();
        Collider2D* o = other.Get();
        // Earlier handlers may have destroyed either side.
        if (!c || c->IsPendingDestroy() || !c->isActiveAndEnabled() || Gone(o) || Gone(o->gameObject())) continue;
        if (Gone(self.Get()) || Gone(self->gameObject())) return;
        auto* h = dynamic_cast<TriggerHandler2D*>(c);
        if (enter)
            h->OnTriggerEnter2D(o);
        else
            h->OnTriggerExit2D(o);
    }
}

std::tuple<bool, int, int, float> SortKey(const Collider2D& c);

}  // namespace

Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }

void Physics2D::Register(Collider2D* c) {
    Attach();
    Insert(TheWorld().colliders, c);
}
void Physics2D::Unregister(Collider2D* c) { Remove(TheWorld().colliders, c); }
void Physics2D::Register(Rigidbody2D* b) {
    Attach();
    Insert(TheWorld().bodies, b);
}
void Physics2D::Unregister(Rigidbody2D* b) { Remove(TheWorld().bodies, b); }

void Physics2D::Reset() {
    Engine* e = TheWorld().engine;
    TheWorld() = World{};
    TheWorld().engine = e;  // the hooks stay in place
}

bool Physics2D::IsInFront(const Collider2D& a, const Collider2D& b) {
    auto ka = SortKey(a), kb = SortKey(b);
    if (ka != kb) return ka > kb;
    return a.GetInstanceID() > b.GetInstanceID();
}

Collider2D* Physics2D::TopmostAt(Vector2 point, const Filter& accept) {
    Collider2D* best = nullptr;
    for (Collider2D* c : Live()) {
        if (accept && !accept(*c)) continue;
        if (best && !IsInFront(*c, *best)) continue;
        if (c->WorldShape().Contains(point)) best = c;
    }
    return best;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) { return TopmostAt(point); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : Live())
        if (c->WorldShape().Contains(point)) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return IsInFront(*a, *b); });
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees) {
    Shape box = Shape::Box(center, size, angleDegrees);
    std::vector<Collider2D*> out;
    for (Collider2D* c : Live())
        if (c->WorldShape().Overlaps(box)) out.push_back(c);
    return out;
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angleDegrees) {
    Collider2D* best = nullptr;
    for (Collider2D* c : OverlapBoxAll(center, size, angleDegrees))
        if (!best || IsInFront(*c, *best)) best = c;
    return best;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    RaycastHit2D best;
    for (Collider2D* c : Live()) {
        auto hit = c->WorldShape().Raycast(origin, direction, distance);
        if (!hit) continue;
        bool nearer = !best || hit->distance < best.distance ||
                      (hit->distance == best.distance && IsInFront(*c, *best.collider));
        if (!nearer) continue;
        best.collider = c;
        best.point = hit->point;
        best.normal = hit->normal;
        best.distance = hit->distance;
        best.fraction = std::isfinite(distance) && distance > 0 ? hit->distance / distance : 0;
    }
    return best;
}

void Physics2D::Simulate(float dt) {
    World& w = TheWorld();

    // Bodies first, so contacts see this frame's places.
    std::erase_if(w.bodies, [](const Ref<Rigidbody2D>& r) { return !r; });
    std::vector<Ref<Rigidbody2D>> bodies = w.bodies;
    for (const auto& r : bodies) {
        Rigidbody2D* b = r.Get();
        if (!b || b->IsPendingDestroy() || !b->isActiveAndEnabled() || !b->simulated || !(dt > 0)) continue;
        b->velocity += gravity * (b->gravityScale * dt);
        Vector3 p = b->transform()->position();
        b->transform()->SetPosition({p.x + b->velocity.x * dt, p.y + b->velocity.y * dt, p.z});
    }

    // Current contacts: pairs of different objects, at least one a trigger, that overlap.
    std::vector<Collider2D*> live = Live();
    // Shapes are built when a pair with a trigger first needs them: most colliders meet no trigger.
    std::vector<std::optional<Shape>> shapes(live.size());
    auto shape = [&](size_t i) -> const Shape& {
        if (!shapes[i]) shapes[i] = live[i]->WorldShape();
        return *shapes[i];
    };
    std::vector<Contact> now;
    for (size_t i = 0; i < live.size(); ++i) {
        for (size_t j = i + 1; j < live.size(); ++j) {
            Collider2D* a = live[i];
            Collider2D* b = live[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            if (a->gameObject() == b->gameObject()) continue;
            if (!shape(i).Overlaps(shape(j))) continue;
            if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
            now.push_back({a->GetInstanceID(), b->GetInstanceID(), a->enableSerial(), b->enableSerial(), a, b});
        }
    }
    std::sort(now.begin(), now.end(), [](const Contact& x, const Contact& y) { return x.key() < y.key(); });

    std::vector<Contact> ended, began;
    auto less = [](const Contact& x, const Contact& y) { return x.key() < y.key(); };
    std::set_difference(w.contacts.begin(), w.contacts.end(), now.begin(), now.end(), std::back_inserter(ended), less);
    std::set_difference(now.begin(), now.end(), w.contacts.begin(), w.contacts.end(), std::back_inserter(began), less);
    w.contacts = std::move(now);

    // Handlers may destroy, disable or move anything; each delivery re-checks both sides.
    for (const Contact& c : ended) {
        Deliver(c.colliderA, c.colliderB, false);
        Deliver(c.colliderB, c.colliderA, false);
    }
    for (const Contact& c : began) {
        Deliver(c.colliderA, c.colliderB, true);
        Deliver(c.colliderB, c.colliderA, true);
    }
}

namespace {

// (has a renderer, sorting layer rank, order in layer, -depth): larger is in front. The renderer
// is the object's own, else the first one among its children (a sprite drawn by a child).
std::tuple<bool, int, int, float> SortKey(const Collider2D& c) {
    const Renderer* r = c.GetComponent<Renderer>();
    if (!r || !r->isActiveAndEnabled()) {
        r = nullptr;
        for (Renderer* child : c.GetComponentsInChildren<Renderer>())
            if (child->isActiveAndEnabled()) {
                r = child;
                break;
            }
    }
    if (!r) return {false, 0, 0, 0.0f};
    return {true, r->sortingLayerIndex(), r->sortingOrder(), -r->sortingDepth()};
}

}  // namespace

}  // namespace engine
