// The easing shapes: their ends, their known middles and how the three directions relate.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/Easing.h"

using namespace engine;

namespace {

// Families come as In, Out, InOut after Linear.
Easing In(int family) { return static_cast<Easing>(1 + 3 * family); }
Easing Out(int family) { return static_cast<Easing>(2 + 3 * family); }
Easing InOut(int family) { return static_cast<Easing>(3 + 3 * family); }
// Linear stands alone and the rest are groups of three: (31 - 1) / 3 = 10 families.
constexpr int FamilyCount = (EasingCount - 1) / 3;
// A family is recognised by its In shape, but the answer holds for its three directions taken
// together.
bool Overshoots(int family) { return In(family) == Easing::BackIn || In(family) == Easing::ElasticIn; }
bool TurnsBack(int family) { return Overshoots(family) || In(family) == Easing::BounceIn; }

} // namespace

TEST(Easing, EveryShapeStartsAtZeroAndEndsAtOneOutsideItsRangeToo)
{
    // The helpers above compute enum values from positions, so a shape added or removed should
    // stop here first, before the casts below are trusted to cover the whole range.
    ASSERT_EQ(EasingCount, 31);
    for (int e = 0; e < EasingCount; ++e)
    {
        SCOPED_TRACE(e);
        Easing easing = static_cast<Easing>(e);
        // The ends are compared exactly, because a tween's landing value depends on progress being
        // precisely 0 or 1.
        EXPECT_EQ(EasedProgress(easing, 0.0f), 0.0f);
        EXPECT_EQ(EasedProgress(easing, 1.0f), 1.0f);
        EXPECT_EQ(EasedProgress(easing, -0.5f), 0.0f);
        EXPECT_EQ(EasedProgress(easing, 1.5f), 1.0f);
        // Comparisons with NaN are false, so NaN can slip past a plain range check; it has to
        // count as the start.
        EXPECT_EQ(EasedProgress(easing, std::numeric_limits<float>::quiet_NaN()), 0.0f);
        // Near the ends the shapes come close to their end values, with no jump (the circular
        // shapes are the steepest there).
        EXPECT_NEAR(EasedProgress(easing, 1e-4f), 0.0f, 0.02f);
        // For CircularIn the gap here is sqrt(0.0002), about 0.014, which is why the tolerance is
        // as wide as 0.02.
        EXPECT_NEAR(EasedProgress(easing, 1.0f - 1e-4f), 1.0f, 0.02f);
    }
}

TEST(Easing, KnownValuesInTheMiddle)
{
    struct Case
    {
        Easing easing;
        float t;
        float expected;
    };
    // Most rows follow from the formula by hand: QuadraticInOut at 0.25 is half of QuadraticIn at
    // 0.5, so 0.125, and ExponentialIn at 0.5 is 2 to the power -5. BackIn at 0.5 gives about
    // -0.088, below the start.
    const Case cases[] = {
        {Easing::Linear, 0.3f, 0.3f},
        {Easing::QuadraticIn, 0.5f, 0.25f},
        {Easing::QuadraticOut, 0.5f, 0.75f},
        {Easing::QuadraticInOut, 0.25f, 0.125f},
        {Easing::CubicIn, 0.5f, 0.125f},
        {Easing::CubicOut, 0.5f, 0.875f},
        {Easing::QuarticIn, 0.5f, 0.0625f},
        {Easing::QuinticOut, 0.5f, 1.0f - 0.03125f},
        {Easing::SineIn, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Easing::SineOut, 0.5f, std::sqrt(0.5f)},
        {Easing::ExponentialIn, 0.5f, 1.0f / 32.0f},
        {Easing::ExponentialOut, 0.5f, 1.0f - 1.0f / 32.0f},
        {Easing::CircularOut, 0.5f, std::sqrt(0.75f)},
        {Easing::BounceOut, 1.0f / 2.75f, 1.0f},      // first touch of the ground
        {Easing::BounceOut, 2.0f / 2.75f, 1.0f},      // second touch
        {Easing::BackIn, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Easing::ElasticOut, 0.15f, 1.0f + std::exp2(-1.5f)},   // first crest above the end
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.easing));
        EXPECT_NEAR(EasedProgress(c.easing, c.t), c.expected, 2e-6f);
    }
}

TEST(Easing, InIsOutMirroredAndInOutIsSymmetric)
{
    for (int family = 0; family < FamilyCount; ++family)
    {
        SCOPED_TRACE(family);
        for (float t : {0.1f, 0.25f, 0.4f, 0.5f, 0.7f, 0.9f})
        {
            // For the quadratic family at 0.25, In gives 0.0625 and Out at 0.75 gives 0.9375,
            // which mirrors to the same 0.0625.
            EXPECT_NEAR(EasedProgress(In(family), t), 1.0f - EasedProgress(Out(family), 1.0f - t), 1e-5f);
            EXPECT_NEAR(EasedProgress(InOut(family), t) + EasedProgress(InOut(family), 1.0f - t), 1.0f, 1e-5f);
            // The in-out shape is the in shape squeezed into the first half (Back and Elastic
            // use a wider overshoot and period there).
            if (t <= 0.5f && !Overshoots(family))
            {
                EXPECT_NEAR(EasedProgress(InOut(family), t), 0.5f * EasedProgress(In(family), 2.0f * t), 1e-5f);
            }
        }
    }
}

TEST(Easing, OnlyBackAndElasticLeaveTheWayAndOnlyTheyAndBounceTurnBack)
{
    for (int family = 0; family < FamilyCount; ++family)
    {
        SCOPED_TRACE(family);
        bool leftTheWay = false;
        bool turnedBack = false;
        // The flags gather over the three directions, since a single one may leave the way at only
        // one end.
        for (Easing easing : {In(family), Out(family), InOut(family)})
        {
            // Each shape starts at 0, so the first sample is compared with that and not with the
            // previous shape's end.
            float last = 0.0f;
            for (int i = 1; i < 1000; ++i)
            {
                float v = EasedProgress(easing, static_cast<float>(i) / 1000.0f);
                leftTheWay = leftTheWay || v < 0.0f || v > 1.0f;
                if (!TurnsBack(family))
                {
                    // The slack of 1e-6 absorbs float rounding on flat stretches. Checking each
                    // sample reports the spot where a steady shape drops, which the flag alone
                    // would not.
                    EXPECT_GE(v, last - 1e-6f);
                }
                turnedBack = turnedBack || v < last - 1e-6f;
                last = v;
            }
        }
        // The equality works both ways: Back and Elastic must leave the range, and the other
        // families must not. Bounce stays inside it but still has to turn back below.
        EXPECT_EQ(leftTheWay, Overshoots(family));
        EXPECT_EQ(turnedBack, TurnsBack(family));
    }
}
