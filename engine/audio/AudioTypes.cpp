/*
 * Makes the audio asset, the audio component and the waveform names known to the registry under
 * their data names.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry)
{
    // The numbers must match the values of the Waveform enum.
    registry.EnumNames<Waveform>({{"Sine", 0}, {"Square", 1}, {"Triangle", 2}, {"Saw", 3}, {"Noise", 4}});
    registry.Asset<AudioClip>("engine.AudioClip");
    registry.Component<AudioSource>("engine.AudioSource");
}

} // namespace engine
