/*
 * Checks the easing curves against values worked out by hand, for scaling with their range, for
 * derivatives that agree with a numeric slope, and for lookups that bind the matching function.
 * Two tests walk the enumeration by casting 0 to EaseCount - 1 to Ease, so a curve added there has
 * to be counted and named here too. There is no shared fixture; the StepD test builds its own
 * engine because that derivative depends on the frame time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "game/tools/EasingFunctions.h"

using Qelvo::Ease;
using Qelvo::EasingFunctions;

namespace {

// The loops below take the values of Ease to run from 0 to 32 without a gap; the lookup test uses
// 33 as the first value past the end.
constexpr int EaseCount = 33;

// Labels failure messages. The array is indexed by the enumerator's numeric value, so its order
// has to follow Ease. There is no range check: callers pass loop indices below EaseCount.
const char* NameOf(int ease)
{
    static const char* names[EaseCount] = {
        "EaseInQuad",     "EaseOutQuad",     "EaseInOutQuad",  "EaseInCubic",     "EaseOutCubic",
        "EaseInOutCubic", "EaseInQuart",     "EaseOutQuart",   "EaseInOutQuart",  "EaseInQuint",
        "EaseOutQuint",   "EaseInOutQuint",  "EaseInSine",     "EaseOutSine",     "EaseInOutSine",
        "EaseInExpo",     "EaseOutExpo",     "EaseInOutExpo",  "EaseInCirc",      "EaseOutCirc",
        "EaseInOutCirc",  "Linear",          "Spring",         "EaseInBounce",    "EaseOutBounce",
        "EaseInOutBounce", "EaseInBack",     "EaseOutBack",    "EaseInOutBack",   "EaseInElastic",
        "EaseOutElastic", "EaseInOutElastic", "Step",
    };
    return names[ease];
}

} // namespace

TEST(EasingFunctions, ValuesAtChosenPoints)
{
    struct Case
    {
        EasingFunctions::Function f;
        float start, end, value, expected;
        const char* what;
    };
    // Two closed forms traced: EaseOutCubic at 0.5 is 1 - 0.5³ = 0.875, and EaseInCirc at 0.6 is 1
    // - √(1 - 0.36) = 0.2. The edge cases fix who clamps: Linear stops at 6 for 1.5, while
    // EaseInQuad at 2 runs on to 10 · 2² = 40. The exponential curves miss their ends by 2^-10,
    // about 0.001.
    const Case cases[] = {
        // Closed forms worked out by hand.
        {EasingFunctions::EaseOutCubic, 0, 1, 0.5f, 0.875f, "EaseOutCubic(0.5)"},
        {EasingFunctions::EaseInOutQuad, 0, 1, 0.25f, 0.125f, "EaseInOutQuad(0.25)"},
        {EasingFunctions::EaseInOutQuad, 0, 1, 0.75f, 0.875f, "EaseInOutQuad(0.75)"},
        {EasingFunctions::EaseInQuart, 0, 1, 0.5f, 0.0625f, "EaseInQuart(0.5)"},
        {EasingFunctions::EaseOutQuint, 0, 1, 0.5f, 0.96875f, "EaseOutQuint(0.5)"},
        {EasingFunctions::EaseInOutQuint, 0, 1, 0.25f, 0.015625f, "EaseInOutQuint(0.25)"},
        {EasingFunctions::EaseInSine, 0, 1, 0.5f, 0.29289322f, "EaseInSine(0.5)"},
        {EasingFunctions::EaseOutSine, 0, 1, 1.0f / 3.0f, 0.5f, "EaseOutSine(1/3)"},
        {EasingFunctions::EaseInOutSine, 0, 1, 0.25f, 0.14644661f, "EaseInOutSine(0.25)"},
        {EasingFunctions::EaseInOutExpo, 0, 1, 0.25f, 0.015625f, "EaseInOutExpo(0.25)"},
        {EasingFunctions::EaseInCirc, 0, 1, 0.6f, 0.2f, "EaseInCirc(0.6)"},
        {EasingFunctions::EaseOutCirc, 0, 1, 0.4f, 0.8f, "EaseOutCirc(0.4)"},
        {EasingFunctions::EaseOutBounce, 0, 1, 0.5f, 0.765625f, "EaseOutBounce(0.5)"},
        {EasingFunctions::EaseInBack, 0, 1, 0.5f, -0.0876975f, "EaseInBack(0.5)"},
        {EasingFunctions::EaseOutElastic, 0, 1, 0.1f, 1.25f, "EaseOutElastic(0.1)"},
        {EasingFunctions::EaseInElastic, 0, 1, 0.9f, -0.25f, "EaseInElastic(0.9)"},
        {EasingFunctions::Spring, 0, 1, 0.5f, 1.0510158f, "Spring(0.5)"},
        // Edge cases at the ends of the range.
        {EasingFunctions::Linear, 2, 6, 1.5f, 6.0f, "Linear(2, 6, 1.5)"},
        {EasingFunctions::Linear, 2, 6, -1.0f, 2.0f, "Linear(2, 6, -1)"},
        {EasingFunctions::EaseInQuad, 0, 10, 2.0f, 40.0f, "EaseInQuad(0, 10, 2)"},
        {EasingFunctions::EaseInExpo, 0, 1, 0.0f, 0.0009765625f, "EaseInExpo(0)"},
        {EasingFunctions::EaseOutExpo, 0, 1, 1.0f, 0.9990234375f, "EaseOutExpo(1)"},
        {EasingFunctions::Step, 3, 7, 0.5f, 7.0f, "Step(3, 7, 0.5)"},
        {EasingFunctions::Step, 3, 7, 0.49f, 3.0f, "Step(3, 7, 0.49)"},
        {EasingFunctions::EaseInElastic, 3, 7, -1.0f, 3.0f, "EaseInElastic(3, 7, -1)"},
        {EasingFunctions::EaseInElastic, 3, 7, 1.5f, 7.0f, "EaseInElastic(3, 7, 1.5)"},
        {EasingFunctions::EaseOutElastic, 3, 7, 0.0f, 3.0f, "EaseOutElastic(3, 7, 0)"},
        {EasingFunctions::EaseInOutElastic, 10, 20, 0.5f, 15.0f, "EaseInOutElastic(10, 20, 0.5)"},
        {EasingFunctions::EaseOutBounce, 0, 1, 1.0f, 1.0f, "EaseOutBounce(1)"},
        {EasingFunctions::EaseInBounce, 0, 1, 0.0f, 0.0f, "EaseInBounce(0)"},
        {EasingFunctions::EaseInOutBounce, 0, 1, 0.5f, 0.5f, "EaseInOutBounce(0.5)"},
        {EasingFunctions::Spring, 0, 1, 0.0f, 0.0f, "Spring(0)"},
        {EasingFunctions::Spring, 0, 1, 1.0f, 1.0f, "Spring(1)"},
        {EasingFunctions::Spring, 0, 1, 3.0f, 1.0f, "Spring(3)"},
        {EasingFunctions::LinearD, 2, 6, 5.0f, 4.0f, "LinearD(2, 6, 5)"},
        {EasingFunctions::EaseInOutQuadD, 0, 1, 0.25f, 1.0f, "EaseInOutQuadD(0.25)"},
    };
    // The tolerance is absolute. Floats near 40 lie about 3.8e-6 apart, so the EaseInQuad case has
    // to hit 40 exactly, while results near 1 may be several steps off.
    for (const Case& c : cases)
        EXPECT_NEAR(c.f(c.start, c.end, c.value), c.expected, 2e-6f) << c.what;
}

TEST(EasingFunctions, EveryFunctionScalesWithItsRange)
{
    // f(10, 20, v) = 10 + 10 · f(0, 1, v), inside and outside [0, 1].
    const float points[] = {-0.3f, 0.0f, 0.1f, 0.37f, 0.5f, 0.66f, 0.9f, 1.0f, 1.4f};
    for (int e = 0; e < EaseCount; ++e)
    {
        EasingFunctions::Function f = EasingFunctions::GetEasingFunction(static_cast<Ease>(e));
        for (float v : points)
        {
            float unit = f(0.0f, 1.0f, v);
            // NaN fails any comparison, so EXPECT_NEAR would report it. EaseInCirc at 1.4, for
            // example, needs the root of 1 - 1.96 = -0.96.
            if (std::isnan(unit))
                continue;   // the circular shapes have no value outside their domain
            EXPECT_NEAR(f(10.0f, 20.0f, v), 10.0f + 10.0f * unit, 2e-5f) << NameOf(e) << " at " << v;
        }
    }
}

// The EaseInBack(0.5) case above implies an overshoot constant of 1.70158. With it the maximum
// lies at 1 - 2 · 1.70158 / (3 · 2.70158) ≈ 0.58 and reaches about 1.1.
TEST(EasingFunctions, EaseOutBackPeaksAboveOneBeforeSettling)
{
    float peak = 0.0f;
    float peakAt = 0.0f;
    for (int i = 0; i <= 1000; ++i)
    {
        // Dividing the index keeps rounding errors from piling up and makes the last sample
        // exactly 1.
        float v = static_cast<float>(i) / 1000.0f;
        float value = EasingFunctions::EaseOutBack(0.0f, 1.0f, v);
        if (value > peak)
        {
            peak = value;
            peakAt = v;
        }
    }
    EXPECT_NEAR(peak, 1.1f, 1e-3f);
    EXPECT_NEAR(peakAt, 0.58f, 0.01f);
    EXPECT_FLOAT_EQ(EasingFunctions::EaseOutBack(0.0f, 1.0f, 1.0f), 1.0f);
}

TEST(EasingFunctions, EachDerivativeMatchesAFiniteDifference)
{
    // Points away from every branch (w = 1, the bounce breakpoints, the clamps of Linear and
    // Spring), where each function is smooth.
    const float points[] = {0.13f, 0.29f, 0.42f, 0.61f, 0.77f, 0.88f};
    const double h = 1.0 / 1024.0;
    for (int e = 0; e < EaseCount; ++e)
    {
        if (static_cast<Ease>(e) == Ease::Step)
            continue;   // a jump; checked on its own below
        EasingFunctions::Function f = EasingFunctions::GetEasingFunction(static_cast<Ease>(e));
        EasingFunctions::Function d = EasingFunctions::GetEasingFunctionDerivative(static_cast<Ease>(e));
        for (float v : points)
        {
            // Central difference over the range 2 to 5, which triples each slope and so catches a
            // derivative that ignores its range. Floats near 5 are about 4.8e-7 apart; dividing by
            // 2h = 1/512 turns that into about 2.4e-4, inside the tolerance below.
            double numeric = (static_cast<double>(f(2.0f, 5.0f, v + static_cast<float>(h))) -
                              static_cast<double>(f(2.0f, 5.0f, v - static_cast<float>(h)))) /
                             (2.0 * h);
            double exact = d(2.0f, 5.0f, v);
            // Relative for steep slopes, absolute for flat ones: Linear has slope 3 here and may
            // be off by 0.006, while a slope near 0 still gets 0.002.
            EXPECT_NEAR(exact, numeric, 2e-3 * std::fmax(1.0, std::fabs(numeric))) << NameOf(e) << "D at " << v;
        }
    }
}

TEST(EasingFunctions, StepDerivativeSpreadsTheJumpOverOneFrame)
{
    engine::Engine engine;
    // StepD has no time parameter, so a frame has to run first to set the time it divides by: a
    // jump of 1 over 0.02 s is 50.
    engine.Frame(0.02f);
    EXPECT_FLOAT_EQ(EasingFunctions::StepD(0.0f, 1.0f, 0.5f), 50.0f);
    EXPECT_EQ(EasingFunctions::StepD(0.0f, 1.0f, 0.5001f), 0.0f);
    EXPECT_EQ(EasingFunctions::StepD(0.0f, 1.0f, 0.25f), 0.0f);
}

TEST(EasingFunctions, LookupsBindTheFunctionOfTheSameNameOrNone)
{
    // One past the last enumerator and one before the first: both have to give an empty function
    // instead of a read outside the table.
    EXPECT_FALSE(EasingFunctions::GetEasingFunction(static_cast<Ease>(33)));
    EXPECT_FALSE(EasingFunctions::GetEasingFunction(static_cast<Ease>(-1)));
    EXPECT_FALSE(EasingFunctions::GetEasingFunctionDerivative(static_cast<Ease>(33)));
    EXPECT_FALSE(EasingFunctions::GetEasingFunctionDerivative(static_cast<Ease>(-1)));

    EasingFunctions::Function linear = EasingFunctions::GetEasingFunction(Ease::Linear);
    ASSERT_TRUE(linear);
    EXPECT_EQ(linear(2.0f, 6.0f, 0.25f), EasingFunctions::Linear(2.0f, 6.0f, 0.25f));

    // A few spot checks that the tables line up with the enumeration.
    struct Case
    {
        Ease ease;
        float (*function)(float, float, float);
        float (*derivative)(float, float, float);
    };
    // The first and last entries are among these, so an entry dropped from the middle of a table
    // shifts Step and shows up here.
    const Case cases[] = {
        {Ease::EaseInQuad, EasingFunctions::EaseInQuad, EasingFunctions::EaseInQuadD},
        {Ease::EaseInOutCirc, EasingFunctions::EaseInOutCirc, EasingFunctions::EaseInOutCircD},
        {Ease::Spring, EasingFunctions::Spring, EasingFunctions::SpringD},
        {Ease::EaseInBounce, EasingFunctions::EaseInBounce, EasingFunctions::EaseInBounceD},
        {Ease::EaseInOutElastic, EasingFunctions::EaseInOutElastic, EasingFunctions::EaseInOutElasticD},
        {Ease::Step, EasingFunctions::Step, EasingFunctions::StepD},
    };
    for (const Case& c : cases)
    {
        // Compared by result, not by address. Both sides run the same function on the same
        // arguments, so equality is exact.
        EXPECT_EQ(EasingFunctions::GetEasingFunction(c.ease)(1.0f, 3.0f, 0.3f), c.function(1.0f, 3.0f, 0.3f));
        EXPECT_EQ(EasingFunctions::GetEasingFunctionDerivative(c.ease)(1.0f, 3.0f, 0.3f),
                  c.derivative(1.0f, 3.0f, 0.3f));
    }
}
