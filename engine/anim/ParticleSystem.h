#pragma once
// A simple particle effect on an object (hearts over a fish, a filter's bubbles): particles of
// one sprite, born and moved by ParticleSimulation in the object's own space, drawn as tinted
// quads. Steps on scaled frame time.

#include <memory>

#include "engine/anim/ParticleSimulation.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleSystem final : public Renderer {
public:
    ParticleSettings settings;
    bool playOnAwake = true;  // starts playing when the component starts
    std::shared_ptr<Sprite> sprite;  // none: plain squares
    Color color = Color::White();    // tint over the particles' colours

    void Play() {
        sim_.settings = settings;
        sim_.Play();
    }
    void Stop(bool clear = false) { sim_.Stop(clear); }
    void Clear() { sim_.Clear(); }
    bool isPlaying() const { return sim_.isPlaying(); }
    int particleCount() const { return static_cast<int>(sim_.particles().size()); }
    const ParticleSimulation& simulation() const { return sim_; }

    void Start() override;
    void Update() override;
    Bounds bounds() const override;
    void Draw(Graphics& graphics, const Projection& camera) const override;

private:
    ParticleSimulation sim_;
};

}  // namespace engine
