#pragma once
// UISoundManager: plays one-shot interface sounds by name ("Sound/SFX/" + name) on one shared
// source. Lives on a persistent object reached through Instance.
#include <deque>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UISoundManager : public engine::Component {
public:
    // The live one, else null.
    static UISoundManager* Instance() { return instance_.Get(); }

    // What was played, newest last (a short history, for tests and diagnostics).
    struct Played {
        std::string name;
        float volume = 1;
        float pitch = 1;
    };

    void Awake() override;

    // Silent, and no log, when the clip does not exist. The pitch is the shared source's, so it
    // stays until the next call sets it.
    void PlaySound(const std::string& soundName, float volume = 1, float pitch = 1);
    engine::AudioSource* GetAudioSource() const { return audioSource.Get(); }

    // Plays through Instance when there is one; nothing otherwise.
    static void Play(const std::string& soundName, float volume = 1, float pitch = 1);

    const std::deque<Played>& history() const { return history_; }
    int CountPlayed(const std::string& soundName) const;

    engine::Ref<engine::AudioSource> audioSource;

private:
    static constexpr size_t kHistory = 64;
    std::deque<Played> history_;
    static engine::Ref<UISoundManager> instance_;
};
