#pragma once
// SizeFitter: measures how wide the children of a layout rectangle spread (not the engine's
// ContentSizeFitter, which sizes a rect to its content).
#include "engine/core/Component.h"

class SizeFitter : public engine::Component {
public:
    // The horizontal span from the leftmost to the rightmost child edge, starting from the
    // object's own local x; children are those of the first layout rectangle on the object or
    // below it. 0 without one.
    float CheckForChanges() const;
};
