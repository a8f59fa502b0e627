#pragma once
// A sound emitter on a scene object: its own clip, pitch and volume. Play restarts the
// source's clip (cutting the one still playing); PlayOneOff adds an overlapping sound.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class AudioSource final : public Component
{
public:
    // Designer fields ---------------------------------------------------------------------------
    //   "clip"   : "asset:Path" of an engine.AudioClip (none)
    //   "pitch"  : playback speed factor, taken when a sound starts (1)
    //   "volume" : 0..1 (1)
    AudioClip* clip = nullptr;
    float pitch = 1.0f;
    float volume = 1.0f;

    // Restarts the source's own clip from the start; one-shots already playing go on.
    void Play();
    // Plays `oneShot` once beside whatever this source is playing.
    void PlayOneOff(AudioClip* oneShot, float volumeScale = 1.0f);
    // Ends every sound of this source, one-shots included.
    void Stop();
    // Whether the source's own clip (started by Play) is still playing.
    bool IsPlaying() const;

    void OnDisabled() override;

    static void Describe(TypeBuilder<AudioSource>& type);

private:
    bool CanPlay(const char* what) const;
};

} // namespace engine
