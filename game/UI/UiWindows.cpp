/*
 * Keeps a list of owners, each with a question, and drops entries whose owner has gone before
 * adding to the list or asking it.
 */
#include "game/UI/UiWindows.h"

#include <algorithm>
#include <vector>

#include "engine/core/EngineStatic.h"
#include "engine/core/Ref.h"

namespace UiWindows {

namespace {
struct Entry {
    engine::Ref<engine::Component> owner;
    std::function<bool()> isOpen;
};
std::vector<Entry>& Entries() {
    static engine::EngineStatic<std::vector<Entry>> entries;
    return *entries;
}
}  // namespace

void Register(engine::Component* owner, std::function<bool()> isOpen) {
    auto& entries = Entries();
    // Pruning here keeps the list from growing with dead entries when AnyOpen is seldom called.
    std::erase_if(entries, [](const Entry& e) { return !e.owner; });
    entries.push_back({engine::Ref<engine::Component>(owner), std::move(isOpen)});
}

bool AnyOpen() {
    auto& entries = Entries();
    std::erase_if(entries, [](const Entry& e) { return !e.owner; });
    // Asking stops at the first yes, and an empty question counts as closed. A question must not
    // call Register, which would change the list during the walk.
    return std::any_of(entries.begin(), entries.end(), [](const Entry& e) { return e.isOpen && e.isOpen(); });
}

void Clear() { Entries().clear(); }

}  // namespace UiWindows
