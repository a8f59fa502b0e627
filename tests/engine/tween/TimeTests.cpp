// Scaled and unscaled time.

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using namespace tween_tests;

namespace {

// Sets the clock's timeScale to 0, 1 or 2 and checks how far tweens and delayed calls get in a
// known number of 0.05 s frames. They follow scaled time unless WithTime picks TimeKind::Unscaled,
// so a zero scale holds the first kind still and leaves the second running.
class TimeTest : public TweenFixture
{
};

} // namespace

TEST_F(TimeTest, UnscaledTweensAndCallsRunWhileTheTimeScaleIsZero)
{
    Transform& scaled = MakeTransform("Scaled");
    Transform& unscaled = MakeTransform("Unscaled");
    Transform& chained = MakeTransform("Chained");
    engine.GetClock().timeScale = 0.0f;
    int scaledCalls = 0;
    int unscaledCalls = 0;
    tweens.SlideLocal(scaled, {1, 0, 0}, 1.0f);
    TweenHandle free = tweens.SlideLocal(unscaled, {1, 0, 0}, 1.0f).WithTime(TimeKind::Unscaled);
    SeriesHandle series = tweens.Series();
    // WithTime on the series covers its steps too, so the slide inside also runs unscaled.
    series.Next(tweens.SlideLocal(chained, {1, 0, 0}, 0.5f)).NextCall([&] { ++unscaledCalls; }).WithTime(TimeKind::Unscaled);
    // Due after 40 frames: the first 20 bring only the series' call, the next 20 this one.
    tweens.AfterDelay(2.0f, [&] { ++unscaledCalls; }).WithTime(TimeKind::Unscaled);
    tweens.AfterDelay(0.1f, [&] { ++scaledCalls; });

    Frames(20);
    EXPECT_EQ(unscaled.LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(chained.LocalPosition(), Vector3(1, 0, 0));
    EXPECT_TRUE(free.IsEmpty());
    EXPECT_EQ(unscaledCalls, 1);
    Frames(20);
    EXPECT_EQ(unscaledCalls, 2);
    EXPECT_EQ(scaled.LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(scaledCalls, 0);

    engine.GetClock().timeScale = 1.0f;
    Frames(20);
    EXPECT_EQ(scaled.LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TimeTest, ScaledTweensFollowTheTimeScale)
{
    Transform& moved = MakeTransform("Moved");
    engine.GetClock().timeScale = 2.0f;
    TweenHandle handle = tweens.SlideLocal(moved, {1, 0, 0}, 1.0f);
    // Nine frames make 0.9 s of scaled time, just short of the end.
    Frames(9);
    EXPECT_FALSE(handle.IsEmpty());
    Frames(1);   // 0.5 s of real time is 1 s of scaled time
    EXPECT_TRUE(handle.IsEmpty());
}

TEST_F(TimeTest, SwitchingClocksKeepsTheTimeAlreadyRun)
{
    Transform& moved = MakeTransform("Moved");
    TweenHandle handle = tweens.SlideLocal(moved, {1, 0, 0}, 1.0f).WithEasing(Easing::Linear);
    Frames(10);
    engine.GetClock().timeScale = 0.0f;
    handle.WithTime(TimeKind::Unscaled);
    // Adds 0.25 s to the 0.5 s run on scaled time, giving x = 0.75. Starting over would give 0.25,
    // and staying on the stopped clock 0.5.
    Frames(5);
    EXPECT_NEAR(moved.LocalPosition().x, 0.75f, 1e-5f);
    Frames(5);
    EXPECT_TRUE(handle.IsEmpty());
}
