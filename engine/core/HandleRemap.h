#pragma once
// Handle rewriting used while an object tree is copied: handles that point into the original
// tree are turned into handles to the matching copies.

#include <unordered_map>

#include "engine/core/Object.h"

namespace engine::detail {

struct HandleRemap {
    struct Entry {
        Handle from;
        Handle to;
    };
    std::unordered_map<uint32_t, Entry> map;
};

// Installs a remap for the current thread while alive.
class ScopedRemap {
public:
    explicit ScopedRemap(const HandleRemap* remap) : previous_(g_activeRemap) { g_activeRemap = remap; }
    ~ScopedRemap() { g_activeRemap = previous_; }
    ScopedRemap(const ScopedRemap&) = delete;
    ScopedRemap& operator=(const ScopedRemap&) = delete;

private:
    const HandleRemap* previous_;
};

}  // namespace engine::detail
