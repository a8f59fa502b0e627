#pragma once
// Turns an easing into an animation curve over times 0 to 1 with values from 0 to 1.

#include <span>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "game/tools/EasingFunctions.h"

namespace Qelvo {

// Design note: 31 easings are stored as strips of cubic Bezier control points (P0 C1 C2 P1 C1 C2
// P2 ... Pn, knots in increasing time) and converted to keys with weighted tangents, so each
// segment reproduces its Bezier exactly; Linear and Step get curves of their own. Sampling the
// easing functions (the brute-force builder) needs many keys for the same accuracy. Every curve
// returned is new and owned by the caller.
class EasingAnimationCurve
{
public:
    // The curve of an easing. Throws std::invalid_argument "Undefined Easing Function: <value>"
    // for a value outside the enumeration.
    static engine::AnimationCurve EaseToAnimationCurve(Ease ease);

    // A curve from any control-point strip of 3n + 1 points (n >= 1). Throws
    // std::invalid_argument for a strip of another length.
    static engine::AnimationCurve BezierToAnimationCurve(std::span<const engine::Vector2> controlPointStrips);

    // The easing sampled at `segements` evenly spaced times in [0, 1], inner keys smoothed, both
    // ends flat; 0 gives a curve without keys. A negative count or 1 throws
    // std::invalid_argument, and so does an undefined easing ("Undefined Easing Function: <value>").
    static engine::AnimationCurve EaseToAnimationCurveBruteForce(Ease ease, int segements);

    // Building blocks --------------------------------------------------------------------------
    // Writes the keys of a strip into `outCurve`, replacing its keys; on a bad length it throws
    // and leaves `outCurve` as it was.
    static void BezierToAnimationCurve(engine::AnimationCurve& outCurve,
                                       std::span<const engine::Vector2> controlPointStrips);
    // 0 before time 0.5, 1 from it on.
    static engine::AnimationCurve StepAnimationCurve();
    // Slope from one point to another; infinite when they share x.
    static float Tangent(engine::Vector2 from, engine::Vector2 to);
    // A handle's time extent as a fraction of its segment's duration.
    static float Weight(engine::Vector2 from, engine::Vector2 to, float length);
};

} // namespace Qelvo
