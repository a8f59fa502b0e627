#pragma once
// Shapes of a tween's progress: how far along the way a tween is at a fraction of its time.

#include <cstdint>

namespace engine {

// Each family comes in three directions: In starts slowly, Out ends slowly, InOut does both.
// Back overshoots, Elastic rings and Bounce bounces at the slow end.
enum class Easing : uint8_t
{
    Linear,
    SineIn, SineOut, SineInOut,
    QuadraticIn, QuadraticOut, QuadraticInOut,
    CubicIn, CubicOut, CubicInOut,
    QuarticIn, QuarticOut, QuarticInOut,
    QuinticIn, QuinticOut, QuinticInOut,
    ExponentialIn, ExponentialOut, ExponentialInOut,
    CircularIn, CircularOut, CircularInOut,
    BackIn, BackOut, BackInOut,
    ElasticIn, ElasticOut, ElasticInOut,
    BounceIn, BounceOut, BounceInOut,
};

inline constexpr int EasingCount = static_cast<int>(Easing::BounceInOut) + 1;

// The tween facility's own choice when a caller sets none.
inline constexpr Easing DefaultEasing = Easing::QuadraticOut;

// Progress along the way at time fraction `t`: 0 at t <= 0, 1 at t >= 1 exactly, whatever the
// shape; in between Back and Elastic may leave [0, 1].
float EasedProgress(Easing easing, float t);

} // namespace engine
