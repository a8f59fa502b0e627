/*
 * Checks how AnimationCurve turns a time into a value: through plain and weighted segments, past
 * the first and last key, across jumps and holds, and after its tangents are recomputed. The
 * expected numbers come from closed formulas or from Bezier, a separate double-precision
 * evaluator. CurveOf turns such a Bezier into two weighted keys; the weighted tests then walk the
 * parameter u, pass X(u) as the time and expect Y(u) back. That pairing holds while X(u) keeps
 * rising, so the one test where it turns back searches the parameters instead. Each test builds
 * its own curves, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/anim/AnimationCurve.h"

using namespace engine;

namespace {

// A cubic Bezier in the plane, evaluated in double so the curve is checked against an
// independent reference.
struct Bezier
{
    double x[4];
    double y[4];
    double X(double u) const { return Eval(x, u); }
    double Y(double u) const { return Eval(y, u); }
    // Bernstein form for one coordinate. X and Y share it, so both are taken at the same u and
    // describe one point of the curve.
    static double Eval(const double* c, double u)
    {
        double v = 1.0 - u;
        return v * v * v * c[0] + 3 * v * v * u * c[1] + 3 * v * u * u * c[2] + u * u * u * c[3];
    }
};

// Keys whose one segment is the given Bezier (time controls read as weights).
AnimationCurve CurveOf(const Bezier& b)
{
    // A weight is the control's distance in time from its key as a share of the segment width, and
    // a tangent is the slope of the line to that control. For the wide segment below, the left
    // control lies 0.3 after the key in a width of 4, so the weight is 0.075 and the tangent is -4
    // / 0.3, about -13.3. An inner control must not share its key's time, or the slope divides by
    // zero.
    double width = b.x[3] - b.x[0];
    Keyframe from(static_cast<float>(b.x[0]), static_cast<float>(b.y[0]));
    from.outTangent = static_cast<float>((b.y[1] - b.y[0]) / (b.x[1] - b.x[0]));
    from.outWeight = static_cast<float>((b.x[1] - b.x[0]) / width);
    from.weightedMode = WeightedMode::Both;
    Keyframe to(static_cast<float>(b.x[3]), static_cast<float>(b.y[3]));
    to.inTangent = static_cast<float>((b.y[3] - b.y[2]) / (b.x[3] - b.x[2]));
    to.inWeight = static_cast<float>((b.x[3] - b.x[2]) / width);
    to.weightedMode = WeightedMode::Both;
    return AnimationCurve({from, to});
}

} // namespace

TEST(AnimationCurve, NoKeysGiveZeroAndOneKeyGivesItsValueEverywhere)
{
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(-3.0f), 0.0f);
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);

    // One key spans no time, so Loop and BackAndForth have no period to fold by. The key's value
    // must come back all the same, and its tangents of 4 must not extend the curve to either side.
    AnimationCurve single({Keyframe(2.0f, 7.5f, 4.0f, 4.0f)});
    single.preWrapMode = WrapMode::Loop;
    single.postWrapMode = WrapMode::BackAndForth;
    for (float time : {-10.0f, 0.0f, 2.0f, 2.5f, 100.0f})
        EXPECT_EQ(single.Evaluate(time), 7.5f) << time;
}

TEST(AnimationCurve, UnweightedSegmentIsHermiteWithTangentsScaledByWidth)
{
    // Width 2: the midpoint of a cubic Hermite is (v0 + v1) / 2 + width · (m0 − m1) / 8.
    AnimationCurve curve({Keyframe(1.0f, 2.0f, 0.0f, 3.0f), Keyframe(3.0f, 5.0f, -1.0f, 0.0f)});
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 5.0f);
    // With v0 = 2, v1 = 5, m0 = 3 and m1 = -1 this is 3.5 + 1 = 4.5. Tangents left unscaled by the
    // width would give 4.0, which is why the segment is not one unit wide.
    EXPECT_NEAR(curve.Evaluate(2.0f), 3.5f + 2.0f * (3.0f + 1.0f) / 8.0f, 1e-5f);
    // The slopes at the ends are the tangents themselves, not scaled.
    const float h = 1.0f / 1024.0f;
    // The step is a power of two, so 1 + h and 3 - h are exact floats and the difference quotient
    // loses nothing in its times.
    EXPECT_NEAR((curve.Evaluate(1.0f + h) - curve.Evaluate(1.0f)) / h, 3.0f, 0.02f);
    EXPECT_NEAR((curve.Evaluate(3.0f) - curve.Evaluate(3.0f - h)) / h, -1.0f, 0.02f);
}

TEST(AnimationCurve, WeightsOfOneThirdGiveTheSameCurveAsNoWeights)
{
    AnimationCurve plain({Keyframe(0.0f, 1.0f, 0.0f, 2.5f), Keyframe(2.0f, -1.0f, 0.7f, 0.0f)});
    std::vector<Keyframe> keys = plain.Keys();
    // Only the mode changes here, so the weights under test are the ones the keys already carry
    // from construction. At one third the controls sit at even steps in time, time becomes linear
    // in u, and the Bezier reduces to the Hermite curve. The keys are a copy, so the plain curve
    // stays unweighted.
    for (Keyframe& key : keys)
        key.weightedMode = WeightedMode::Both;
    AnimationCurve weighted(keys);
    for (int i = 0; i <= 20; ++i)
    {
        float time = 0.1f * static_cast<float>(i);
        EXPECT_NEAR(weighted.Evaluate(time), plain.Evaluate(time), 1e-5f) << time;
    }
}

// Evaluate gets a time and must first find the u that has it. In the crossing case the controls
// are out of order (0.9 before 0.2), yet X(u) still rises throughout, since 0.7 squared is less
// than 0.9 times 0.8 in its derivative; each time therefore has a single right value.
TEST(AnimationCurve, WeightedSegmentFollowsItsBezier)
{
    struct Case
    {
        const char* name;
        Bezier bezier;
    };
    const Case cases[] = {
        {"forward controls", {{0.0, 0.1, 0.5, 1.0}, {0.0, 0.8, 1.2, 1.0}}},
        {"wide segment", {{2.0, 2.3, 4.1, 6.0}, {1.0, -3.0, 4.0, 2.0}}},
        {"controls crossing in time", {{0.0, 0.9, 0.2, 1.0}, {0.0, -0.5, 0.4, 1.0}}},
    };
    for (const Case& c : cases)
    {
        AnimationCurve curve = CurveOf(c.bezier);
        for (int i = 0; i <= 50; ++i)
        {
            double u = i / 50.0;
            EXPECT_NEAR(curve.Evaluate(static_cast<float>(c.bezier.X(u))), c.bezier.Y(u), 2e-4) << c.name << " u=" << u;
        }
    }
}

TEST(AnimationCurve, ControlsRunningBackwardsGiveAPointOfTheCurve)
{
    // x(u) is not monotonic here, so a time may meet the curve more than once: the value must be
    // the curve's value at one of those parameters.
    Bezier b{{0.0, 1.2, -0.2, 1.0}, {0.0, 2.0, -1.0, 1.0}};
    // Both weights come out as 1.2, so this also covers weights above one. At time 0.5 the curve
    // is met three times, once at u = 0.5 where X(u) runs backwards.
    AnimationCurve curve = CurveOf(b);
    for (int i = 1; i < 20; ++i)
    {
        float time = static_cast<float>(i) / 20.0f;
        float value = curve.Evaluate(time);
        // Stays huge if no sampled parameter lands on the time, so a scan that finds nothing fails
        // the check.
        double best = 1e9;
        // X(u) changes by at most 3.6 per unit of u, so steps of 1 / 200000 move it by at most
        // 1.8e-5. The accepted window is 4e-5 wide, so no crossing can slip between two samples.
        for (int j = 0; j < 200000; ++j)
        {
            double u = j / 200000.0;
            if (std::fabs(b.X(u) - time) < 2e-5)
                best = std::fmin(best, std::fabs(b.Y(u) - value));
        }
        EXPECT_LT(best, 2e-3) << time;
    }
}

TEST(AnimationCurve, OneWeightedSideUsesOneThirdOnTheOther)
{
    // Left key weighted out at 0.6; the right key's in weight is ignored because its mode is None.
    Keyframe from(0.0f, 0.0f, 0.0f, 2.0f);
    from.outWeight = 0.6f;
    from.weightedMode = WeightedMode::Out;
    Keyframe to(1.0f, 1.0f, 0.5f, 0.0f);
    to.inWeight = 0.9f;
    AnimationCurve curve({from, to});
    // The left control is 0.6 along a slope of 2, at (0.6, 1.2). The right one is a third back
    // along a slope of 0.5, at about (0.667, 0.833); using the ignored weight of 0.9 would put it
    // at (0.1, 0.55).
    Bezier reference{{0.0, 0.6, 1.0 - 1.0 / 3.0, 1.0}, {0.0, 0.6 * 2.0, 1.0 - 0.5 / 3.0, 1.0}};
    for (int i = 0; i <= 20; ++i)
    {
        double u = i / 20.0;
        EXPECT_NEAR(curve.Evaluate(static_cast<float>(reference.X(u))), reference.Y(u), 2e-4) << u;
    }

    // The same from the other side: only the right key weighted (In).
    from.weightedMode = WeightedMode::None;
    // The weights stay in the keys and only the modes swap, so now 0.9 counts and the left key's
    // 0.6 must be ignored.
    to.weightedMode = WeightedMode::In;
    AnimationCurve mirrored({from, to});
    Bezier other{{0.0, 1.0 / 3.0, 0.1, 1.0}, {0.0, 2.0 / 3.0, 1.0 - 0.5 * 0.9, 1.0}};
    for (int i = 0; i <= 20; ++i)
    {
        double u = i / 20.0;
        EXPECT_NEAR(mirrored.Evaluate(static_cast<float>(other.X(u))), other.Y(u), 2e-4) << u;
    }
}

TEST(AnimationCurve, WrapModesBeforeAndAfterTheKeys)
{
    struct Case
    {
        WrapMode mode;
        float time;
        float expected;
    };
    // The line from (0, 0) to (2, 4).
    const Case cases[] = {
        {WrapMode::Clamp, -1.0f, 0.0f},    {WrapMode::Clamp, 3.0f, 4.0f},     {WrapMode::Clamp, 2.0f, 4.0f},
        {WrapMode::Loop, 2.5f, 1.0f},      {WrapMode::Loop, -0.5f, 3.0f},     {WrapMode::Loop, 6.25f, 0.5f},
        {WrapMode::BackAndForth, 2.5f, 3.0f},  {WrapMode::BackAndForth, -0.5f, 1.0f}, {WrapMode::BackAndForth, 4.5f, 1.0f},
        {WrapMode::BackAndForth, 3.75f, 0.5f},
    };
    // Loop folds by the span of 2: -0.5 becomes 1.5 and gives 3, and 6.25 becomes 0.25 and gives
    // 0.5. BackAndForth repeats every 4 and mirrors the second half: 3.75 becomes 4 - 3.75 = 0.25
    // and gives 0.5.
    for (const Case& c : cases)
    {
        AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
        curve.preWrapMode = c.mode;
        curve.postWrapMode = c.mode;
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << static_cast<int>(c.mode) << " at " << c.time;
    }

    // Each side has its own mode.
    AnimationCurve mixed = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    // The mode before the keys keeps its default, and the 0 expected at -1 shows that default
    // clamps.
    mixed.postWrapMode = WrapMode::Loop;
    EXPECT_FLOAT_EQ(mixed.Evaluate(-1.0f), 0.0f);
    EXPECT_NEAR(mixed.Evaluate(3.0f), 2.0f, 1e-5f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue)
{
    const float inf = std::numeric_limits<float>::infinity();
    // One infinite tangent is enough to hold the segment, up to but not including the next key's
    // time. Fed into the cubic, it would give no finite value.
    AnimationCurve outSide({Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 3.0f, 0.0f, 0.0f), Keyframe(2.0f, 0.0f)});
    EXPECT_EQ(outSide.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(outSide.Evaluate(0.999f), 1.0f);
    EXPECT_EQ(outSide.Evaluate(1.0f), 3.0f);

    // An incoming tangent holds the segment too, and its negative sign makes no difference.
    AnimationCurve inSide({Keyframe(0.0f, 1.0f), Keyframe(1.0f, 3.0f, -inf, 0.0f)});
    EXPECT_EQ(inSide.Evaluate(0.25f), 1.0f);
}

TEST(AnimationCurve, AJumpBetweenTwoKeysAtOneTimeTakesTheLaterKey)
{
    // The two keys at 0.5 form a segment of no width, which must never be divided by. Their order
    // in the list decides which one counts as later.
    AnimationCurve step({Keyframe(0.0f, 0.0f), Keyframe(0.5f, 0.0f), Keyframe(0.5f, 1.0f), Keyframe(1.0f, 1.0f)});
    EXPECT_EQ(step.Evaluate(0.4999f), 0.0f);
    EXPECT_EQ(step.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(step.Evaluate(0.75f), 1.0f);
}

TEST(AnimationCurve, SetKeysOrdersByTime)
{
    AnimationCurve curve;
    // The keys go in out of order; indexing and evaluation both see them sorted, so an index is a
    // place in time and not in the argument.
    curve.SetKeys({Keyframe(2.0f, 20.0f), Keyframe(0.0f, 0.0f), Keyframe(1.0f, 10.0f)});
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[1].time, 1.0f);
    EXPECT_EQ(curve[2].time, 2.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
}

TEST(AnimationCurve, LinearHasTheLineSlopeAtBothKeys)
{
    AnimationCurve line = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    ASSERT_EQ(line.Length(), 2);
    EXPECT_FLOAT_EQ(line[0].outTangent, 2.0f);
    EXPECT_FLOAT_EQ(line[1].inTangent, 2.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(2.5f), 5.0f);
}

TEST(AnimationCurve, SmoothTangentsBlendsTheNeighbourSlopesByWeight)
{
    struct Case
    {
        float weight;
        float expected;
    };
    // Left slope 2, right slope 0.5.
    const Case cases[] = {{0.0f, 1.25f}, {1.0f, 2.0f}, {-1.0f, 0.5f}, {0.5f, 1.625f}};
    // The result is left * (1 + w) / 2 + right * (1 - w) / 2. For w = 0.5 that is 2 * 0.75 + 0.5 *
    // 0.25 = 1.625.
    for (const Case& c : cases)
    {
        // The tangents of 9 and -9 match no expected value, so a side left unwritten would show.
        // The weight and mode are set to prove that AutoTangents leaves them alone.
        Keyframe middle(1.0f, 2.0f, 9.0f, -9.0f);
        middle.inWeight = 0.2f;
        middle.weightedMode = WeightedMode::In;
        AnimationCurve curve({Keyframe(0.0f, 0.0f), middle, Keyframe(3.0f, 3.0f)});
        curve.AutoTangents(1, c.weight);
        EXPECT_FLOAT_EQ(curve[1].inTangent, c.expected) << c.weight;
        EXPECT_FLOAT_EQ(curve[1].outTangent, c.expected) << c.weight;
        EXPECT_EQ(curve[1].inWeight, 0.2f);
        EXPECT_EQ(curve[1].weightedMode, WeightedMode::In);
    }

    // An end key has one neighbour and takes its slope.
    AnimationCurve curve({Keyframe(0.0f, 0.0f), Keyframe(1.0f, 2.0f), Keyframe(3.0f, 3.0f)});
    curve.AutoTangents(0, 0.0f);
    curve.AutoTangents(2, 0.0f);
    EXPECT_FLOAT_EQ(curve[0].outTangent, 2.0f);
    EXPECT_FLOAT_EQ(curve[2].inTangent, 0.5f);
}
