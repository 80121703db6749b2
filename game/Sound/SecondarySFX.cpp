/*
 * Passes a new effects volume on to subscribed handlers. Start applies the stored volume and
 * subscribes, VolumeController::SetVolume announces changes through UpdateAllVolumes, and
 * OnDestroy ends the subscription.
 */
#include "game/Sound/SecondarySFX.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/PlayerPrefs.h"

namespace {
struct Subscriber {
    SecondarySFX::HandlerId id;
    SecondarySFX::Handler handler;
};
std::vector<Subscriber>& Subscribers() {
    static std::vector<Subscriber> list;
    return list;
}
// Ids start at 1 because 0 in subscription_ means "not subscribed".
SecondarySFX::HandlerId g_nextId = 1;
}  // namespace

void SecondarySFX::UpdateAllVolumes(float newVolume) {
    // A handler may unsubscribe (or subscribe) while we call: walk a copy.
    std::vector<Subscriber> copy = Subscribers();
    for (auto& s : copy) s.handler(newVolume);
}

SecondarySFX::HandlerId SecondarySFX::SubscribeToVolumeChanges(Handler handler) {
    HandlerId id = g_nextId++;
    Subscribers().push_back({id, std::move(handler)});
    return id;
}

// An id that is no longer in the list removes nothing.
void SecondarySFX::UnsubscribeFromVolumeChanges(HandlerId id) {
    auto& list = Subscribers();
    std::erase_if(list, [id](const Subscriber& s) { return s.id == id; });
}

void SecondarySFX::Start() {
    UpdateVolume(engine::PlayerPrefs::GetFloat("SFXVolume", 1.0f));
    // The handler holds a Ref, not a bare this: the copy walked by UpdateAllVolumes may still call
    // it after this component has unsubscribed and gone.
    engine::Ref<SecondarySFX> self(this);
    subscription_ = SubscribeToVolumeChanges([self](float v) {
        if (SecondarySFX* s = self.Get()) s->UpdateVolume(v);
    });
}

void SecondarySFX::OnDestroy() {
    if (subscription_) UnsubscribeFromVolumeChanges(subscription_);
    subscription_ = 0;
}

void SecondarySFX::UpdateVolume(float newVolume) {
    if (auto* source = GetComponent<engine::AudioSource>()) source->SetVolume(newVolume);
}
