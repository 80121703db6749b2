#pragma once
// The interface's windows tell it whether they are open: each registers once with a question,
// and "is a window open" asks them all, knowing none of them. An entry ends with its owner.
#include <functional>

#include "engine/core/Component.h"

namespace UiWindows {

void Register(engine::Component* owner, std::function<bool()> isOpen);
bool AnyOpen();
// Forgets every window (the engine ended).
void Clear();

}  // namespace UiWindows
