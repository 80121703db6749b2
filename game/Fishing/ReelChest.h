#pragma once
// The chest of a reel-in round (at most one, by the rod's chance): it comes a few seconds in, away
// from the bar; covered by the bar it shakes and its gauge fills until it is collected, uncovered
// the gauge drains; left alone for 30 s it blinks and goes.
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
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

class ReelChest {
public:
    // ---- the scene's pieces (bound by the builder) ----
    engine::Ref<engine::RectTransform> holder;  // over the track
    engine::Ref<engine::Image> gauge;           // filled upwards
    engine::Prefab chestTemplate{"Prefabs/ReelChest"};

    void Setup(engine::Component& host, const ReelSettings& settings, const ReelBar& bar);
    // Draws the round's chance and, when it comes up, brings the chest in at the settings' pause.
    void Begin();
    // Empties the gauge for a new round.
    void ClearGauge();
    // Removes the chest and forgets the chests collected.
    void End();
    // One frame: the bar over the chest fills the gauge, else it drains (nothing while `playing` is false).
    void Check(float dt, bool playing);

    engine::GameObject* Active() const { return active_.Get(); }
    float Gauge() const;
    int Collected() const { return collected_; }

private:
    engine::Coroutine SpawnRoutine();
    engine::Coroutine Collect();
    engine::Coroutine GoAfterAWhile(engine::Ref<engine::GameObject> chest);

    engine::Component* host_ = nullptr;
    const ReelSettings* settings_ = nullptr;
    const ReelBar* bar_ = nullptr;
    bool running_ = false;
    engine::Ref<engine::AudioSource> fillSound_;
    engine::Ref<engine::GameObject> active_;
    engine::Vector2 rest_;
    bool spawned_ = false, collecting_ = false;
    float collectionStart_ = 0;
    int collected_ = 0;
    engine::CoroutineHandle spawnRoutine_, timerRoutine_;
};
