#pragma once
// The look of particle effects: the engine keeps only whether a system emits, and the window
// makes the particles, simple quads that rise, fall and fade.

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/ParticleSystem.h"

namespace engine {

// Design note: particles are drawn state only, moved by their own random source so that
// drawing them never changes a draw of the game's. I rejected reading more designer fields
// (rates, colours): the particle component has none, and no effect of the game needs them.
class ParticleField
{
public:
    // How particles look and move. Screen-space ones (under a canvas) use pixels, world ones
    // world units; both per second.
    struct Look
    {
        float rate = 30.0f;       // new particles per second while emitting
        float life = 0.7f;        // seconds
        float speed = 2.5f;       // initial speed, world units
        float gravity = 5.0f;     // downward acceleration, world units
        float size = 0.14f;       // side of a quad, world units
        float screenScale = 90.0f;   // pixels per world unit for screen-space systems
        Color color{1.0f, 0.93f, 0.6f, 1.0f};
    };

    struct Particle
    {
        Vector3 position;   // world units, or pixels (z = 0) on the screen
        Vector3 velocity;
        float age = 0.0f;
    };

    // A system seen this frame, emitting from `origin` (world, or pixels when onScreen).
    void Emit(const ParticleSystem& system, Vector3 origin, bool onScreen);
    // Moves every particle by `seconds` and adds the new ones of the systems seen since the
    // last Advance; particles of stopped or vanished systems finish their life.
    void Advance(float seconds);

    template <class F>
    void ForEachParticle(bool onScreen, F&& visit) const
    {
        for (const Emitter& emitter : emitters)
            if (emitter.onScreen == onScreen)
                for (const Particle& particle : emitter.particles)
                    visit(particle, Scalar::ClampUnit(particle.age / look.life));
    }
    size_t ParticleCount() const;
    const Look& GetLook() const { return look; }
    // Where an emitter of the system currently is, for tests; null when it has none.
    const std::vector<Particle>* ParticlesOf(const ParticleSystem& system) const;

private:
    struct Emitter
    {
        Handle<const ParticleSystem> system;
        const ParticleSystem* key = nullptr;   // compared only, never followed
        Vector3 origin;
        bool onScreen = false;
        bool seen = false;       // emitting this frame
        bool forget = false;     // set by Advance: nothing left to draw or emit
        float owed = 0.0f;       // fraction of a particle carried to the next frame
        std::vector<Particle> particles;
    };

    float NextUnit();   // uniform in [0, 1)
    void Spawn(Emitter& emitter);

    Look look;
    std::vector<Emitter> emitters;
    uint32_t randomState = 0x9E3779B9u;
};

} // namespace engine
