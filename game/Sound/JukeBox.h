#pragma once
// JukeBox: the background music player ("Sound/Music/" + track name) on a persistent object.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

class JukeBox : public engine::Component {
public:
    // The live one, else null.
    static JukeBox* Instance() { return instance_.Get(); }

    void Awake() override;

    // Keeps the current track when it already is `clipName`, and when no such track exists. A new
    // track after a fade plays at the stored music volume again.
    void PlayMusic(const std::string& clipName);
    // Fades the source's volume linearly to 0 over `duration` seconds of game time; it stays at 0
    // until a new track starts.
    void FadeOutMusic(float duration);

    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<const engine::AudioClip> music;  // kept for scenes that set it; unused here

private:
    engine::Coroutine FadeOut(float duration);
    engine::CoroutineHandle fade_;
    bool faded_ = false;
    static engine::Ref<JukeBox> instance_;
};
