#pragma once
// Trigger contacts, for components that want them: derive from this beside Component.
// When two colliders of different objects start to overlap and at least one is a trigger,
// every enabled handler on each object gets OnTriggerEnter2D with the other collider; when they
// stop overlapping (or one is disabled), OnTriggerExit2D. Contacts are found once per frame,
// before Update. Objects being destroyed neither receive nor appear in contacts.

namespace engine {

class Collider2D;

class TriggerHandler2D {
public:
    virtual ~TriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }
};

}  // namespace engine
