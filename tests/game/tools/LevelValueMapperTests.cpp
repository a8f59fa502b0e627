/*
 * Checks how LevelValueMapper turns a curve into level thresholds and progress, then the scatter
 * and yaw helpers of EZMath. Level n is read from the curve at time n + 1. Progress queries use a
 * cache of those readings, built on the first query and kept until SetLevelWiseValue is called, so
 * a test that changes the curve has to mind the order. The later mapper tests push levels and key
 * times to the ends of their types, where the level cap and its warning apply.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/tools/EZMath.h"
#include "game/tools/LevelValueMapper.h"
#include "tests/game/tools/ToolsFixture.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::Vector3;
using Qelvo::LevelValueMapper;

namespace {

LevelValueMapper& Mapper(std::vector<Keyframe> keys)
{
    // Each call creates a separate instance, so neither a filled cache nor a warning already given
    // carries over from one mapper to the next.
    LevelValueMapper& mapper = engine::AssetDatabase::Global().CreateInstance<LevelValueMapper>();
    mapper.SetCurve(AnimationCurve(std::move(keys)));
    return mapper;
}

// Keys at times 1, 2, 3, 4 with values 100, 250, 500, 1000, flat tangents.
LevelValueMapper& WorkedExample()
{
    return Mapper({Keyframe(1, 100), Keyframe(2, 250), Keyframe(3, 500), Keyframe(4, 1000)});
}

// Adds nothing to the base; it gives these tests their own suite name.
class LevelValueMapperTest : public tools_tests::ToolsFixture
{
};

} // namespace

TEST_F(LevelValueMapperTest, TheWorkedExample)
{
    LevelValueMapper& mapper = WorkedExample();
    EXPECT_EQ(mapper.GetMaxLevel(), 4);
    EXPECT_FLOAT_EQ(mapper.GetValueFromLevel(0), 100);
    EXPECT_FLOAT_EQ(mapper.GetValueFromLevel(1), 250);
    EXPECT_FLOAT_EQ(mapper.GetValueFromLevel(2), 500);
    EXPECT_FLOAT_EQ(mapper.GetValueFromLevel(3), 1000);

    EXPECT_TRUE(mapper.Cache().empty());   // built on the first progress query
    struct Case
    {
        int level;
        int value;
        float progress;
    };
    // Progress is (value - previous threshold) / (own threshold - previous threshold), with 0
    // before level 0. Level 1 at 175 gives (175 - 100) / 150 = 0.5, and level 2 at 100 gives (100
    // - 250) / 250 = -0.6, so the result is not clamped below. From the maximum level on it is 1
    // for any value.
    for (Case c : {Case{0, 50, 0.5f}, Case{1, 175, 0.5f}, Case{3, 1000, 1.0f}, Case{2, 100, -0.6f},
                   Case{4, 0, 1.0f}, Case{9, 0, 1.0f}})
        EXPECT_FLOAT_EQ(mapper.GetLevelProgressFromValue(c.level, c.value), c.progress) << c.level << ", " << c.value;
    // One entry more than the maximum level: the fifth is read at time 5, past the last key, and
    // holds 1000.
    EXPECT_EQ(mapper.Cache(), (std::vector<float>{100, 250, 500, 1000, 1000}));
}

TEST_F(LevelValueMapperTest, AFilledCacheIsNeverRebuiltUntilAskedTo)
{
    LevelValueMapper& mapper = WorkedExample();
    // The result does not matter; the call fills the cache from the first curve before that curve
    // is replaced.
    mapper.GetLevelProgressFromValue(0, 0);
    mapper.SetCurve(AnimationCurve({Keyframe(1, 10), Keyframe(2, 20), Keyframe(3, 30), Keyframe(4, 40)}));
    EXPECT_FLOAT_EQ(mapper.GetLevelProgressFromValue(0, 50), 0.5f);   // still the old thresholds
    mapper.SetLevelWiseValue();
    EXPECT_FLOAT_EQ(mapper.GetLevelProgressFromValue(0, 5), 0.5f);
    EXPECT_EQ(mapper.Cache(), (std::vector<float>{10, 20, 30, 40, 40}));
}

TEST_F(LevelValueMapperTest, TheMaximumLevelRoundsTheLastKeyTimeUp)
{
    LevelValueMapper& mapper = Mapper({Keyframe(1, 100), Keyframe(3.2f, 400)});
    // 3.2 rounds up to 4, while the whole number 2 at the end of this test stays 2.
    EXPECT_EQ(mapper.GetMaxLevel(), 4);
    mapper.SetLevelWiseValue();
    ASSERT_EQ(mapper.Cache().size(), 5u);
    // Time 4 lies beyond the last key: the default wrap mode holds the last value.
    EXPECT_FLOAT_EQ(mapper.Cache()[3], 400);
    EXPECT_FLOAT_EQ(mapper.Cache()[4], 400);
    EXPECT_EQ(Mapper({Keyframe(2, 5)}).GetMaxLevel(), 2);
}

TEST_F(LevelValueMapperTest, TimesBeyondTheKeysFollowTheWrapMode)
{
    LevelValueMapper& mapper = engine::AssetDatabase::Global().CreateInstance<LevelValueMapper>();
    AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 30);
    curve.postWrapMode = engine::WrapMode::Loop;
    mapper.SetCurve(curve);
    EXPECT_FLOAT_EQ(mapper.GetValueFromLevel(3), curve.Evaluate(4));
    EXPECT_FLOAT_EQ(mapper.GetValueFromLevel(3), 20);   // time 4 loops back to time 2
}

TEST_F(LevelValueMapperTest, EqualThresholdsGiveAFiniteProgress)
{
    // Levels 2 and 3 cost the same: there is no way to cover between them.
    LevelValueMapper& mapper = Mapper({Keyframe(1, 100), Keyframe(2, 250), Keyframe(3, 250), Keyframe(4, 400)});
    // Level 2 runs from 250 to 250, so the plain formula would divide by zero and give infinity or
    // NaN. Instead the level counts as complete from 250 on and as not begun below it.
    for (int value : {0, 249, 250, 300})
    {
        float progress = mapper.GetLevelProgressFromValue(2, value);
        EXPECT_TRUE(std::isfinite(progress)) << value;
        EXPECT_FLOAT_EQ(progress, value >= 250 ? 1.0f : 0.0f) << value;
    }
    // A first level worth 0 is the same case against the implicit 0 before it.
    LevelValueMapper& free = Mapper({Keyframe(1, 0), Keyframe(2, 10)});
    EXPECT_FLOAT_EQ(free.GetLevelProgressFromValue(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(free.GetLevelProgressFromValue(1, 5), 0.5f);
}

TEST_F(LevelValueMapperTest, ANegativeLevelIsRefused)
{
    LevelValueMapper& mapper = WorkedExample();
    EXPECT_THROW(mapper.GetLevelProgressFromValue(-1, 0), std::out_of_range);
}

TEST_F(LevelValueMapperTest, TheLargestLevelReadsBeyondTheLastKeyWithoutWrappingRound)
{
    LevelValueMapper& mapper = WorkedExample();
    const int largest = std::numeric_limits<int>::max();
    // The time is the level plus one, which does not fit an int here. A sum that wrapped round to
    // a negative time would read the first key and give 100.
    EXPECT_FLOAT_EQ(mapper.GetValueFromLevel(largest), 1000);   // held at the last key, not the first
    EXPECT_FLOAT_EQ(mapper.GetValueFromLevel(largest - 1), 1000);
    EXPECT_FLOAT_EQ(mapper.GetLevelProgressFromValue(largest, 0), 1.0f);
    EXPECT_THROW(mapper.GetLevelProgressFromValue(std::numeric_limits<int>::min(), 0), std::out_of_range);
}

TEST_F(LevelValueMapperTest, AFarLastKeyIsHeldAtTheLevelCapWithOneWarning)
{
    struct Case
    {
        float lastTime;
        int maxLevel;
    };
    const Case cases[] = {
        {1e30f, LevelValueMapper::LevelCap},       // beyond the int range
        {3e9f, LevelValueMapper::LevelCap},
        {1e7f, LevelValueMapper::LevelCap},        // fits an int, but ten million cache entries
        {std::numeric_limits<float>::infinity(), LevelValueMapper::LevelCap},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lastTime);
        LevelValueMapper& mapper = Mapper({Keyframe(1, 100), Keyframe(c.lastTime, 900)});
        engine::LogCapture log;
        EXPECT_EQ(mapper.GetMaxLevel(), c.maxLevel);
        // The second query and the rebuild below both meet the same far key again, yet the log
        // must hold a single warning.
        EXPECT_EQ(mapper.GetMaxLevel(), c.maxLevel);
        mapper.SetLevelWiseValue();
        EXPECT_EQ(mapper.Cache().size(), static_cast<size_t>(c.maxLevel) + 1);
        ASSERT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
        // rfind with position 0 can match just at the start, so this tests the prefix. The name
        // between the quotes is empty because the instance was created without one.
        EXPECT_EQ(log.Texts(engine::LogLevel::Warning)[0].rfind("LevelValueMapper '': the last key's time ", 0), 0u)
            << log.Texts(engine::LogLevel::Warning)[0];
    }
    engine::LogCapture log;
    EXPECT_EQ(Mapper({Keyframe(-1e30f, 5)}).GetMaxLevel(), -LevelValueMapper::LevelCap);
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
    // The cap itself is still a time like any other.
    log.Clear();
    // 99999.5 rounds up to 100000, exactly LevelCap, so nothing is cut off and no warning is due.
    EXPECT_EQ(Mapper({Keyframe(1, 1), Keyframe(99999.5f, 2)}).GetMaxLevel(), LevelValueMapper::LevelCap);
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
}

TEST_F(LevelValueMapperTest, ReadsTheCurveFromAnAssetFile)
{
    Write("assets/Qelvo/XpLevels.json", R"({ "type": "Qelvo.LevelValueMapper",
        "levelValueCurve": { "keys": [ [1, 100], [2, 250], [3, 500], [4, 1000] ] } })");
    auto* mapper = engine::AssetDatabase::Global().Load<LevelValueMapper>("Qelvo/XpLevels");
    ASSERT_NE(mapper, nullptr);
    EXPECT_EQ(mapper->GetMaxLevel(), 4);
    EXPECT_FLOAT_EQ(mapper->GetLevelProgressFromValue(1, 175), 0.5f);
}

TEST(EZMathTest, ScatteredVectorKeepsClearOfTheCentre)
{
    // A fixed seed repeats the same samples on each run, so a failure can be reproduced.
    engine::Random::Seed(7);
    for (int i = 0; i < 2000; ++i)
    {
        // The first vector bounds a random r on each axis and the second pushes it outward by r's
        // sign: r from -2 up to 0 lands in -3 to -1, and r from 0 to 2 in 1 to 3. That leaves the
        // gap around 0.
        Vector3 v = EZMath::ScatteredVector3({2, 0, 2}, {1, 0, 1});
        for (float axis : {v.x, v.z})
            EXPECT_TRUE((axis >= -3.0f && axis < -1.0f) || (axis >= 1.0f && axis <= 3.0f)) << axis;
        EXPECT_EQ(v.y, 0.0f);   // r = 0 counts as non-negative and the offset is 0
    }
}

TEST(EZMathTest, YawOnTheGroundPlane)
{
    struct Case
    {
        Vector3 position1;
        float degrees;
    };
    // The angle is that of atan2(dx, dz): 0 along +z and 90 along +x. The height of 5 in the first
    // case has no effect.
    for (Case c : {Case{{1, 5, 0}, 90}, Case{{0, 0, 1}, 0}, Case{{0, 0, -1}, 180}, Case{{-1, 0, 0}, -90}})
    {
        EXPECT_NEAR(EZMath::XZAngleDeg(c.position1, {0, 0, 0}), c.degrees, 1e-4f);
        EXPECT_NEAR(EZMath::XZAngleRad(c.position1, {0, 0, 0}), c.degrees / 57.29578f, 1e-6f);
    }
    // Measured from the second point to the first.
    EXPECT_NEAR(EZMath::XZAngleDeg({5, 0, 5}, {4, 0, 5}), 90, 1e-4f);
}
