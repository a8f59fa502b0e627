/*
 * Walks a fractional read position through the clip, one step per output frame, and blends the two
 * samples around it. The step folds the pitch and the ratio of the two rates into one number, and
 * each position is computed as i * step, so rounding errors do not build up.
 */
#include "engine/window/Resample.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<int16_t> ResampleVoice(const std::vector<float>& samples, int clipRate, float pitch, float volume,
                                   int outputRate, int channels)
{
    std::vector<int16_t> out;
    if (samples.empty() || clipRate <= 0 || outputRate <= 0 || channels <= 0)
        return out;
    double speed = std::isfinite(pitch) ? std::max(std::fabs(static_cast<double>(pitch)), 1e-3) : 1.0;
    // How far the clip moves per output sample.
    double step = speed * clipRate / outputRate;
    double frames = std::ceil(static_cast<double>(samples.size()) / step);
    // Capped while still a double, before the cast to a count. With 100 samples, clip rate 22050,
    // output rate 44100 and pitch 1, step is 0.5 and 200 frames come out.
    frames = std::min(frames, static_cast<double>(MaxVoiceSeconds) * outputRate);
    auto count = static_cast<size_t>(frames);
    float level = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    out.reserve(count * static_cast<size_t>(channels));
    const size_t last = samples.size() - 1;
    for (size_t i = 0; i < count; ++i)
    {
        double at = static_cast<double>(i) * step;
        auto index = static_cast<size_t>(at);
        float value = samples[std::min(index, last)];
        // The last sample has no right neighbour, so its value is held: position 99.5 of 100
        // samples gives sample 99.
        if (index < last)
        {
            auto fraction = static_cast<float>(at - static_cast<double>(index));
            value += (samples[index + 1] - value) * fraction;
        }
        float scaled = std::clamp(value * level, -1.0f, 1.0f) * 32767.0f;
        auto sample = static_cast<int16_t>(std::lround(scaled));
        for (int c = 0; c < channels; ++c)
            out.push_back(sample);
    }
    return out;
}

} // namespace engine
