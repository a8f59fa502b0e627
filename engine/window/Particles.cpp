#include "engine/window/Particles.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleField::Emit(const ParticleSystem& system, Vector3 origin, bool onScreen)
{
    for (Emitter& emitter : emitters)
        if (emitter.key == &system && !emitter.system.IsEmpty())
        {
            emitter.origin = origin;
            emitter.onScreen = onScreen;
            emitter.seen = true;
            return;
        }
    Emitter& made = emitters.emplace_back();
    made.system = &system;
    made.key = &system;
    made.origin = origin;
    made.onScreen = onScreen;
    made.seen = true;
}

void ParticleField::Advance(float seconds)
{
    if (!(seconds > 0.0f))
        seconds = 0.0f;
    for (Emitter& emitter : emitters)
    {
        float scale = emitter.onScreen ? look.screenScale : 1.0f;
        for (Particle& particle : emitter.particles)
        {
            particle.velocity.y -= look.gravity * scale * seconds;
            particle.position += particle.velocity * seconds;
            particle.age += seconds;
        }
        std::erase_if(emitter.particles, [&](const Particle& particle) { return particle.age >= look.life; });
        if (emitter.seen)
        {
            emitter.owed += look.rate * seconds;
            // A long frame (a hitch) emits no more than a burst of a tenth of a second.
            emitter.owed = std::min(emitter.owed, look.rate * 0.1f + 1.0f);
            for (; emitter.owed >= 1.0f; emitter.owed -= 1.0f)
                Spawn(emitter);
        }
        else
            emitter.owed = 0.0f;
        // A system that is gone, or was not emitting, is forgotten once nothing of it is in the air.
        emitter.forget = emitter.particles.empty() && (!emitter.seen || emitter.system.IsEmpty());
        emitter.seen = false;
    }
    std::erase_if(emitters, [](const Emitter& emitter) { return emitter.forget; });
}

void ParticleField::Spawn(Emitter& emitter)
{
    float scale = emitter.onScreen ? look.screenScale : 1.0f;
    // Upward into a cone: on the screen it spreads left and right, in the world all around.
    float around = NextUnit() * 2.0f * Scalar::Pi;
    float spread = 0.35f + 0.65f * NextUnit();
    float speed = look.speed * (0.6f + 0.4f * NextUnit()) * scale;
    Vector3 direction = emitter.onScreen ? Vector3(std::cos(around) * spread, 1.0f, 0.0f)
                                         : Vector3(std::cos(around) * spread, 1.0f, std::sin(around) * spread);
    Particle& particle = emitter.particles.emplace_back();
    particle.position = emitter.origin;
    particle.velocity = direction.Normalized() * speed;
}

float ParticleField::NextUnit()
{
    // xorshift32: cheap, and separate from the game's random source.
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    return static_cast<float>(randomState >> 8) / 16777216.0f;
}

size_t ParticleField::ParticleCount() const
{
    size_t count = 0;
    for (const Emitter& emitter : emitters)
        count += emitter.particles.size();
    return count;
}

const std::vector<ParticleField::Particle>* ParticleField::ParticlesOf(const ParticleSystem& system) const
{
    for (const Emitter& emitter : emitters)
        if (emitter.key == &system && !emitter.system.IsEmpty())
            return &emitter.particles;
    return nullptr;
}

} // namespace engine
