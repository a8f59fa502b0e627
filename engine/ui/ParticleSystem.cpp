/*
 * Counts a start only when stopped: Play, Play, Stop, Play gives 2.
 */
#include "engine/ui/ParticleSystem.h"

namespace engine {

void ParticleSystem::Play()
{
    if (playing)
        return;
    playing = true;
    ++emissionCount;
}

void ParticleSystem::Stop()
{
    playing = false;
}

} // namespace engine
