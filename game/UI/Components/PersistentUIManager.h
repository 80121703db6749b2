#pragma once
// PersistentUIManager: the persistent root that interface canvases attach to so that they live
// on across scene changes (see PersistentCanvas).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class PersistentUIManager : public engine::Component {
public:
    static PersistentUIManager* Instance() { return instance_.Get(); }

    // The first one claims the instance and survives scene changes; a later one removes itself.
    // The shared interface canvas, once built (InterfacePrefabs::BuildPersistentInterface).
    engine::Ref<engine::GameObject> canvas;

    void Awake() override;

private:
    static engine::Ref<PersistentUIManager> instance_;
};
