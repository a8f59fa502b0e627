#pragma once
// The easing shapes, each as a function from (start, end, progress) to a value, with derivatives.

#include <cstdint>
#include <functional>

namespace Qelvo {

enum class Ease : int32_t
{
    EaseInQuad = 0,
    EaseOutQuad = 1,
    EaseInOutQuad = 2,
    EaseInCubic = 3,
    EaseOutCubic = 4,
    EaseInOutCubic = 5,
    EaseInQuart = 6,
    EaseOutQuart = 7,
    EaseInOutQuart = 8,
    EaseInQuint = 9,
    EaseOutQuint = 10,
    EaseInOutQuint = 11,
    EaseInSine = 12,
    EaseOutSine = 13,
    EaseInOutSine = 14,
    EaseInExpo = 15,
    EaseOutExpo = 16,
    EaseInOutExpo = 17,
    EaseInCirc = 18,
    EaseOutCirc = 19,
    EaseInOutCirc = 20,
    Linear = 21,
    Spring = 22,
    EaseInBounce = 23,
    EaseOutBounce = 24,
    EaseInOutBounce = 25,
    EaseInBack = 26,
    EaseOutBack = 27,
    EaseInOutBack = 28,
    EaseInElastic = 29,
    EaseOutElastic = 30,
    EaseInOutElastic = 31,
    Step = 32,
};

// Every function maps `value` (progress, 0 = start, 1 = end) between `start` and `end`. Inputs
// outside [0, 1] are not errors: each gives its formula's value there; only Linear and Spring
// clamp, and only the elastic shapes treat value <= 0 and value >= 1 apart. The derivatives are
// with respect to `value`. All arithmetic is single precision.
class EasingFunctions
{
public:
    using Function = std::function<float(float start, float end, float value)>;

    static constexpr float NATURAL_LOG_OF_2 = 0.693147181f;

    // A new callable bound to the function (or derivative) named like `easingFunction`; empty for
    // a value outside the enumeration.
    static Function GetEasingFunction(Ease easingFunction);
    static Function GetEasingFunctionDerivative(Ease easingFunction);

    // Easing functions -----------------------------------------------------------------------------
    static float Linear(float start, float end, float value);
    static float Spring(float start, float end, float value);
    static float EaseInQuad(float start, float end, float value);
    static float EaseOutQuad(float start, float end, float value);
    static float EaseInOutQuad(float start, float end, float value);
    static float EaseInCubic(float start, float end, float value);
    static float EaseOutCubic(float start, float end, float value);
    static float EaseInOutCubic(float start, float end, float value);
    static float EaseInQuart(float start, float end, float value);
    static float EaseOutQuart(float start, float end, float value);
    static float EaseInOutQuart(float start, float end, float value);
    static float EaseInQuint(float start, float end, float value);
    static float EaseOutQuint(float start, float end, float value);
    static float EaseInOutQuint(float start, float end, float value);
    static float EaseInSine(float start, float end, float value);
    static float EaseOutSine(float start, float end, float value);
    static float EaseInOutSine(float start, float end, float value);
    static float EaseInExpo(float start, float end, float value);
    static float EaseOutExpo(float start, float end, float value);
    static float EaseInOutExpo(float start, float end, float value);
    static float EaseInCirc(float start, float end, float value);
    static float EaseOutCirc(float start, float end, float value);
    static float EaseInOutCirc(float start, float end, float value);
    static float EaseInBounce(float start, float end, float value);
    static float EaseOutBounce(float start, float end, float value);
    static float EaseInOutBounce(float start, float end, float value);
    static float EaseInBack(float start, float end, float value);
    static float EaseOutBack(float start, float end, float value);
    static float EaseInOutBack(float start, float end, float value);
    static float EaseInElastic(float start, float end, float value);
    static float EaseOutElastic(float start, float end, float value);
    static float EaseInOutElastic(float start, float end, float value);
    static float Step(float start, float end, float value);

    // Derivatives ------------------------------------------------------------------------------
    static float LinearD(float start, float end, float value);
    static float SpringD(float start, float end, float value);
    static float EaseInQuadD(float start, float end, float value);
    static float EaseOutQuadD(float start, float end, float value);
    static float EaseInOutQuadD(float start, float end, float value);
    static float EaseInCubicD(float start, float end, float value);
    static float EaseOutCubicD(float start, float end, float value);
    static float EaseInOutCubicD(float start, float end, float value);
    static float EaseInQuartD(float start, float end, float value);
    static float EaseOutQuartD(float start, float end, float value);
    static float EaseInOutQuartD(float start, float end, float value);
    static float EaseInQuintD(float start, float end, float value);
    static float EaseOutQuintD(float start, float end, float value);
    static float EaseInOutQuintD(float start, float end, float value);
    static float EaseInSineD(float start, float end, float value);
    static float EaseOutSineD(float start, float end, float value);
    static float EaseInOutSineD(float start, float end, float value);
    static float EaseInExpoD(float start, float end, float value);
    static float EaseOutExpoD(float start, float end, float value);
    static float EaseInOutExpoD(float start, float end, float value);
    static float EaseInCircD(float start, float end, float value);
    static float EaseOutCircD(float start, float end, float value);
    static float EaseInOutCircD(float start, float end, float value);
    static float EaseInBounceD(float start, float end, float value);
    static float EaseOutBounceD(float start, float end, float value);
    static float EaseInOutBounceD(float start, float end, float value);
    static float EaseInBackD(float start, float end, float value);
    static float EaseOutBackD(float start, float end, float value);
    static float EaseInOutBackD(float start, float end, float value);
    static float EaseInElasticD(float start, float end, float value);
    static float EaseOutElasticD(float start, float end, float value);
    static float EaseInOutElasticD(float start, float end, float value);
    // c divided by the current scaled frame time when value is exactly 0.5, else 0: the step's
    // jump spread over one frame. Reads the engine clock, so main thread only.
    static float StepD(float start, float end, float value);
};

} // namespace Qelvo
