/*
 * Connects a component to its object and to the current engine: lookups go to the object, enabling
 * and sequences to the engine. Without an object or engine they return null or empty, or do
 * nothing more.
 */
#include "engine/core/Component.h"

#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
// name() and tag() return references, so their empty result needs storage that lasts.
const std::string kEmpty;
}

// Owner and lifecycle flags keep their defaults, so a copy of a live component starts neither
// awake nor live.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : kEmpty; }
const std::string& Component::tag() const { return gameObject_ ? gameObject_->tag() : kEmpty; }
bool Component::CompareTag(std::string_view t) const { return gameObject_ && gameObject_->CompareTag(t); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine* e = Engine::Current();
    if (!gameObject_ || !e || IsPendingDestroy() || gameObject_->transform() == this) return;
    if (enabled) {
        // Not awake yet: only the flag is kept, as OnEnable must not run before Awake.
        if (awoken_) e->Activate(this);
    } else {
        e->Deactivate(this);
    }
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    Engine* e = Engine::Current();
    if (!e) return {};
    uint64_t id = e->scheduler().Start(this, std::move(routine));
    return id ? CoroutineHandle(id) : CoroutineHandle();
}

void Component::StopCoroutine(const CoroutineHandle& handle) {
    Engine* e = Engine::Current();
    if (e && handle) e->scheduler().Stop(handle.id());
}

void Component::StopAllCoroutines() {
    if (Engine* e = Engine::Current()) e->scheduler().StopAllFor(this);
}

}  // namespace engine
