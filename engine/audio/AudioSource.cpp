#include "engine/audio/AudioSource.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other) : Component(other), playOnAwake_(other.playOnAwake_) {
    player_.SetClip(other.clip());
    player_.SetVolume(other.volume());
    player_.SetPitch(other.pitch());
    player_.SetLoop(other.loop());
}

void AudioSource::Play() {
    if (isActiveAndEnabled()) player_.Play();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (isActiveAndEnabled()) player_.PlayOneShot(std::move(clip), volumeScale);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip()) player_.Play();
}

void AudioSource::OnDisable() { player_.Stop(); }

}  // namespace engine
