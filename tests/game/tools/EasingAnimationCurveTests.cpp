#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/tools/EasingAnimationCurve.h"

using engine::AnimationCurve;
using engine::Vector2;
using engine::WeightedMode;
using Qelvo::Ease;
using Qelvo::EasingAnimationCurve;
using Qelvo::EasingFunctions;

namespace {

// Expects `call` to throw std::invalid_argument with exactly `message`.
void ExpectArgumentError(const std::function<void()>& call, const std::string& message)
{
    try
    {
        call();
        ADD_FAILURE() << "no error, expected: " << message;
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_EQ(std::string(error.what()), message);
    }
}

} // namespace

TEST(EasingAnimationCurve, StoredStripsFollowTheirEasingFunctions)
{
    // How far each stored strip may stray from its function. Quad, cubic and back are exact
    // cubics; the rest are fits, the elastic and spring ones loose.
    struct Case
    {
        Ease ease;
        float tolerance;
    };
    const Case cases[] = {
        {Ease::EaseInQuad, 1e-5f},       {Ease::EaseOutQuad, 1e-5f},       {Ease::EaseInOutQuad, 1e-5f},
        {Ease::EaseInCubic, 1e-5f},      {Ease::EaseOutCubic, 1e-5f},      {Ease::EaseInOutCubic, 1e-5f},
        {Ease::EaseInQuart, 1e-3f},      {Ease::EaseOutQuart, 1e-3f},      {Ease::EaseInOutQuart, 1e-3f},
        {Ease::EaseInQuint, 1.5e-3f},    {Ease::EaseOutQuint, 1.5e-3f},    {Ease::EaseInOutQuint, 1e-3f},
        {Ease::EaseInSine, 2e-4f},       {Ease::EaseOutSine, 2e-4f},       {Ease::EaseInOutSine, 2e-4f},
        {Ease::EaseInExpo, 2e-3f},       {Ease::EaseOutExpo, 2e-3f},       {Ease::EaseInOutExpo, 1e-3f},
        {Ease::EaseInCirc, 2.5e-3f},     {Ease::EaseOutCirc, 2.5e-3f},     {Ease::EaseInOutCirc, 1e-3f},
        {Ease::Linear, 1e-6f},           {Ease::Spring, 0.01f},            {Ease::EaseInBounce, 5e-4f},
        {Ease::EaseOutBounce, 5e-4f},    {Ease::EaseInOutBounce, 1e-3f},   {Ease::EaseInBack, 1e-5f},
        {Ease::EaseOutBack, 1e-5f},      {Ease::EaseInOutBack, 1e-5f},     {Ease::EaseInElastic, 0.06f},
        {Ease::EaseOutElastic, 0.06f},   {Ease::EaseInOutElastic, 0.03f},
    };
    for (const Case& c : cases)
    {
        AnimationCurve curve = EasingAnimationCurve::EaseToAnimationCurve(c.ease);
        EasingFunctions::Function f = EasingFunctions::GetEasingFunction(c.ease);
        EXPECT_EQ(curve.Evaluate(0.0f), 0.0f) << static_cast<int>(c.ease);
        EXPECT_EQ(curve.Evaluate(1.0f), 1.0f) << static_cast<int>(c.ease);
        // At every key and between them.
        for (const engine::Keyframe& key : curve.Keys())
            EXPECT_NEAR(key.value, f(0.0f, 1.0f, key.time), 1e-3f) << static_cast<int>(c.ease) << " key " << key.time;
        for (int i = 0; i <= 200; ++i)
        {
            float t = static_cast<float>(i) / 200.0f;
            EXPECT_NEAR(curve.Evaluate(t), f(0.0f, 1.0f, t), c.tolerance) << static_cast<int>(c.ease) << " at " << t;
        }
    }
}

TEST(EasingAnimationCurve, StripSizesGiveTheirKeyCounts)
{
    struct Case
    {
        Ease ease;
        int keys;
    };
    const Case cases[] = {{Ease::EaseInQuad, 2},     {Ease::EaseInOutSine, 3},   {Ease::EaseOutBounce, 5},
                          {Ease::EaseInElastic, 5},  {Ease::Spring, 6},          {Ease::EaseInOutBounce, 9},
                          {Ease::EaseInOutElastic, 9}, {Ease::Linear, 2},        {Ease::Step, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(EasingAnimationCurve::EaseToAnimationCurve(c.ease).Length(), c.keys) << static_cast<int>(c.ease);
}

TEST(EasingAnimationCurve, EaseInBackKeysCarryTheStripsHandles)
{
    AnimationCurve curve = EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseInBack);
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[0].value, 0.0f);
    EXPECT_EQ(curve[0].outTangent, 0.0f);
    EXPECT_NEAR(curve[0].outWeight, 0.333333f, 1e-6f);
    EXPECT_EQ(curve[0].weightedMode, WeightedMode::Both);
    EXPECT_EQ(curve[1].time, 1.0f);
    EXPECT_EQ(curve[1].value, 1.0f);
    EXPECT_NEAR(curve[1].inTangent, 4.70158f, 1e-4f);
    EXPECT_NEAR(curve[1].inWeight, 0.333333f, 1e-6f);
    EXPECT_EQ(curve[1].weightedMode, WeightedMode::Both);
    EXPECT_EQ(curve[1].outTangent, 0.0f);
    EXPECT_LT(curve.Evaluate(0.4f), 0.0f);
}

TEST(EasingAnimationCurve, EaseInOutQuadMeetsAtTheMiddleWithSlopeTwo)
{
    AnimationCurve curve = EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseInOutQuad);
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[1].time, 0.5f);
    EXPECT_EQ(curve[2].time, 1.0f);
    EXPECT_EQ(curve[1].value, 0.5f);
    EXPECT_NEAR(curve[1].inTangent, 2.0f, 1e-4f);
    EXPECT_NEAR(curve[1].outTangent, 2.0f, 1e-4f);
}

TEST(EasingAnimationCurve, LinearAndStepHaveCurvesOfTheirOwn)
{
    AnimationCurve linear = EasingAnimationCurve::EaseToAnimationCurve(Ease::Linear);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(linear[0].outTangent, 1.0f);
    EXPECT_FLOAT_EQ(linear[1].inTangent, 1.0f);

    AnimationCurve step = EasingAnimationCurve::EaseToAnimationCurve(Ease::Step);
    EXPECT_EQ(step.Evaluate(0.25f), 0.0f);
    EXPECT_EQ(step.Evaluate(0.75f), 1.0f);
    for (const engine::Keyframe& key : step.Keys())
    {
        EXPECT_EQ(key.inTangent, 0.0f);
        EXPECT_EQ(key.outTangent, 0.0f);
        EXPECT_EQ(key.weightedMode, WeightedMode::None);
    }
}

TEST(EasingAnimationCurve, UndefinedEasingIsAnArgumentError)
{
    ExpectArgumentError([] { EasingAnimationCurve::EaseToAnimationCurve(static_cast<Ease>(33)); },
                        "Undefined Easing Function: 33");
    ExpectArgumentError([] { EasingAnimationCurve::EaseToAnimationCurve(static_cast<Ease>(-1)); },
                        "Undefined Easing Function: -1");
}

TEST(EasingAnimationCurve, StripLengthIsChecked)
{
    const std::vector<Vector2> three(3, Vector2(0.5f, 0.5f));
    ExpectArgumentError([&] { EasingAnimationCurve::BezierToAnimationCurve(three); },
                        "The number of control point strips should more than 4!");
    for (size_t bad : {5u, 6u, 8u})
    {
        std::vector<Vector2> strip(bad, Vector2(0.5f, 0.5f));
        ExpectArgumentError([&] { EasingAnimationCurve::BezierToAnimationCurve(strip); },
                            "The number of control point strips N should be (N-4)%3==0");
    }

    // A failed conversion leaves the curve it was writing into as it was.
    AnimationCurve target = AnimationCurve::Linear(0.0f, 3.0f, 1.0f, 4.0f);
    const std::vector<Vector2> five(5, Vector2(0.5f, 0.5f));
    EXPECT_THROW(EasingAnimationCurve::BezierToAnimationCurve(target, five), std::invalid_argument);
    ASSERT_EQ(target.Length(), 2);
    EXPECT_EQ(target[0].value, 3.0f);
}

TEST(EasingAnimationCurve, AnyStripConvertsSegmentBySegment)
{
    const std::vector<Vector2> four = {{0, 0}, {0.25f, 0.5f}, {0.5f, 1}, {1, 1}};
    EXPECT_EQ(EasingAnimationCurve::BezierToAnimationCurve(four).Length(), 2);

    // Ten points: three segments, four keys at the knots, each key weighted.
    const std::vector<Vector2> ten = {{0, 0},       {0.1f, 0.3f}, {0.2f, 0.5f}, {0.3f, 0.5f}, {0.4f, 0.5f},
                                      {0.5f, 0.8f}, {0.6f, 1},    {0.7f, 1},    {0.9f, 0},    {1, 2}};
    AnimationCurve curve = EasingAnimationCurve::BezierToAnimationCurve(ten);
    ASSERT_EQ(curve.Length(), 4);
    const float times[] = {0.0f, 0.3f, 0.6f, 1.0f};
    const float values[] = {0.0f, 0.5f, 1.0f, 2.0f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(curve[i].time, times[i]);
        EXPECT_FLOAT_EQ(curve.Evaluate(times[i]), values[i]);
        EXPECT_EQ(curve[i].weightedMode, WeightedMode::Both);
    }
    // Key 1: in from (0.2, 0.5), out to (0.4, 0.5), both over segments 0.3 long.
    EXPECT_FLOAT_EQ(curve[1].inTangent, 0.0f);
    EXPECT_NEAR(curve[1].inWeight, 1.0f / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(curve[1].outTangent, 0.0f);
    EXPECT_NEAR(curve[1].outWeight, 1.0f / 3.0f, 1e-6f);
    // Key 3: in from (0.9, 0) over a segment 0.4 long.
    EXPECT_FLOAT_EQ(curve[3].inTangent, 20.0f);
    EXPECT_NEAR(curve[3].inWeight, 0.25f, 1e-6f);

    // A control point straight above its knot gives an infinite slope, not an error.
    const std::vector<Vector2> vertical = {{0, 0}, {0, 1}, {0.5f, 1}, {1, 1}};
    EXPECT_TRUE(std::isinf(EasingAnimationCurve::BezierToAnimationCurve(vertical)[0].outTangent));
}

TEST(EasingAnimationCurve, EveryCurveIsNew)
{
    AnimationCurve first = EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseOutQuad);
    AnimationCurve second = EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseOutQuad);
    const float before = second.Evaluate(0.3f);
    first.SetKeys({engine::Keyframe(0.0f, 5.0f)});
    EXPECT_EQ(second.Evaluate(0.3f), before);
    EXPECT_EQ(EasingAnimationCurve::EaseToAnimationCurve(Ease::EaseOutQuad).Evaluate(0.3f), before);
}

TEST(EasingAnimationCurve, BruteForceSamplesTheFunctionWithFlatEnds)
{
    AnimationCurve curve = EasingAnimationCurve::EaseToAnimationCurveBruteForce(Ease::EaseInQuad, 5);
    ASSERT_EQ(curve.Length(), 5);
    const float times[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    const float values[] = {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(curve[i].time, times[i]);
        EXPECT_FLOAT_EQ(curve[i].value, values[i]);
        EXPECT_EQ(curve[i].weightedMode, WeightedMode::None);
    }
    EXPECT_EQ(curve[0].outTangent, 0.0f);
    EXPECT_EQ(curve[4].inTangent, 0.0f);
    // Inner keys smoothed with weight 0: the mean of the neighbouring slopes (0.25 and 0.75).
    EXPECT_FLOAT_EQ(curve[1].inTangent, 0.5f);
    EXPECT_FLOAT_EQ(curve[1].outTangent, 0.5f);

    EXPECT_EQ(EasingAnimationCurve::EaseToAnimationCurveBruteForce(Ease::EaseInQuad, 0).Length(), 0);
    EXPECT_THROW(EasingAnimationCurve::EaseToAnimationCurveBruteForce(static_cast<Ease>(40), 3), std::invalid_argument);
    EXPECT_EQ(EasingAnimationCurve::EaseToAnimationCurveBruteForce(static_cast<Ease>(40), 0).Length(), 0);
    // One key would land at time 0 / 0.
    EXPECT_THROW(EasingAnimationCurve::EaseToAnimationCurveBruteForce(Ease::EaseInQuad, 1), std::invalid_argument);
}
