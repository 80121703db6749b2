#pragma once
// Lets a timed sequence wait for a tween: co_await WaitForTween(t); resumes once it completed or
// was killed (or its target went away).

#include "engine/core/Coroutine.h"
#include "engine/tween/Tween.h"

namespace engine {

inline auto WaitForTween(Tween tween) {
    return WaitUntil([t = std::move(tween)] { return !t.IsActive(); });
}

}  // namespace engine
