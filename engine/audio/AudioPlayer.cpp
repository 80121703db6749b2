/*
 * Keeps the id of one main voice and a list of one-shots, and passes setting changes on to the
 * mixer voices they name. A voice can end inside the mixer without notice, so Prune drops ended
 * one-shots before the list is updated, extended or counted; a stale main id needs no such care,
 * as the mixer finds no voice for it.
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"

namespace engine {

AudioPlayer::AudioPlayer(AudioMixer* mixer) : mixer_(mixer ? *mixer : Audio::Mixer()) {}

AudioPlayer::~AudioPlayer() { Stop(); }

void AudioPlayer::Prune() const {
    std::erase_if(shots_, [this](const Shot& s) { return !mixer_.IsPlaying(s.voice); });
}

void AudioPlayer::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
    mixer_.SetVolume(main_, volume_);
    Prune();
    // The scale is kept with the shot so that its share survives volume changes: volume 0.5 with
    // scale 0.5 gives 0.25.
    for (const Shot& s : shots_) mixer_.SetVolume(s.voice, volume_ * s.scale);
}

void AudioPlayer::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? pitch : 1.0f;
    mixer_.SetPitch(main_, pitch_);
    Prune();
    for (const Shot& s : shots_) mixer_.SetPitch(s.voice, pitch_);
}

void AudioPlayer::SetLoop(bool loop) {
    loop_ = loop;
    mixer_.SetLoop(main_, loop);
}

void AudioPlayer::Play() {
    mixer_.Stop(main_);
    main_ = mixer_.Play(clip_, {.volume = volume_, .pitch = pitch_, .loop = loop_});
}

void AudioPlayer::Stop() {
    mixer_.Stop(main_);
    main_ = 0;
    for (const Shot& s : shots_) mixer_.Stop(s.voice);
    shots_.clear();
}

void AudioPlayer::Pause() { mixer_.SetPaused(main_, true); }
void AudioPlayer::UnPause() { mixer_.SetPaused(main_, false); }

bool AudioPlayer::isPlaying() const { return main_ != 0 && mixer_.IsPlaying(main_); }

float AudioPlayer::time() const { return mixer_.Time(main_); }

void AudioPlayer::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    Prune();
    if (VoiceId v = mixer_.Play(std::move(clip), {.volume = volume_ * scale, .pitch = pitch_})) shots_.push_back({v, scale});
}

size_t AudioPlayer::OneShotsPlaying() const {
    Prune();
    return shots_.size();
}

void AudioPlayer::FadeTo(float volume, float seconds, bool stopAtEnd) {
    // Stored at once, so volume() reads the target while the mixer still ramps, and one-shots
    // started later use it; those already playing are left alone.
    volume_ = std::isfinite(volume) ? std::max(0.0f, volume) : 0.0f;
    mixer_.Fade(main_, volume_, seconds, stopAtEnd);
}

}  // namespace engine
