#pragma once
// A particle effect's play state; the particles themselves are the window backend's to draw.

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Headless, a particle system only remembers whether it is emitting. Stopping ends the
// emission; particles already out would finish their life in a drawing backend.
// Designer events may call "Play" and "Stop".
class ParticleSystem final : public Component
{
public:
    // Starts emitting. Already playing: nothing changes.
    void Play();
    // Stops emitting. Not playing: nothing changes.
    void Stop();
    bool IsPlaying() const { return playing; }
    // How many times emission has started (each Play while stopped), for tests.
    int EmissionCount() const { return emissionCount; }

    static void Describe(TypeBuilder<ParticleSystem>& type)
    {
        type.Operation("Play", &ParticleSystem::Play).Operation("Stop", &ParticleSystem::Stop);
    }

private:
    bool playing = false;
    int emissionCount = 0;
};

} // namespace engine
