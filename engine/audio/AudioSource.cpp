/*
 * Ties an AudioPlayer to the component's enabled state: Play either starts the clip or leaves a
 * request that OnEnable picks up, and OnDisable stops every sound and drops the request.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/GameObject.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other) : Component(other), playOnAwake_(other.playOnAwake_) {
    player_.SetClip(other.clip());
    player_.SetVolume(other.volume());
    player_.SetPitch(other.pitch());
    player_.SetLoop(other.loop());
}

void AudioSource::Play() {
    if (isActiveAndEnabled())
        player_.Play();
    else if (enabled() && gameObject() && gameObject()->activeInHierarchy())
        playWhenEnabled_ = true;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (isActiveAndEnabled()) player_.PlayOneShot(std::move(clip), volumeScale);
}

void AudioSource::OnEnable() {
    if ((playOnAwake_ || playWhenEnabled_) && clip()) player_.Play();
    // Cleared even without a clip, so an old request cannot start a clip set later.
    playWhenEnabled_ = false;
}

void AudioSource::OnDisable() {
    playWhenEnabled_ = false;
    player_.Stop();
}

}  // namespace engine
