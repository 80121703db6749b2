#pragma once
// Base of everything that lives in a scene (objects and components). Each instance owns a slot
// in one handle table; a slot's generation changes when its instance dies, which is how weak
// handles (Ref<T>) notice destruction without owning anything.

#include <cstdint>
#include <vector>

namespace engine {

struct Handle {
    uint32_t index = 0;  // 0 means "nothing"
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    // A copy is a new instance with its own identity; engine state is never copied.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }

    Handle handle() const { return handle_; }
    // Unique for the run, never reused.
    uint64_t GetInstanceID() const { return instanceId_; }
    // True from the moment Destroy is requested; the instance itself dies at the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy_; }

private:
    friend class Engine;
    friend class GameObject;
    void ReleaseHandle();

    Handle handle_;
    uint64_t instanceId_ = 0;
    bool pendingDestroy_ = false;
};

namespace detail {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// The table is main-thread only, like every scene operation.
std::vector<Slot>& Slots();
inline Object* Resolve(Handle h) {
    auto& slots = Slots();
    if (h.index == 0 || h.index >= slots.size()) return nullptr;
    const Slot& s = slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}
// While cloning an object tree, handles to originals inside the tree are rewritten to the copies.
struct HandleRemap;
extern thread_local const HandleRemap* g_activeRemap;
Handle Remapped(Handle h);
}  // namespace detail

}  // namespace engine
