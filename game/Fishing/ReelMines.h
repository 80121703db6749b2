#pragma once
// The mines on the reel-in track, one at a time at the rod's pauses: a mine warns for a while as it
// fills (harmless), is armed for three seconds, then blinks for two and goes; the bar over an armed
// mine sets it off.
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

namespace engine {
class AudioSource;
class Component;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine
class ReelBar;
struct ReelSettings;

class ReelMines {
public:
    // ---- the scene's pieces (bound by the builder) ----
    engine::Ref<engine::RectTransform> holder;  // over the track
    engine::Prefab mineTemplate{"Prefabs/ReelMine"};

    void Setup(engine::Component& host, const ReelSettings& settings, const ReelBar& bar);
    // Mines come at the settings' pauses until End.
    void Begin();
    void End();
    // The bar over the armed mine sets it off (it goes at once); true when it did.
    bool SetOff();

    engine::GameObject* Active() const { return active_.Get(); }
    bool Armed() const { return armed_; }

private:
    engine::Coroutine SpawnRoutine();
    engine::Coroutine Life();

    engine::Component* host_ = nullptr;
    const ReelSettings* settings_ = nullptr;
    const ReelBar* bar_ = nullptr;
    bool running_ = false;
    engine::Ref<engine::AudioSource> tick_;
    engine::Ref<engine::GameObject> active_;
    engine::Ref<engine::Image> fill_, shell_;
    bool armed_ = false;
    engine::CoroutineHandle spawnRoutine_;
};
