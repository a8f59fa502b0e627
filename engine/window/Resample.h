#pragma once
// Turns a synthesised clip into what the sound device plays: its rate, the voice's pitch.

#include <cstdint>
#include <vector>

namespace engine {

// A voice is never longer than this once resampled (a pitch near 0 would ask for hours).
inline constexpr float MaxVoiceSeconds = 20.0f;

// Mono samples at `clipRate` played `pitch` times as fast (its magnitude; 0 counts as 0.001, as
// the audio service counts it), as 16-bit samples at `outputRate` with every sample repeated
// for each of `channels`. Linear interpolation between neighbours; levels beyond -1..1 are
// clipped. Scaled by `volume` (0..1).
std::vector<int16_t> ResampleVoice(const std::vector<float>& samples, int clipRate, float pitch, float volume,
                                   int outputRate, int channels);

} // namespace engine
