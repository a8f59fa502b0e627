/*
 * Computes easings as start + (end − start) · shape(value), where the shape runs from 0 to 1, or
 * very nearly, as value does. Each easing has a companion ending in D that gives the slope with
 * respect to value, scaled by the same range. Two tables, both indexed by Ease, hand these out as
 * function objects, so their order must agree with the enumeration and with each other. Most
 * shapes do not clamp value, so callers keep it within 0 to 1. Apart from the Step derivative,
 * which reads the frame time, results depend on the arguments alone.
 */
#include "game/tools/EasingFunctions.h"

#include <cmath>
#include <iterator>

#include "engine/core/Time.h"

namespace Qelvo {

namespace {

constexpr float Pi = 3.1415927f;
constexpr float HalfPi = Pi / 2.0f;
// A full wave takes 3 units of 10v, which is 0.3 of value; EaseOutElasticD writes the same period
// as 0.3.
constexpr float ElasticPhase = 2.0f * Pi / 3.0f;   // radians per unit of 10v in the elastic sine
// With this factor the in shape dips to about −0.1, at value 0.42, before it rises to 1.
constexpr float BackOvershoot = 1.70158f;
// The in-out shape halves its height, so a larger factor is needed for a similar dip: the full
// shape reaches about −0.2 and half of that is −0.1.
constexpr float BackInOutOvershoot = 2.5949095f;   // 1.70158 · 1.525
// Differentiating 2^(10v) brings out the factor 10 · ln 2, about 6.93.
constexpr float TenLn2 = 10.0f * EasingFunctions::NATURAL_LOG_OF_2;
// Goes with powers written as 2^(1 − 10v), whose extra factor 2 makes up the other half of 10 · ln
// 2.
constexpr float FiveLn2 = 5.0f * EasingFunctions::NATURAL_LOG_OF_2;

// NaN fails both comparisons and is returned as it is.
float ClampUnit(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// The unit out-bounce on its four parabolas.
float Bounce(float v)
{
    // Since 7.5625 is 2.75², this first parabola reaches exactly 1 at v = 1/2.75.
    if (v < 1.0f / 2.75f)
        return 7.5625f * v * v;
    if (v < 2.0f / 2.75f)
    {
        // Shifts v to the lowest point of this arc, so the arc is symmetric and meets its
        // neighbours at 1. For v = 0.5 the shift leaves −0.04545, and the result is 0.015625 +
        // 0.75 = 0.765625.
        v -= 1.5f / 2.75f;
        return 7.5625f * v * v + 0.75f;
    }
    if (v < 2.5f / 2.75f)
    {
        v -= 2.25f / 2.75f;
        return 7.5625f * v * v + 0.9375f;
    }
    // The last arc is lowest at 0.984375 and returns to 1 at v = 1, since 7.5625 · (0.125 / 2.75)²
    // = 0.015625.
    v -= 2.625f / 2.75f;
    return 7.5625f * v * v + 0.984375f;
}

// Unit shapes of the in and out elastic, with their end cases.
float ElasticIn(float v)
{
    // Without this case the formula would give about −0.0005 at 0, and the motion would begin with
    // a small jump.
    if (v <= 0.0f)
        return 0.0f;
    if (v >= 1.0f)
        return 1.0f;
    // The power grows from 2^−10 to 1 while the sine swings. At v = 1 the angle is −0.75 · 120° =
    // −90°, so the product arrives at 1.
    return -std::exp2(10.0f * v - 10.0f) * std::sin((10.0f * v - 10.75f) * ElasticPhase);
}

// Equals 1 − ElasticIn(1 − v), the same wave run backwards and turned over.
float ElasticOut(float v)
{
    if (v <= 0.0f)
        return 0.0f;
    // The formula alone would end at about 1.0005, so the end is set to 1 exactly.
    if (v >= 1.0f)
        return 1.0f;
    return std::exp2(-10.0f * v) * std::sin((10.0f * v - 0.75f) * ElasticPhase) + 1.0f;
}

} // namespace

// Lookups ------------------------------------------------------------------------------------------

EasingFunctions::Function EasingFunctions::GetEasingFunction(Ease easingFunction)
{
    using F = float (*)(float, float, float);
    // Plain function pointers in constant storage; a Function object is built only for the entry
    // returned.
    static constexpr F table[] = {
        EaseInQuad,     EaseOutQuad,      EaseInOutQuad,  EaseInCubic,    EaseOutCubic,  EaseInOutCubic,
        EaseInQuart,    EaseOutQuart,     EaseInOutQuart, EaseInQuint,    EaseOutQuint,  EaseInOutQuint,
        EaseInSine,     EaseOutSine,      EaseInOutSine,  EaseInExpo,     EaseOutExpo,   EaseInOutExpo,
        EaseInCirc,     EaseOutCirc,      EaseInOutCirc,  Linear,         Spring,        EaseInBounce,
        EaseOutBounce,  EaseInOutBounce,  EaseInBack,     EaseOutBack,    EaseInOutBack, EaseInElastic,
        EaseOutElastic, EaseInOutElastic, Step,
    };
    // Checks the number of entries only. Swapping two of them still compiles and makes an Ease run
    // another easing.
    static_assert(std::size(table) == 33);
    auto index = static_cast<uint32_t>(easingFunction);
    // An undefined Ease, negative ones included through the unsigned cast, gives an empty
    // Function. Callers must test it before the call, as EaseToAnimationCurveBruteForce does.
    if (index > 32u)
        return {};
    return Function(table[index]);
}

EasingFunctions::Function EasingFunctions::GetEasingFunctionDerivative(Ease easingFunction)
{
    using F = float (*)(float, float, float);
    // Must keep the order of the table in GetEasingFunction, so that one Ease yields a function
    // and its own slope.
    static constexpr F table[] = {
        EaseInQuadD,     EaseOutQuadD,      EaseInOutQuadD,  EaseInCubicD,    EaseOutCubicD,  EaseInOutCubicD,
        EaseInQuartD,    EaseOutQuartD,     EaseInOutQuartD, EaseInQuintD,    EaseOutQuintD,  EaseInOutQuintD,
        EaseInSineD,     EaseOutSineD,      EaseInOutSineD,  EaseInExpoD,     EaseOutExpoD,   EaseInOutExpoD,
        EaseInCircD,     EaseOutCircD,      EaseInOutCircD,  LinearD,         SpringD,        EaseInBounceD,
        EaseOutBounceD,  EaseInOutBounceD,  EaseInBackD,     EaseOutBackD,    EaseInOutBackD, EaseInElasticD,
        EaseOutElasticD, EaseInOutElasticD, StepD,
    };
    static_assert(std::size(table) == 33);
    auto index = static_cast<uint32_t>(easingFunction);
    if (index > 32u)
        return {};
    return Function(table[index]);
}

// Easing functions ---------------------------------------------------------------------------------

float EasingFunctions::Linear(float start, float end, float value)
{
    // Values outside 0 to 1 are held at the ends: 1.5 gives the same result as 1.
    return start + (end - start) * ClampUnit(value);
}

float EasingFunctions::Spring(float start, float end, float value)
{
    // The clamp also protects std::pow below, which returns NaN for a negative base with a
    // fractional exponent.
    float p = ClampUnit(value);
    // A sine of rising frequency, faded out by (1 − p)^2.2, is added to p, and the sum is
    // stretched by a factor falling from 2.2 to 1. At p = 0.5 the result is already about 1.05; at
    // p = 1 sine and stretch drop out and leave 1.
    float u = (std::sin(p * Pi * (0.2f + 2.5f * p * p * p)) * std::pow(1.0f - p, 2.2f) + p) * (1.0f + 1.2f * (1.0f - p));
    return start + (end - start) * u;
}

float EasingFunctions::EaseInQuad(float start, float end, float value)
{
    // No clamp here: a value of 1.2 gives 1.44 of the range.
    return start + (end - start) * (value * value);
}

float EasingFunctions::EaseOutQuad(float start, float end, float value)
{
    // The same as 1 − (1 − value)², so 0.5 gives 0.75.
    return start + (end - start) * (-value * (value - 2.0f));
}

float EasingFunctions::EaseInOutQuad(float start, float end, float value)
{
    float c = end - start;
    // The doubled value lets each half run a full unit shape at half height. For 0.75, w is 1.5
    // and q is 0.5, giving −0.5 · (−0.75 − 1) = 0.875. Both branches give 0.5 at w = 1.
    float w = 2.0f * value;
    if (w < 1.0f)
        return start + c * (0.5f * w * w);
    float q = w - 1.0f;
    return start + c * (-0.5f * (q * (q - 2.0f) - 1.0f));
}

float EasingFunctions::EaseInCubic(float start, float end, float value)
{
    return start + (end - start) * (value * value * value);
}

float EasingFunctions::EaseOutCubic(float start, float end, float value)
{
    // q runs from −1 to 0. Its odd power stays negative, so adding 1 gives a rise from 0 to 1; 0.5
    // gives 1 − 0.125 = 0.875.
    float q = value - 1.0f;
    return start + (end - start) * (q * q * q + 1.0f);
}

float EasingFunctions::EaseInOutCubic(float start, float end, float value)
{
    float c = end - start;
    float w = 2.0f * value;
    if (w < 1.0f)
        return start + c * (0.5f * w * w * w);
    // In the second half q runs from −1 to 0, and q = −1 gives 0.5 · (−1 + 2) = 0.5, where the
    // first half ends.
    float q = w - 2.0f;
    return start + c * (0.5f * (q * q * q + 2.0f));
}

float EasingFunctions::EaseInQuart(float start, float end, float value)
{
    return start + (end - start) * (value * value * value * value);
}

float EasingFunctions::EaseOutQuart(float start, float end, float value)
{
    float q = value - 1.0f;
    // An even power is positive for negative q, so unlike the cubic and quintic the sign is turned
    // to get 1 − q⁴; 0.5 gives 0.9375.
    return start + (end - start) * -(q * q * q * q - 1.0f);
}

float EasingFunctions::EaseInOutQuart(float start, float end, float value)
{
    float c = end - start;
    float w = 2.0f * value;
    if (w < 1.0f)
        return start + c * (0.5f * w * w * w * w);
    float q = w - 2.0f;
    // The sign is turned here too, for the even power: q = −1 gives −0.5 · (1 − 2) = 0.5.
    return start + c * (-0.5f * (q * q * q * q - 2.0f));
}

float EasingFunctions::EaseInQuint(float start, float end, float value)
{
    return start + (end - start) * (value * value * value * value * value);
}

float EasingFunctions::EaseOutQuint(float start, float end, float value)
{
    float q = value - 1.0f;
    return start + (end - start) * (q * q * q * q * q + 1.0f);
}

float EasingFunctions::EaseInOutQuint(float start, float end, float value)
{
    float c = end - start;
    float w = 2.0f * value;
    if (w < 1.0f)
        return start + c * (0.5f * w * w * w * w * w);
    float q = w - 2.0f;
    return start + c * (0.5f * (q * q * q * q * q + 2.0f));
}

float EasingFunctions::EaseInSine(float start, float end, float value)
{
    // A quarter turn of the cosine, flat at the start; 0.5 gives 1 − cos 45°, about 0.293.
    return start + (end - start) * (1.0f - std::cos(value * HalfPi));
}

float EasingFunctions::EaseOutSine(float start, float end, float value)
{
    return start + (end - start) * std::sin(value * HalfPi);
}

float EasingFunctions::EaseInOutSine(float start, float end, float value)
{
    return start + (end - start) * (-0.5f * (std::cos(Pi * value) - 1.0f));
}

float EasingFunctions::EaseInExpo(float start, float end, float value)
{
    // At value 0 this is 2^−10, about 0.001 of the range and not 0; at 1 it is exact.
    return start + (end - start) * std::exp2(10.0f * (value - 1.0f));
}

float EasingFunctions::EaseOutExpo(float start, float end, float value)
{
    // Exact at 0, but ends about 0.001 of the range short of end.
    return start + (end - start) * (1.0f - std::exp2(-10.0f * value));
}

float EasingFunctions::EaseInOutExpo(float start, float end, float value)
{
    float c = end - start;
    float w = 2.0f * value;
    if (w < 1.0f)
        return start + c * (0.5f * std::exp2(10.0f * (w - 1.0f)));
    return start + c * (0.5f * (2.0f - std::exp2(-10.0f * (w - 1.0f))));
}

float EasingFunctions::EaseInCirc(float start, float end, float value)
{
    // Real only while value lies within −1 to 1; beyond that the root is NaN. A value of 0.6 gives
    // 1 − 0.8 = 0.2.
    return start + (end - start) * -(std::sqrt(1.0f - value * value) - 1.0f);
}

float EasingFunctions::EaseOutCirc(float start, float end, float value)
{
    // Shifts the circle's centre to value 1: 0.4 gives q = −0.6 and a root of 0.8.
    float q = value - 1.0f;
    return start + (end - start) * std::sqrt(1.0f - q * q);
}

float EasingFunctions::EaseInOutCirc(float start, float end, float value)
{
    float c = end - start;
    float w = 2.0f * value;
    if (w < 1.0f)
        return start + c * (-0.5f * (std::sqrt(1.0f - w * w) - 1.0f));
    float q = w - 2.0f;
    return start + c * (0.5f * (std::sqrt(1.0f - q * q) + 1.0f));
}

float EasingFunctions::EaseInBounce(float start, float end, float value)
{
    // The out-bounce run backwards and turned over: 0.5 gives 1 − 0.765625 = 0.234375.
    return start + (end - start) * (1.0f - Bounce(1.0f - value));
}

float EasingFunctions::EaseOutBounce(float start, float end, float value)
{
    return start + (end - start) * Bounce(value);
}

float EasingFunctions::EaseInOutBounce(float start, float end, float value)
{
    float c = end - start;
    // A half-height in-bounce up to the middle, then a half-height out-bounce lifted by 0.5. At
    // 0.25 the result is 0.5 · 0.234375, about 0.117.
    if (value < 0.5f)
        return start + c * (0.5f * (1.0f - Bounce(1.0f - 2.0f * value)));
    return start + c * (0.5f * Bounce(2.0f * value - 1.0f) + 0.5f);
}

float EasingFunctions::EaseInBack(float start, float end, float value)
{
    // Negative while value is below 1.70158 / 2.70158, about 0.63, so the result first moves away
    // from end.
    return start + (end - start) * (value * value * ((BackOvershoot + 1.0f) * value - BackOvershoot));
}

float EasingFunctions::EaseOutBack(float start, float end, float value)
{
    float q = value - 1.0f;
    // The mirrored in shape: it passes end and peaks at about 1.1 of the range, at value 0.58.
    return start + (end - start) * (q * q * ((BackOvershoot + 1.0f) * q + BackOvershoot) + 1.0f);
}

float EasingFunctions::EaseInOutBack(float start, float end, float value)
{
    float c = end - start;
    float w = 2.0f * value;
    if (w < 1.0f)
        return start + c * (0.5f * (w * w * ((BackInOutOvershoot + 1.0f) * w - BackInOutOvershoot)));
    float q = w - 2.0f;
    return start + c * (0.5f * (q * q * ((BackInOutOvershoot + 1.0f) * q + BackInOutOvershoot) + 2.0f));
}

float EasingFunctions::EaseInElastic(float start, float end, float value)
{
    float c = end - start;
    // At and below 0 start comes back without arithmetic, so a large range adds no rounding.
    if (value <= 0.0f)
        return start;
    if (value >= 1.0f)
        return c + start;
    return start + c * ElasticIn(value);
}

float EasingFunctions::EaseOutElastic(float start, float end, float value)
{
    float c = end - start;
    if (value <= 0.0f)
        return start;
    if (value >= 1.0f)
        return c + start;
    return start + c * ElasticOut(value);
}

float EasingFunctions::EaseInOutElastic(float start, float end, float value)
{
    float c = end - start;
    if (value <= 0.0f)
        return start;
    if (value >= 1.0f)
        return c + start;
    // Each half uses a complete unit wave at half height; ElasticIn near 1 and ElasticOut at 0
    // bring both halves to 0.5.
    float w = 2.0f * value;
    if (w < 1.0f)
        return start + c * (0.5f * ElasticIn(w));
    return start + c * (0.5f * ElasticOut(w - 1.0f) + 0.5f);
}

float EasingFunctions::Step(float start, float end, float value)
{
    // The middle already belongs to end: exactly 0.5 returns end.
    return value < 0.5f ? start : end;
}

// Derivatives --------------------------------------------------------------------------------------

float EasingFunctions::LinearD(float start, float end, float /*value*/)
{
    return end - start;
}

float EasingFunctions::SpringD(float start, float end, float value)
{
    float c = end - start;
    float p = ClampUnit(value);
    float P = std::pow(1.0f - p, 2.2f);
    float p3 = p * p * p;
    float theta = Pi * p * (2.5f * p3 + 0.2f);
    // The angle is π(2.5p⁴ + 0.2p), whose slope is π(10p³ + 0.2). It is split here into the
    // bracket used above plus 7.5π · p³, and 7.5π is 23.56194.
    float thetaD = Pi * (2.5f * p3 + 0.2f) + 23.56194496f * p3;
    float sinTheta = std::sin(theta);
    // Product rule on the stretch and the faded sine plus p; the last term carries the stretch's
    // own slope of −1.2. At p = 0 the result is 2.2 · (1 + 0.2π), about 3.58 times the range, and
    // at p = 1 it is −0.2.
    return c * ((1.0f + 1.2f * (1.0f - p)) *
                    (P * thetaD * std::cos(theta) - 2.2f * std::pow(1.0f - p, 1.2f) * sinTheta + 1.0f) -
                1.2f * (P * sinTheta + p));
}

float EasingFunctions::EaseInQuadD(float start, float end, float value)
{
    return 2.0f * (end - start) * value;
}

float EasingFunctions::EaseOutQuadD(float start, float end, float value)
{
    float c = end - start;
    // Adds up to 2c(1 − value), which falls to 0 at the end.
    return -c * value - c * (value - 2.0f);
}

float EasingFunctions::EaseInOutQuadD(float start, float end, float value)
{
    float c = end - start;
    float w = 2.0f * value;
    // Half height and doubled speed cancel, so each half has the slope of the plain shape at w.
    // Both give 2c in the middle.
    if (w < 1.0f)
        return 2.0f * c * w;
    return 2.0f * c * (2.0f - w);
}

float EasingFunctions::EaseInCubicD(float start, float end, float value)
{
    return 3.0f * (end - start) * value * value;
}

float EasingFunctions::EaseOutCubicD(float start, float end, float value)
{
    float q = value - 1.0f;
    return 3.0f * (end - start) * q * q;
}

float EasingFunctions::EaseInOutCubicD(float start, float end, float value)
{
    float c = end - start;
    float w = 2.0f * value;
    if (w < 1.0f)
        return 3.0f * c * w * w;
    float q = w - 2.0f;
    return 3.0f * c * q * q;
}

float EasingFunctions::EaseInQuartD(float start, float end, float value)
{
    return 4.0f * (end - start) * value * value * value;
}

float EasingFunctions::EaseOutQuartD(float start, float end, float value)
{
    float q = value - 1.0f;
    // q is negative before the end, so the minus sign makes the slope follow the sign of the
    // range.
    return -4.0f * (end - start) * q * q * q;
}

float EasingFunctions::EaseInOutQuartD(float start, float end, float value)
{
    float c = end - start;
    float w = 2.0f * value;
    if (w < 1.0f)
        return 4.0f * c * w * w * w;
    float q = w - 2.0f;
    return -4.0f * c * q * q * q;
}

float EasingFunctions::EaseInQuintD(float start, float end, float value)
{
    return 5.0f * (end - start) * value * value * value * value;
}

float EasingFunctions::EaseOutQuintD(float start, float end, float value)
{
    float q = value - 1.0f;
    return 5.0f * (end - start) * q * q * q * q;
}

float EasingFunctions::EaseInOutQuintD(float start, float end, float value)
{
    float c = end - start;
    float w = 2.0f * value;
    if (w < 1.0f)
        return 5.0f * c * w * w * w * w;
    float q = w - 2.0f;
    return 5.0f * c * q * q * q * q;
}

float EasingFunctions::EaseInSineD(float start, float end, float value)
{
    return 0.5f * (end - start) * Pi * std::sin(value * HalfPi);
}

float EasingFunctions::EaseOutSineD(float start, float end, float value)
{
    return (end - start) * HalfPi * std::cos(value * HalfPi);
}

float EasingFunctions::EaseInOutSineD(float start, float end, float value)
{
    return 0.5f * (end - start) * Pi * std::sin(Pi * value);
}

float EasingFunctions::EaseInExpoD(float start, float end, float value)
{
    return TenLn2 * (end - start) * std::exp2(10.0f * (value - 1.0f));
}

float EasingFunctions::EaseOutExpoD(float start, float end, float value)
{
    // Equals 10 · ln 2 · 2^(−10 · value): steepest at 0, about 6.93 times the range.
    return FiveLn2 * (end - start) * std::exp2(1.0f - 10.0f * value);
}

float EasingFunctions::EaseInOutExpoD(float start, float end, float value)
{
    float c = end - start;
    float w = 2.0f * value;
    // Serves both halves: dividing by it in the second gives the falling power 2^(−10(w − 1))
    // without another exp2 call.
    float e = std::exp2(10.0f * (w - 1.0f));
    if (w < 1.0f)
        return TenLn2 * c * e;
    return TenLn2 * c / e;
}

float EasingFunctions::EaseInCircD(float start, float end, float value)
{
    // Grows without bound toward value 1, where the divisor is 0; at 0.6 it is 0.6 / 0.8 = 0.75 of
    // the range.
    return (end - start) * value / std::sqrt(1.0f - value * value);
}

float EasingFunctions::EaseOutCircD(float start, float end, float value)
{
    float q = value - 1.0f;
    return -(end - start) * q / std::sqrt(1.0f - q * q);
}

float EasingFunctions::EaseInOutCircD(float start, float end, float value)
{
    float c = end - start;
    float w = 2.0f * value;
    if (w < 1.0f)
        return c * w / std::sqrt(1.0f - w * w);
    float q = w - 2.0f;
    // At value 0.5 q is −1 and the divisor 0, so the slope is infinite in the middle for a range
    // other than 0.
    return -c * q / std::sqrt(1.0f - q * q);
}

float EasingFunctions::EaseOutBounceD(float start, float end, float value)
{
    // o is the lowest point of the arc that holds value. Limits and centres repeat those of Bounce
    // and must change with them. At 0.5 the slope is 15.125 · (−0.04545), about −0.69 of the
    // range.
    float c = end - start;
    float o;
    if (value < 1.0f / 2.75f)
        o = 0.0f;
    else if (value < 2.0f / 2.75f)
        o = 1.5f / 2.75f;
    else if (value < 2.5f / 2.75f)
        o = 2.25f / 2.75f;
    else
        o = 2.625f / 2.75f;
    return 2.0f * 7.5625f * c * (value - o);
}

float EasingFunctions::EaseInBounceD(float start, float end, float value)
{
    // Turning the shape over and running it backwards each flip the sign, so the slope is the
    // plain out-bounce slope at the mirrored value. Only the range matters, hence the start of 0.
    return EaseOutBounceD(0.0f, end - start, 1.0f - value);
}

float EasingFunctions::EaseInOutBounceD(float start, float end, float value)
{
    float c = end - start;
    if (value < 0.5f)
        return EaseOutBounceD(0.0f, c, 1.0f - 2.0f * value);
    return EaseOutBounceD(0.0f, c, 2.0f * value - 1.0f);
}

float EasingFunctions::EaseInBackD(float start, float end, float value)
{
    float c = end - start;
    // The numbers are 3 · 2.70158 and 2 · 1.70158, so a change of BackOvershoot has to be carried
    // over here by hand.
    return 8.10474f * c * value * value - 3.40316f * c * value;
}

float EasingFunctions::EaseOutBackD(float start, float end, float value)
{
    float q = value - 1.0f;
    // Product rule on q² times the bracket; at value 0 the slope is 2.70158 + 2, about 4.7 times
    // the range.
    return (end - start) * ((BackOvershoot + 1.0f) * q * q + 2.0f * q * ((BackOvershoot + 1.0f) * q + BackOvershoot));
}

float EasingFunctions::EaseInOutBackD(float start, float end, float value)
{
    constexpr float s = BackInOutOvershoot;
    float c = end - start;
    float w = 2.0f * value;
    if (w < 1.0f)
        return c * ((s + 1.0f) * w * w + 2.0f * w * ((s + 1.0f) * w - s));
    float q = w - 2.0f;
    return c * ((s + 1.0f) * q * q + 2.0f * q * ((s + 1.0f) * q + s));
}

float EasingFunctions::EaseOutElasticD(float start, float end, float value)
{
    // The same angle as in ElasticOut, (10 · value − 0.75) · 2π/3, written with the period 0.3 and
    // the offset 0.075.
    float theta = 2.0f * Pi * (value - 0.075f) / 0.3f;
    return (end - start) * std::exp2(1.0f - 10.0f * value) *
           (Pi * std::cos(theta) / 0.3f - FiveLn2 * std::sin(theta));
}

float EasingFunctions::EaseInElasticD(float start, float end, float value)
{
    // The in wave is the out wave mirrored in both directions, so its slope at value is the out
    // slope at 1 − value.
    return EaseOutElasticD(start, end, 1.0f - value);
}

float EasingFunctions::EaseInOutElasticD(float start, float end, float value)
{
    float c = end - start;
    if (value < 0.5f)
        return EaseInElasticD(0.0f, c, 2.0f * value);
    return EaseOutElasticD(0.0f, c, 2.0f * value - 1.0f);
}

float EasingFunctions::StepD(float start, float end, float value)
{
    if (value != 0.5f)
        return 0.0f;
    // Spreads the jump over one frame, so the result changes with the frame time: a range of 10 at
    // 0.02 seconds gives 500.
    return (end - start) / engine::Time::FrameSeconds();
}

} // namespace Qelvo
