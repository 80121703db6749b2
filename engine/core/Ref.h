#pragma once
// Ref<T>: a weak, generation-checked handle to an object or component. It reads empty (false,
// nullptr) once its target has been destroyed or its scene unloaded, so it is the one safe way
// to keep a reference across frames.

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}  // NOLINT
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    Ref(const Ref& other) : handle_(detail::g_activeRemap ? detail::Remapped(other.handle_) : other.handle_) {}
    Ref& operator=(const Ref& other) {
        handle_ = detail::g_activeRemap ? detail::Remapped(other.handle_) : other.handle_;
        return *this;
    }

    T* Get() const { return static_cast<T*>(detail::Resolve(handle_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }  // NOLINT: lets a Ref go where a pointer is expected

    void Reset() { handle_ = {}; }
    Handle handle() const { return handle_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    Handle handle_;
};

}  // namespace engine
