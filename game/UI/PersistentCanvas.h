#pragma once
// PersistentCanvas: a screen-overlay canvas (sorting order 1) that moves itself under the
// persistent interface root when it is created, so that it survives scene changes.
#include "engine/core/Component.h"

class PersistentCanvas : public engine::Component {
public:
    static constexpr int kSortingOrder = 1;

    void Awake() override;
};
