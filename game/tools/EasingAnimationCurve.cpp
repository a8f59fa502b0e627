/*
 * Turns an easing into a keyed curve, mostly by looking up a stored strip of Bezier control points
 * and rewriting it as keys with weighted tangents. Linear and Step are answered before the lookup,
 * since their table entries are empty. The strip converter checks the length first, then walks the
 * segments, each of which fills the outgoing side of one key and the incoming side of the next. A
 * separate path samples the easing functions at even times and lets the curve smooth the inner
 * keys. No state is kept between calls.
 */
#include "game/tools/EasingAnimationCurve.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Qelvo {

using engine::AnimationCurve;
using engine::Keyframe;
using engine::Vector2;
using engine::WeightedMode;

namespace {

// The stored control-point strips, one per easing but Linear and Step, named like the easing.
namespace Strips {

// Handles at thirds of the time span make x equal to the Bezier parameter u. Then y = 3u²(1−u)/3 +
// u³ = u², so the strip is the quadratic itself and not a fit.
constexpr Vector2 EaseInQuad[] = {
    {0.0f, 0.0f}, {0.333333f, 0.0f}, {0.666667f, 0.333333f}, {1.0f, 1.0f},
};

constexpr Vector2 EaseOutQuad[] = {
    {0.0f, 0.0f}, {0.333333f, 0.666667f}, {0.666667f, 1.0f}, {1.0f, 1.0f},
};

// In-out strips hold two segments sharing the knot (0.5, 0.5). The first half is the in strip at
// half size: the handle (0.666667, 0.333333) of EaseInQuad becomes (0.333333, 0.166667) here.
constexpr Vector2 EaseInOutQuad[] = {
    {0.0f, 0.0f}, {0.166667f, 0.0f}, {0.333333f, 0.166667f}, {0.5f, 0.5f},
    {0.666667f, 0.833333f}, {0.833333f, 1.0f}, {1.0f, 1.0f},
};

constexpr Vector2 EaseInCubic[] = {
    {0.0f, 0.0f}, {0.333333f, 0.0f}, {0.666667f, 0.0f}, {1.0f, 1.0f},
};

constexpr Vector2 EaseOutCubic[] = {
    {0.0f, 0.0f}, {0.333333f, 1.0f}, {0.666667f, 1.0f}, {1.0f, 1.0f},
};

constexpr Vector2 EaseInOutCubic[] = {
    {0.0f, 0.0f}, {0.166667f, 0.0f}, {0.333333f, 0.0f}, {0.5f, 0.5f},
    {0.666667f, 1.0f}, {0.833333f, 1.0f}, {1.0f, 1.0f},
};

// A quartic does not fit one cubic segment, so this is an approximation with its handles off the
// thirds. At parameter 0.5 the strip passes (0.5621, 0.1001), where the true fourth power is
// 0.0999.
constexpr Vector2 EaseInQuart[] = {
    {0.0f, 0.0f}, {0.434789f, 0.006062f}, {0.730901f, -0.07258f}, {1.0f, 1.0f},
};

// The in strip turned half round: each point (x, y) becomes (1 − x, 1 − y) and the order is
// reversed, so (0.730901, −0.07258) gives (0.269099, 1.072581). An edit to one of the pair needs
// the same edit in the other.
constexpr Vector2 EaseOutQuart[] = {
    {0.0f, 0.0f}, {0.269099f, 1.072581f}, {0.565211f, 0.993938f}, {1.0f, 1.0f},
};

constexpr Vector2 EaseInOutQuart[] = {
    {0.0f, 0.0f}, {0.217394f, 0.003031f}, {0.365451f, -0.036291f}, {0.5f, 0.5f},
    {0.634549f, 1.03629f}, {0.782606f, 0.996969f}, {1.0f, 1.0f},
};

constexpr Vector2 EaseInQuint[] = {
    {0.0f, 0.0f}, {0.519568f, 0.012531f}, {0.774037f, -0.118927f}, {1.0f, 1.0f},
};

constexpr Vector2 EaseOutQuint[] = {
    {0.0f, 0.0f}, {0.225963f, 1.11926f}, {0.481099f, 0.987469f}, {1.0f, 1.0f},
};

constexpr Vector2 EaseInOutQuint[] = {
    {0.0f, 0.0f}, {0.259784f, 0.006266f}, {0.387018f, -0.059463f}, {0.5f, 0.5f},
    {0.612982f, 1.05963f}, {0.740549f, 0.993734f}, {1.0f, 1.0f},
};

constexpr Vector2 EaseInSine[] = {
    {0.0f, 0.0f}, {0.36078f, -0.000436f}, {0.673486f, 0.486554f}, {1.0f, 1.0f},
};

constexpr Vector2 EaseOutSine[] = {
    {0.0f, 0.0f}, {0.330931f, 0.520737f}, {0.641311f, 1.000333f}, {1.0f, 1.0f},
};

constexpr Vector2 EaseInOutSine[] = {
    {0.0f, 0.0f}, {0.18039f, -0.000217f}, {0.336743f, 0.243277f}, {0.5f, 0.5f},
    {0.665465f, 0.760338f}, {0.820656f, 1.000167f}, {1.0f, 1.0f},
};

// Starts at exactly 0, unlike EasingFunctions::EaseInExpo, which gives 2^−10 of the range at value
// 0.
constexpr Vector2 EaseInExpo[] = {
    {0.0f, 0.0f}, {0.636963f, 0.0199012f}, {0.844333f, -0.0609379f}, {1.0f, 1.0f},
};

constexpr Vector2 EaseOutExpo[] = {
    {0.0f, 0.0f}, {0.155667f, 1.060938f}, {0.363037f, 0.980099f}, {1.0f, 1.0f},
};

constexpr Vector2 EaseInOutExpo[] = {
    {0.0f, 0.0f}, {0.318482f, 0.009951f}, {0.422167f, -0.030469f}, {0.5f, 0.5f},
    {0.577833f, 1.030469f}, {0.681518f, 0.9900494f}, {1.0f, 1.0f},
};

constexpr Vector2 EaseInCirc[] = {
    {0.0f, 0.0f}, {0.55403f, 0.001198f}, {0.998802f, 0.449801f}, {1.0f, 1.0f},
};

constexpr Vector2 EaseOutCirc[] = {
    {0.0f, 0.0f}, {0.001198f, 0.553198f}, {0.445976f, 0.998802f}, {1.0f, 1.0f},
};

constexpr Vector2 EaseInOutCirc[] = {
    {0.0f, 0.0f}, {0.277013f, 0.000599f}, {0.499401f, 0.223401f}, {0.5f, 0.5f},
    {0.500599f, 0.776599f}, {0.722987f, 0.999401f}, {1.0f, 1.0f},
};

// Sixteen points, so five segments and six keys; the inner knots lie alternately below and above 1
// as the spring settles.
constexpr Vector2 Spring[] = {
    {0.0f, 0.0f}, {0.080285f, 0.287602f}, {0.189354f, 0.568038f}, {0.336583f, 0.828268f},
    {0.384005f, 0.912086f}, {0.450141f, 1.048536f}, {0.550666f, 1.079651f}, {0.645743f, 1.10908f},
    {0.697447f, 0.993654f}, {0.779498f, 0.974607f}, {0.822437f, 0.964639f}, {0.858526f, 0.992624f},
    {0.897999f, 1.003668f}, {0.93173f, 1.013104f}, {0.966372f, 1.006806f}, {1.0f, 1.0f},
};

// One segment per bounce, with knots at 1/11, 3/11 and 7/11. Tangents on the two sides of such a
// knot differ, which gives the sharp corner where the value touches 0.
constexpr Vector2 EaseInBounce[] = {
    {0.0f, 0.0f}, {0.030303f, 0.020833f}, {0.060606f, 0.020833f}, {0.0909f, 0.0f},
    {0.151515f, 0.083333f}, {0.212121f, 0.083333f}, {0.2727f, 0.0f}, {0.393939f, 0.333333f},
    {0.515152f, 0.333333f}, {0.6364f, 0.0f}, {0.757576f, 0.666667f}, {0.878788f, 1.0f},
    {1.0f, 1.0f},
};

constexpr Vector2 EaseOutBounce[] = {
    {0.0f, 0.0f}, {0.121212f, 0.0f}, {0.242424f, 0.333333f}, {0.3636f, 1.0f},
    {0.484848f, 0.666667f}, {0.60606f, 0.666667f}, {0.7273f, 1.0f}, {0.787879f, 0.916667f},
    {0.848485f, 0.916667f}, {0.9091f, 1.0f}, {0.939394f, 0.9791667f}, {0.969697f, 0.9791667f},
    {1.0f, 1.0f},
};

constexpr Vector2 EaseInOutBounce[] = {
    {0.0f, 0.0f}, {0.015152f, 0.010417f}, {0.030303f, 0.010417f}, {0.0455f, 0.0f},
    {0.075758f, 0.041667f}, {0.106061f, 0.041667f}, {0.1364f, 0.0f}, {0.19697f, 0.166667f},
    {0.257576f, 0.166667f}, {0.3182f, 0.0f}, {0.378788f, 0.333333f}, {0.439394f, 0.5f},
    {0.5f, 0.5f}, {0.560606f, 0.5f}, {0.621212f, 0.666667f}, {0.6818f, 1.0f},
    {0.742424f, 0.833333f}, {0.80303f, 0.833333f}, {0.8636f, 1.0f}, {0.893939f, 0.958333f},
    {0.924242f, 0.958333f}, {0.955f, 1.0f}, {0.969697f, 0.989583f}, {0.984848f, 0.989583f},
    {1.0f, 1.0f},
};

// The handle height −0.567193 is −1.70158 / 3, which makes the segment equal to
// EasingFunctions::EaseInBack with its overshoot constant.
constexpr Vector2 EaseInBack[] = {
    {0.0f, 0.0f}, {0.333333f, 0.0f}, {0.666667f, -0.567193f}, {1.0f, 1.0f},
};

constexpr Vector2 EaseOutBack[] = {
    {0.0f, 0.0f}, {0.333333f, 1.567193f}, {0.666667f, 1.0f}, {1.0f, 1.0f},
};

constexpr Vector2 EaseInOutBack[] = {
    {0.0f, 0.0f}, {0.166667f, 0.0f}, {0.333333f, -0.432485f}, {0.5f, 0.5f},
    {0.666667f, 1.432485f}, {0.833333f, 1.0f}, {1.0f, 1.0f},
};

// Handles of one segment may overlap in time: between the knots 0.175 and 0.475 the first lies at
// 0.4425 and the second at 0.3525, giving weights of about 0.89 and 0.41.
constexpr Vector2 EaseInElastic[] = {
    {0.0f, 0.0f}, {0.175f, 0.00250747f}, {0.173542f, 0.0f}, {0.175f, 0.0f},
    {0.4425f, -0.0184028f}, {0.3525f, 0.05f}, {0.475f, 0.0f}, {0.735f, -0.143095f},
    {0.6575f, 0.383333f}, {0.775f, 0.0f}, {0.908125f, -0.586139f}, {0.866875f, -0.666667f},
    {1.0f, 1.0f},
};

constexpr Vector2 EaseOutElastic[] = {
    {0.0f, 0.0f}, {0.133125f, 1.666667f}, {0.091875f, 1.586139f}, {0.225f, 1.0f},
    {0.3425f, 0.616667f}, {0.265f, 1.143095f}, {0.525f, 1.0f}, {0.6475f, 0.95f},
    {0.5575f, 1.0184028f}, {0.825f, 1.0f}, {0.826458f, 1.0f}, {0.825f, 0.9974925f},
    {1.0f, 1.0f},
};

constexpr Vector2 EaseInOutElastic[] = {
    {0.0f, 0.0f}, {0.0875f, 0.001254f}, {0.086771f, 0.0f}, {0.0875f, 0.0f},
    {0.22125f, -0.009201f}, {0.17625f, 0.025f}, {0.2375f, 0.0f}, {0.3675f, -0.071548f},
    {0.32875f, 0.191667f}, {0.3875f, 0.0f}, {0.454063f, -0.29307f}, {0.433438f, -0.333334f},
    {0.5f, 0.5f}, {0.5665625f, 1.333334f}, {0.5459375f, 1.29307f}, {0.6125f, 1.0f},
    {0.67125f, 0.808334f}, {0.6325f, 1.071548f}, {0.7625f, 1.0f}, {0.82375f, 0.975f},
    {0.77875f, 1.009201f}, {0.9125f, 1.0f}, {0.913229f, 1.0f}, {0.9125f, 0.9987463f},
    {1.0f, 1.0f},
};

} // namespace Strips

// Indexed by Ease; Linear and Step have no strip.
constexpr std::span<const Vector2> StoredStrips[] = {
    Strips::EaseInQuad,     Strips::EaseOutQuad,      Strips::EaseInOutQuad,  Strips::EaseInCubic,
    Strips::EaseOutCubic,   Strips::EaseInOutCubic,   Strips::EaseInQuart,    Strips::EaseOutQuart,
    Strips::EaseInOutQuart, Strips::EaseInQuint,      Strips::EaseOutQuint,   Strips::EaseInOutQuint,
    Strips::EaseInSine,     Strips::EaseOutSine,      Strips::EaseInOutSine,  Strips::EaseInExpo,
    Strips::EaseOutExpo,    Strips::EaseInOutExpo,    Strips::EaseInCirc,     Strips::EaseOutCirc,
    Strips::EaseInOutCirc,  {},                       Strips::Spring,         Strips::EaseInBounce,
    Strips::EaseOutBounce,  Strips::EaseInOutBounce,  Strips::EaseInBack,     Strips::EaseOutBack,
    Strips::EaseInOutBack,  Strips::EaseInElastic,    Strips::EaseOutElastic, Strips::EaseInOutElastic,
    {},
};
// This proves the count but not the order. The two empty entries, 21 and 32, hold the places of
// Linear and Step, so that the entries after them keep their index.
static_assert(std::size(StoredStrips) == 33);

} // namespace

// Linear and Step must be taken out first: their empty strips would fail the length check of the
// converter.
AnimationCurve EasingAnimationCurve::EaseToAnimationCurve(Ease ease)
{
    if (ease == Ease::Linear)
        return AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    if (ease == Ease::Step)
        return StepAnimationCurve();
    // As an unsigned number a negative value becomes very large, so one comparison refuses both
    // ends of the range. The message prints the signed value.
    auto index = static_cast<uint32_t>(ease);
    if (index > 32u)
        throw std::invalid_argument("Undefined Easing Function: " + std::to_string(static_cast<int32_t>(ease)));
    return BezierToAnimationCurve(StoredStrips[index]);
}

AnimationCurve EasingAnimationCurve::BezierToAnimationCurve(std::span<const Vector2> controlPointStrips)
{
    AnimationCurve curve;
    BezierToAnimationCurve(curve, controlPointStrips);
    return curve;
}

// The keys are built in a local vector and handed over in the last statement, so a throw from the
// length checks leaves outCurve untouched.
void EasingAnimationCurve::BezierToAnimationCurve(AnimationCurve& outCurve, std::span<const Vector2> controlPointStrips)
{
    const std::span<const Vector2>& p = controlPointStrips;
    // Must come before the next check: size() is unsigned, and subtracting 4 from a shorter length
    // would wrap round.
    if (p.size() < 4)
        throw std::invalid_argument("The number of control point strips should more than 4!");
    if ((p.size() - 4) % 3 != 0)
        throw std::invalid_argument("The number of control point strips N should be (N-4)%3==0");

    // Four points make one segment and two keys, and each further three points add a key: 7 points
    // give 3 keys, 25 give 9.
    size_t keyCount = (p.size() - 4) / 3 + 2;
    std::vector<Keyframe> keys(keyCount);
    // The first key has no segment on its left, so its incoming side keeps the Keyframe defaults.
    keys[0].time = p[0].x;
    keys[0].value = p[0].y;
    keys[0].weightedMode = WeightedMode::Both;
    for (size_t s = 0; s + 1 < keyCount; ++s)
    {
        size_t j = 3 * s;
        // Divides both weights below, so neighbouring knots need different times.
        float length = p[j + 3].x - p[j].x;
        Keyframe& from = keys[s];
        // For EaseInQuad the outgoing slope is 0 and the incoming one is 0.666667 / 0.333333 = 2,
        // the derivative of v² at 1; both weights are 1/3.
        from.outTangent = Tangent(p[j], p[j + 1]);
        from.outWeight = Weight(p[j], p[j + 1], length);
        Keyframe& to = keys[s + 1];
        to.time = p[j + 3].x;
        to.value = p[j + 3].y;
        // Measured from the handle to the knot, in the direction of time, so that the weight comes
        // out positive.
        to.inTangent = Tangent(p[j + 2], p[j + 3]);
        to.inWeight = Weight(p[j + 2], p[j + 3], length);
        to.weightedMode = WeightedMode::Both;
    }
    outCurve.SetKeys(std::move(keys));
}

AnimationCurve EasingAnimationCurve::EaseToAnimationCurveBruteForce(Ease ease, int segements)
{
    if (segements < 0)
        throw std::invalid_argument("EaseToAnimationCurveBruteForce: negative key count " + std::to_string(segements));
    // One key would sit at time 0 / 0: refuse it rather than make a key at a NaN time.
    if (segements == 1)
        throw std::invalid_argument("EaseToAnimationCurveBruteForce: a sampled curve needs at least 2 keys, got 1");
    AnimationCurve curve;
    std::vector<Keyframe> keys(static_cast<size_t>(segements));
    for (int i = 0; i < segements; ++i)
    {
        // Five keys land at 0, 0.25, 0.5, 0.75 and 1; the last is exactly 1, as a number divided
        // by itself.
        float t = static_cast<float>(i) / static_cast<float>(segements - 1);
        EasingFunctions::Function function = EasingFunctions::GetEasingFunction(ease);
        if (!function)
            throw std::invalid_argument("Undefined Easing Function: " + std::to_string(static_cast<int32_t>(ease)));
        keys[static_cast<size_t>(i)] = Keyframe(t, function(0.0f, 1.0f, t));
    }
    curve.SetKeys(std::move(keys));
    // Runs after SetKeys because it works on keys already in the curve. With 0 or 2 keys there is
    // no inner key and the loop does nothing.
    for (int i = 1; i < segements - 1; ++i)
        curve.AutoTangents(i, 0.0f);
    return curve;
}

AnimationCurve EasingAnimationCurve::StepAnimationCurve()
{
    // The two keys at 0.5 make the jump, and their order sets its direction: 0 first, then 1. Zero
    // tangents keep both sides flat.
    return AnimationCurve({
        Keyframe(0.0f, 0.0f, 0.0f, 0.0f),
        Keyframe(0.5f, 0.0f, 0.0f, 0.0f),
        Keyframe(0.5f, 1.0f, 0.0f, 0.0f),
        Keyframe(1.0f, 1.0f, 0.0f, 0.0f),
    });
}

// The points must not coincide, for 0 / 0 gives NaN.
float EasingAnimationCurve::Tangent(Vector2 from, Vector2 to)
{
    return (to.y - from.y) / (to.x - from.x);
}

float EasingAnimationCurve::Weight(Vector2 from, Vector2 to, float length)
{
    return (to.x - from.x) / length;
}

} // namespace Qelvo
