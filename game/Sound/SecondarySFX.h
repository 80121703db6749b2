#pragma once
// SecondarySFX: keeps the audio source on its object at the stored effects volume ("SFXVolume")
// and follows changes announced through UpdateAllVolumes.
#include <functional>
#include <vector>

#include "engine/core/Component.h"

class SecondarySFX : public engine::Component {
public:
    using Handler = std::function<void(float)>;
    using HandlerId = int;

    // Calls every subscribed handler with the new volume, in subscription order.
    static void UpdateAllVolumes(float newVolume);
    static HandlerId SubscribeToVolumeChanges(Handler handler);
    static void UnsubscribeFromVolumeChanges(HandlerId id);

    void Start() override;
    void OnDestroy() override;
    void UpdateVolume(float newVolume);

private:
    HandlerId subscription_ = 0;
};
