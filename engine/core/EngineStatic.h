#pragma once
// EngineStatic<T>: a process-wide value (a callback slot, a cache, a registry) that lasts as long as
// the engines do. It registers its own reset when it is made and goes back to its first value (a
// fresh T unless given one) each time the last live engine ends, so the next engine (the next
// test, a restarted run) never sees what an earlier one left in it. Made on first use, as a
// function's static:
//
//   TankManager::Hooks& TankManager::hooks() {
//       static engine::EngineStatic<Hooks> slot;
//       return *slot;
//   }
//
// Main thread only, like the engine.
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

template <class T>
class EngineStatic {
public:
    EngineStatic() {
        Engine::OnEngineEnd(Key(), [this] { value_ = T{}; });
    }
    explicit EngineStatic(const T& first) : value_(first) {
        Engine::OnEngineEnd(Key(), [this, first] { value_ = first; });
    }
    ~EngineStatic() { Engine::OnEngineEnd(Key(), nullptr); }
    EngineStatic(const EngineStatic&) = delete;
    EngineStatic& operator=(const EngineStatic&) = delete;

    T& operator*() { return value_; }
    T* operator->() { return &value_; }

private:
    std::string Key() const { return "static@" + std::to_string(reinterpret_cast<std::uintptr_t>(this)); }
    T value_{};
};

}  // namespace engine
