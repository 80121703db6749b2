/*
 * Connects a ParticleSimulation to a scene object: Update passes on the settings and steps it,
 * while bounds and Draw read its particles and place them in the world through the object's
 * transform. Drawing changes nothing in the simulation.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/Projection.h"

namespace engine {

void ParticleSystem::Start() {
    // An effect that code has already started is left to run on.
    if (playOnAwake && !sim_.isPlaying()) Play();
}

void ParticleSystem::Update() {
    // Settings changed on the component take effect for particles born from now on.
    sim_.settings = settings;
    sim_.Step(Time::deltaTime());
}

Bounds ParticleSystem::bounds() const {
    const auto& ps = sim_.particles();
    Vector3 origin = transform()->position();
    if (ps.empty()) return Bounds(origin, Vector3{});
    // Begins at the first particle rather than the emitter, so the box does not stretch back to an
    // origin the particles have left.
    Bounds b(transform()->TransformPoint({ps[0].position.x, ps[0].position.y, 0}), Vector3{});
    for (const auto& p : ps) {
        float h = sim_.SizeOf(p) * 0.5f;
        Vector3 w = transform()->TransformPoint({p.position.x, p.position.y, 0});
        b.Encapsulate(w - Vector3{h, h, 0});
        b.Encapsulate(w + Vector3{h, h, 0});
    }
    return b;
}

void ParticleSystem::Draw(Graphics& graphics, const Projection& camera) const {
    const Texture* texture = sprite ? sprite->texture().get() : nullptr;
    Rect source = sprite ? sprite->rect() : Rect{};
    // Keep the sprite's proportions: size is the particle's height.
    float aspect = sprite && sprite->rect().height > 0 ? sprite->rect().width / sprite->rect().height : 1;
    Vector3 scale = transform()->lossyScale();
    for (const auto& p : sim_.particles()) {
        Vector3 c = transform()->TransformPoint({p.position.x, p.position.y, 0});
        float h = sim_.SizeOf(p) * 0.5f * std::fabs(scale.y);
        // h already holds the y scale, so dividing by it leaves the x scale: size 1, aspect 1 and
        // scale (2, 4) give h = 2 and w = 1.
        float w = h * aspect * (std::fabs(scale.y) > 0 ? std::fabs(scale.x) / std::fabs(scale.y) : 1);
        // Offsets are along the world axes, so turning the object moves the particles' centres but
        // does not tilt their quads. Corners run from top left through top right and bottom right
        // to bottom left.
        Vector2 corners[4] = {camera.WorldToDevice({c.x - w, c.y + h, 0}), camera.WorldToDevice({c.x + w, c.y + h, 0}),
                              camera.WorldToDevice({c.x + w, c.y - h, 0}), camera.WorldToDevice({c.x - w, c.y - h, 0})};
        graphics.DrawQuad(texture, source, corners, sim_.ColorOf(p) * color);
    }
}

}  // namespace engine
