/*
 * Turns a time fraction into a progress value with one closed formula per curve, holding no state.
 * EasedProgress settles both ends before it picks a curve, so the formulas and their helpers see a
 * t strictly between 0 and 1. The power and bounce curves share helpers, which get the other
 * directions by mirroring one shape.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr float BackOvershoot = 1.70158f;
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;
constexpr float ElasticPeriod = 2.0f * Pi / 3.0f;
constexpr float ElasticInOutPeriod = 2.0f * Pi / 4.5f;

float Power(float t, int n)
{
    float result = t;
    for (int i = 1; i < n; ++i)
        result *= t;
    return result;
}

// The in, out and in-out forms of t^n.
float PowerIn(float t, int n) { return Power(t, n); }
float PowerOut(float t, int n) { return 1.0f - Power(1.0f - t, n); }
// Runs the curve at double speed in each half and scales it by a half, so the halves meet at 0.5.
// With n = 2, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float PowerInOut(float t, int n)
{
    return t < 0.5f ? 0.5f * Power(2.0f * t, n) : 1.0f - 0.5f * Power(2.0f - 2.0f * t, n);
}

// Four parabolas of equal steepness, each shifted to its own low point. Neighbours meet at 1 and
// the last one ends there: at t = 1 it gives 7.5625 * (0.125 / 2.75)^2 + 0.984375 = 0.015625 +
// 0.984375.
float BounceOut(float t)
{
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return k * t * t;
    if (t < 2.0f / d)
    {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

} // namespace

float EasedProgress(Easing easing, float t)
{
    // The ends are settled before the switch because some formulas miss them: ExponentialIn at 0
    // would give 2^-10, about 0.001.
    if (!(t > 0.0f))   // NaN counts as the start
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (easing)
    {
    case Easing::Linear: return t;
    case Easing::SineIn: return 1.0f - std::cos(t * Pi * 0.5f);
    case Easing::SineOut: return std::sin(t * Pi * 0.5f);
    case Easing::SineInOut: return -0.5f * (std::cos(Pi * t) - 1.0f);
    case Easing::QuadraticIn: return PowerIn(t, 2);
    case Easing::QuadraticOut: return t * (2.0f - t);
    case Easing::QuadraticInOut: return PowerInOut(t, 2);
    case Easing::CubicIn: return PowerIn(t, 3);
    case Easing::CubicOut: return PowerOut(t, 3);
    case Easing::CubicInOut: return PowerInOut(t, 3);
    case Easing::QuarticIn: return PowerIn(t, 4);
    case Easing::QuarticOut: return PowerOut(t, 4);
    case Easing::QuarticInOut: return PowerInOut(t, 4);
    case Easing::QuinticIn: return PowerIn(t, 5);
    case Easing::QuinticOut: return PowerOut(t, 5);
    case Easing::QuinticInOut: return PowerInOut(t, 5);
    case Easing::ExponentialIn: return std::exp2(10.0f * t - 10.0f);
    case Easing::ExponentialOut: return 1.0f - std::exp2(-10.0f * t);
    case Easing::ExponentialInOut:
        return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
    case Easing::CircularIn: return 1.0f - std::sqrt(1.0f - t * t);
    case Easing::CircularOut: return std::sqrt(t * (2.0f - t));
    case Easing::CircularInOut:
        return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                        : 0.5f * (std::sqrt(1.0f - Power(2.0f - 2.0f * t, 2)) + 1.0f);
    // Dips below 0 first: at t = 0.5 it gives 0.25 * (1.35079 - 1.70158), about -0.088.
    case Easing::BackIn: return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
    case Easing::BackOut:
    {
        float u = t - 1.0f;
        return 1.0f + u * u * ((BackOvershoot + 1.0f) * u + BackOvershoot);
    }
    case Easing::BackInOut:
    {
        constexpr float c = BackInOutOvershoot;
        float u = 2.0f * t;
        if (u < 1.0f)
            return 0.5f * u * u * ((c + 1.0f) * u - c);
        u -= 2.0f;
        return 0.5f * (u * u * ((c + 1.0f) * u + c) + 2.0f);
    }
    case Easing::ElasticIn: return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ElasticPeriod);
    case Easing::ElasticOut: return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * ElasticPeriod) + 1.0f;
    case Easing::ElasticInOut:
    {
        float s = std::sin((20.0f * t - 11.125f) * ElasticInOutPeriod);
        return t < 0.5f ? -0.5f * std::exp2(20.0f * t - 10.0f) * s : 0.5f * std::exp2(10.0f - 20.0f * t) * s + 1.0f;
    }
    case Easing::BounceIn: return 1.0f - BounceOut(1.0f - t);
    case Easing::BounceOut: return BounceOut(t);
    case Easing::BounceInOut:
        return t < 0.5f ? 0.5f * (1.0f - BounceOut(1.0f - 2.0f * t)) : 0.5f * (1.0f + BounceOut(2.0f * t - 1.0f));
    }
    // Reached only by a value that is no enumerator; progress is then linear.
    return t;
}

} // namespace engine
