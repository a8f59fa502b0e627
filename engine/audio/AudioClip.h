#pragma once
// A short sound, described in its asset file by a few synthesis parameters and synthesised
// into samples when it is loaded. No recorded media: every sound of the game is made here.
//
//   { "type": "engine.AudioClip", "waveform": "Sine", "frequency": 1320, "endFrequency": 1760,
//     "duration": 0.18, "attack": 0.004, "decay": 12, "release": 0.03, "volume": 0.7 }

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

enum class Waveform { Sine = 0, Square = 1, Triangle = 2, Saw = 3, Noise = 4 };

class AudioClip final : public Asset
{
public:
    // Designer fields ---------------------------------------------------------------------------
    Waveform waveform = Waveform::Sine;
    float frequency = 440.0f;     // Hz at the start
    float endFrequency = 0.0f;    // Hz at the end, swept linearly; 0 keeps `frequency`
    float duration = 0.2f;        // seconds, at most 10
    float attack = 0.005f;        // seconds of linear fade-in
    float decay = 0.0f;           // per second; the level falls as exp(-decay x t)
    float release = 0.05f;        // seconds of linear fade-out at the end
    float volume = 0.8f;          // peak level, 0..1
    int sampleRate = 22050;       // samples per second
    uint32_t seed = 1;            // for the noise waveform

    // Makes the samples from the fields; runs when the asset is loaded, and again by hand
    // after code changed the fields of a clip made in memory.
    void Synthesise();
    void OnLoaded() override { Synthesise(); }

    const std::vector<float>& Samples() const { return samples; }
    // Samples per second of Samples() (the field clamped into 8000..96000 when synthesised).
    int SampleRate() const { return synthesisedRate; }
    // Seconds at pitch 1.
    float Length() const;
    // The resource path's last part ("Cash" for "Audio/Cash"), or "clip" for one made in memory.
    std::string Name() const;

    static void Describe(TypeBuilder<AudioClip>& type);

private:
    std::vector<float> samples;   // mono, -1..1
    int synthesisedRate = 22050;
};

} // namespace engine
