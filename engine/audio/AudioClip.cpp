/*
 * Computes a clip's samples from its designer fields. Synthesise works on clamped copies of the
 * fields and fills the buffer one sample at a time, multiplying the Oscillator's wave by an
 * envelope of decay, fade-in and fade-out. It also stores the rate it used, which Length needs to
 * turn the sample count back into seconds.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// The phase counts whole cycles, not radians, and may grow without limit because only its fraction
// is used. The noise state belongs to the caller and advances on each noise sample.
float Oscillator(Waveform waveform, double phase, uint32_t& noise)
{
    double cycle = phase - std::floor(phase);   // 0..1
    switch (waveform)
    {
    case Waveform::Sine:
        return static_cast<float>(std::sin(cycle * 2.0 * 3.141592653589793));
    case Waveform::Square:
        return cycle < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle:
        // Rises from -1 at cycle 0 through 0 at 0.25 to 1 at 0.5, then falls back through 0 at
        // 0.75.
        return static_cast<float>(cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle);
    case Waveform::Saw:
        return static_cast<float>(2.0 * cycle - 1.0);
    case Waveform::Noise:
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return static_cast<float>(noise) / 2147483647.5f - 1.0f;
    }
    return 0.0f;
}

} // namespace

void AudioClip::Synthesise()
{
    int rate = std::clamp(sampleRate, 8000, 96000);
    float seconds = std::clamp(duration, 0.0f, 10.0f);
    // 0.2 seconds at 22050 samples per second gives 4410 samples; a duration of 0 gives an empty
    // clip.
    size_t count = static_cast<size_t>(std::lround(static_cast<double>(seconds) * rate));
    samples.assign(count, 0.0f);
    synthesisedRate = rate;

    float startHz = std::max(0.0f, frequency);
    float endHz = endFrequency > 0.0f ? endFrequency : startHz;
    float level = Scalar::ClampUnit(volume);
    float fadeIn = std::max(0.0f, attack);
    float fadeOut = std::max(0.0f, release);
    // The shifts and xors of the noise generator would stay at 0 forever if they started there.
    uint32_t noise = seed != 0 ? seed : 1;
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        float along = seconds > 0.0f ? t / seconds : 0.0f;
        float hz = startHz + (endHz - startHz) * along;
        // With a decay of 12 the level is down to about 0.30 after 0.1 seconds. A negative decay
        // counts as 0, so the level cannot grow.
        float envelope = level * std::exp(-std::max(0.0f, decay) * t);
        if (fadeIn > 0.0f && t < fadeIn)
            envelope *= t / fadeIn;
        float left = seconds - t;
        if (fadeOut > 0.0f && left < fadeOut)
            envelope *= std::max(0.0f, left) / fadeOut;
        samples[i] = Oscillator(waveform, phase, noise) * envelope;
        // Adding up the phase keeps the wave continuous while the frequency sweeps. At 440 Hz and
        // 22050 samples per second each step is about 0.02 of a cycle.
        phase += static_cast<double>(hz) / rate;
    }
}

float AudioClip::Length() const
{
    return static_cast<float>(samples.size()) / static_cast<float>(synthesisedRate);
}

std::string AudioClip::Name() const
{
    const std::string& path = ResourcePath();
    if (path.empty())
        return "clip";
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void AudioClip::Describe(TypeBuilder<AudioClip>& type)
{
    type.Field("waveform", &AudioClip::waveform)
        .Field("frequency", &AudioClip::frequency)
        .Field("endFrequency", &AudioClip::endFrequency)
        .Field("duration", &AudioClip::duration)
        .Field("attack", &AudioClip::attack)
        .Field("decay", &AudioClip::decay)
        .Field("release", &AudioClip::release)
        .Field("volume", &AudioClip::volume)
        .Field("sampleRate", &AudioClip::sampleRate)
        .Field("seed", &AudioClip::seed);
}

} // namespace engine
