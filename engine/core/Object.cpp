/*
 * Gives out and takes back slots in the handle table. Construction reuses a freed slot or appends
 * one; release empties the slot, raises its generation and puts its index on the free list.
 * Remapped swaps handles while g_activeRemap is set.
 */
#include "engine/core/Object.h"

#include <unordered_map>

#include "engine/core/HandleRemap.h"

namespace engine {
namespace detail {
std::vector<Slot>& Slots() {
    // Slot 0 exists from the start, so index 0 is never given to an object.
    static std::vector<Slot> slots(1);
    return slots;
}
namespace {
std::vector<uint32_t>& FreeList() {
    static std::vector<uint32_t> free;
    return free;
}
uint64_t g_nextInstanceId = 1;
}  // namespace

thread_local const HandleRemap* g_activeRemap = nullptr;

Handle Remapped(Handle h) {
    if (!g_activeRemap) return h;
    auto it = g_activeRemap->map.find(h.index);
    // The whole handle must match, since a reused index can carry another generation.
    if (it == g_activeRemap->map.end() || !(h == it->second.from)) return h;
    return it->second.to;
}
}  // namespace detail

Object::Object() {
    auto& slots = detail::Slots();
    auto& free = detail::FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = this;
    handle_ = {index, slots[index].generation};
    instanceId_ = detail::g_nextInstanceId++;
}

Object::Object(const Object&) : Object() {}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() {
    if (handle_.index == 0) return;
    auto& s = detail::Slots()[handle_.index];
    s.object = nullptr;
    // Wrapping around skips 0, so no slot ever has generation 0.
    if (++s.generation == 0) s.generation = 1;
    detail::FreeList().push_back(handle_.index);
    handle_ = {};
}

}  // namespace engine
