// Series: when their steps, joins, waits and calls happen, and loops of tweens and series.

#include <cstdio>
#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using namespace tween_tests;

namespace {

// Checks chains by the moments at which their callbacks fire and by the values left on the
// transforms. Note builds callbacks that append a clock-stamped line to the events list, so
// comparing that list with an expected one checks both the time and the order within a frame.
// Tweens are handed to a series, which then drives them, and Frames advances the clock, by 0.05 s
// a step unless given another length. The later tests cover repeated passes, for single tweens as
// well as for whole chains.
class SeriesTest : public TweenFixture
{
protected:
    std::vector<std::string> events;

    // Notes `what` with the clock time of the frame it happened in.
    std::function<void()> Note(std::string what)
    {
        // Captures `what` by copy, because the callback runs long after Note has returned. The
        // stamp is made when the callback runs, not when it is created.
        return [this, what] {
            char stamp[16];
            std::snprintf(stamp, sizeof stamp, "%.2f ", Now());
            events.push_back(stamp + what);
        };
    }
};

} // namespace

TEST_F(SeriesTest, StepsJoinsWaitsAndCallsHappenWhenTheirPlaceInTheChainComes)
{
    SceneObject& carrier = Make("Carrier");
    SceneObject& carryRoot = Make("CarryRoot", &carrier);
    carryRoot.GetTransform().SetLocalPosition({0, 1, 0});
    SceneObject& item = Make("Item", &carrier);
    Transform& t = item.GetTransform();
    t.SetLocalPosition({2, 0, 2});
    t.SetLocalScale({0.5f, 0.5f, 0.5f});
    t.SetLocalAngles({0, 45, 0});
    Transform& shadow = MakeTransform("Shadow");

    SeriesHandle series = tweens.Series(&item);
    // The main steps fill 0 to 0.35, 0.35 to 0.85 and a wait until 1.10. A join starts with the
    // thing added just before its group, so the shadow runs from 0.85 to 0.95 inside the wait.
    series.Next(tweens.SlideLocal(t, {0, 3.5f, -2}, 0.35f).WhenBegun(Note("show-off begun")).WhenFinished(Note("show-off done")))
        .Alongside(tweens.Turn(t, Quaternion::Identity(), 0.35f).WhenFinished(Note("turn done")))
        .NextCall([&] {
            // This has to happen before the next step begins, since that step moves the item in
            // the local space of its new parent. The expected list fixes this order within the
            // frame at 0.35.
            t.SetParent(&carryRoot.GetTransform());
            Note("re-parented")();
        })
        .Next(tweens.SlideLocal(t, {0, 0.24f, 0}, 0.5f).WhenBegun(Note("slot move begun")).WhenFinished(Note("slot move done")))
        .Alongside(tweens.Resize(t, 1.0f, 0.25f).WhenFinished(Note("scale done")))
        .Alongside(tweens.TurnLocal(t, Quaternion::Identity(), 0.25f).WhenFinished(Note("local turn done")))
        .NextWait(0.25f)
        .Alongside(tweens.Resize(shadow, 0.5f, 0.1f).WhenFinished(Note("shadow with the wait done")))
        .NextCall(Note("last call"));
    series.WhenBegun(Note("series begun")).WhenFinished(Note("series done"));
    // 0.35 + 0.5 + 0.25; the joined tweens end earlier than what they run beside and add nothing.
    EXPECT_FLOAT_EQ(series.PassSeconds(), 1.1f);

    Frames(30);
    // Begin notes carry 0.05 because a tween begins during the first frame, whose clock already
    // reads 0.05. Where one frame holds several events, finished steps come first, then the call,
    // then the next step's beginning, and the series itself finishes last.
    const std::vector<std::string> expected{
        "0.05 series begun",   "0.05 show-off begun", "0.35 show-off done",  "0.35 turn done",
        "0.35 re-parented",   "0.35 slot move begun", "0.60 scale done",    "0.60 local turn done",
        "0.85 slot move done", "0.95 shadow with the wait done", "1.10 last call", "1.10 series done",
    };
    EXPECT_EQ(events, expected);
    EXPECT_EQ(t.Parent(), &carryRoot.GetTransform());
    EXPECT_EQ(t.LocalPosition(), Vector3(0, 0.24f, 0));
    EXPECT_EQ(t.LocalScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(series.IsEmpty());
}

TEST_F(SeriesTest, AJoinStartsWithTheLastThingAddedAndThenStartsAfterTheLatestEnd)
{
    struct Row
    {
        const char* what;
        double at;
    };
    Transform& a = MakeTransform("A");
    Transform& b = MakeTransform("B");
    Transform& c = MakeTransform("C");
    SeriesHandle series = tweens.Series();
    // A call takes no time, so a runs from 0 to 0.2 beside it. The wait covers 0.2 to 0.3, b joins
    // the wait and lasts until 0.5, and c has to follow b's end, not the wait's.
    series.NextCall(Note("call at start"))
        .Alongside(tweens.SlideLocal(a, {1, 0, 0}, 0.2f).WhenBegun(Note("a begun")).WhenFinished(Note("a done")))
        .NextWait(0.1f)
        .Alongside(tweens.SlideLocal(b, {1, 0, 0}, 0.3f).WhenBegun(Note("b begun")).WhenFinished(Note("b done")))
        .Next(tweens.SlideLocal(c, {1, 0, 0}, 0.1f).WhenBegun(Note("c begun")).WhenFinished(Note("c done")));
    EXPECT_FLOAT_EQ(series.PassSeconds(), 0.6f);
    Frames(14);
    const std::vector<std::string> expected{"0.05 call at start", "0.05 a begun", "0.20 a done", "0.20 b begun",
                                            "0.50 b done",        "0.50 c begun", "0.60 c done"};
    EXPECT_EQ(events, expected);
}

TEST_F(SeriesTest, ACallCanHaltItsOwnChainAndLaterCallsNeverRun)
{
    Transform& moved = MakeTransform("Moved");
    SeriesHandle series = tweens.Series();
    series.Next(tweens.SlideLocal(moved, {1, 0, 0}, 0.1f))
        .NextCall([&] { series.Halt(); })
        .NextCall(Note("never"))
        .Next(tweens.SlideLocal(moved, {5, 0, 0}, 0.1f));
    series.WhenFinished(Note("never finished"));
    Frames(10);
    // An empty list also shows that halting does not count as finishing, since the series had a
    // finish callback.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(moved.LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(SeriesTest, AStepBelongsToItsChain)
{
    Transform& moved = MakeTransform("Moved");
    TweenHandle step = tweens.SlideLocal(moved, {1, 0, 0}, 1.0f);
    SeriesHandle series = tweens.Series();
    series.Next(step);
    EXPECT_EQ(tweens.RunningCount(), 1u);   // the series; its step runs inside it
    // Whether the refusal throws depends on the build, so both outcomes are accepted here and the
    // checks below look at the effect instead.
    try
    {
        step.Halt();   // refused: checked builds report it
    }
    catch (const std::logic_error&)
    {
    }
    Frames(10);
    EXPECT_FALSE(step.IsEmpty());
    // Half the time with the default easing gives 0.75, so the refused halt has left the step
    // running.
    EXPECT_NEAR(moved.LocalPosition().x, 0.75f, 1e-5f);

    // A tween that already advanced on its own can't become a step.
    TweenHandle started = tweens.Resize(moved, 2.0f, 1.0f);
    // One frame is enough for the tween to have advanced by itself.
    Frames(1);
    SeriesHandle late = tweens.Series();
    try
    {
        late.Next(started);
    }
    catch (const std::logic_error&)
    {
    }
    // The refused step added no length, so the series is still empty.
    EXPECT_FLOAT_EQ(late.PassSeconds(), 0.0f);
    series.Halt();
    // Halting the chain ends its steps too, and the step's own handle goes empty with it.
    EXPECT_TRUE(step.IsEmpty());
}

// Loops -----------------------------------------------------------------------------------------------

TEST_F(SeriesTest, BackAndForthLoopsRunTheSecondPassBackward)
{
    // A button press: squash to 0.85 and back, default easing.
    Transform& button = MakeTransform("Button");
    TweenHandle press = tweens.Resize(button, 0.85f, 0.15f).Loop(2, LoopStyle::BackAndForth);
    struct Sample
    {
        int frames;
        float scale;
    };
    // Each pass is six frames. Halfway through the second pass the scale is again 0.8875, because
    // the backward pass replays the curve in reverse; easing afresh from 0.85 to 1 would give
    // 0.9625 there.
    const Sample samples[] = {{3, 1.0f - 0.15f * 0.75f}, {3, 0.85f}, {3, 1.0f - 0.15f * 0.75f}};
    for (const Sample& sample : samples)
    {
        Frames(sample.frames, 0.025f);
        EXPECT_NEAR(button.LocalScale().x, sample.scale, 1e-5f) << Now();
    }
    Frames(3, 0.025f);
    EXPECT_EQ(button.LocalScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(press.IsEmpty());
}

TEST_F(SeriesTest, LoopsEndOnTheEndOfTheirLastPass)
{
    struct Case
    {
        int times;
        LoopStyle style;
        float end;
    };
    // An odd number of back-and-forth passes ends on the end value and an even number on the start
    // value. Restarting loops finish on the end value, and zero passes count as one.
    const Case cases[] = {{1, LoopStyle::BackAndForth, 0.7f}, {2, LoopStyle::BackAndForth, 0.1f},
                          {3, LoopStyle::BackAndForth, 0.7f}, {2, LoopStyle::FromStart, 0.7f},
                          {0, LoopStyle::FromStart, 0.7f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.times);
        Transform& moved = MakeTransform("Moved");
        moved.SetLocalPosition({0.1f, 0, 0});
        int finished = 0;
        tweens.SlideLocal(moved, {0.7f, 0, 0}, 0.3f).Loop(c.times, c.style).WhenFinished([&] { ++finished; });
        // Six frames make one pass of 0.3 s, so this runs just the length of the loop, with at
        // least one pass.
        Frames(2 * std::max(c.times, 1) * 3);
        EXPECT_EQ(moved.LocalPosition().x, c.end);
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(SeriesTest, RestartLoopsBeginEachPassFromTheStart)
{
    Transform& moved = MakeTransform("Moved");
    TweenHandle handle = tweens.SlideLocal(moved, {1, 0, 0}, 1.0f).WithEasing(Easing::Linear).Loop(3);
    // The samples fall at 0.25 s, 1.25 s and 2.5 s; taking off whole passes leaves 0.25, 0.25 and
    // 0.5 of the way.
    const float expected[] = {0.25f, 0.25f, 0.5f};
    const int frames[] = {5, 20, 25};
    for (int i = 0; i < 3; ++i)
    {
        Frames(frames[i]);
        EXPECT_NEAR(moved.LocalPosition().x, expected[i], 1e-5f) << Now();
    }
    Frames(10);
    // The end of the last pass must stay at 1 and not wrap round to the start of another.
    EXPECT_EQ(moved.LocalPosition().x, 1.0f);
    EXPECT_TRUE(handle.IsEmpty());
}

TEST_F(SeriesTest, AnEndlessBackAndForthPathSweepsBetweenTheEnds)
{
    // A pointer sweeping over five blocks, first to last in 1 s and back in 1 s.
    std::vector<Vector3> blocks{{-200, 50, 0}, {-100, 50, 0}, {0, 50, 0}, {100, 50, 0}, {200, 50, 0}};
    Transform& anchor = MakeTransform("Anchor");
    // Standing on the first point gives the leg from target to path no length, so the sweep covers
    // exactly the 400 units between the outer blocks.
    anchor.SetPosition(blocks[0]);
    TweenHandle sweep = tweens.SlideThrough(anchor, blocks, 1.0f)
                            .WithEasing(Easing::Linear)
                            .Loop(EndlessLoops, LoopStyle::BackAndForth);
    struct Sample
    {
        int frames;
        float x;
    };
    // The counts add up to 0.5, 1, 1.25, 1.5, 2 and 2.25 s, so the list covers the way out, the
    // way back and the turn into a third pass.
    const Sample samples[] = {{10, 0}, {10, 200}, {5, 100}, {5, 0}, {10, -200}, {5, -100}};
    for (const Sample& sample : samples)
    {
        Frames(sample.frames);
        EXPECT_NEAR(anchor.Position().x, sample.x, 1e-3f) << Now();
        EXPECT_EQ(anchor.Position().y, 50.0f);
    }
    Frames(2000);   // 100 s later it still runs
    EXPECT_FALSE(sweep.IsEmpty());
    sweep.Halt();
    float stoppedAt = anchor.Position().x;
    Frames(10);
    // A halted tween leaves its target where it was, without jumping to either end.
    EXPECT_EQ(anchor.Position().x, stoppedAt);
}

TEST_F(SeriesTest, AFrameLongerThanManyPassesOfAnEndlessLoopGoesOn)
{
    Transform& moved = MakeTransform("Moved");
    tweens.SlideLocal(moved, {1, 0, 0}, 0.001f).WithEasing(Easing::Linear).Loop(EndlessLoops);
    SeriesHandle series = tweens.Series();
    int calls = 0;
    series.Next(tweens.Resize(moved, 2.0f, 0.001f)).NextCall([&] { ++calls; }).Loop(EndlessLoops);
    // Each frame of 0.3 s spans about 300 passes of 0.001 s, so an endless loop must get through a
    // frame without ending or leaving its range.
    Frames(3, 0.3f);
    EXPECT_GE(moved.LocalPosition().x, 0.0f);
    EXPECT_LE(moved.LocalPosition().x, 1.0f);
    // Only a lower bound of one call per frame is required; how many of the skipped passes make
    // their call is left open.
    EXPECT_GE(calls, 3);
    EXPECT_EQ(tweens.RunningCount(), 2u);
}

TEST_F(SeriesTest, ALoopingChainRewindsStepsNotYetReachedAndRunsBackwardInReverse)
{
    struct Sample
    {
        int frames;
        float x;
        float y;
    };
    struct Case
    {
        LoopStyle style;
        std::vector<Sample> samples;
        Vector3 end;
    };
    // Frames of 0.3125 s, so some frames cross a step's start or end.
    const Case cases[] = {
        {LoopStyle::FromStart, {{5, 1, 0.5625f}, {2, 0.1875f, 0}, {6, 1, 1}}, {1, 1, 0}},
        {LoopStyle::BackAndForth, {{5, 1, 0.5625f}, {2, 1, 0.8125f}, {3, 0.875f, 0}, {3, 0, 0}}, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.style));
        Transform& moved = MakeTransform("Moved");
        SeriesHandle series = tweens.Series();
        int calls = 0;
        series.Next(tweens.SlideLocal(moved, {1, 0, 0}, 1.0f).WithEasing(Easing::Linear))
            .NextCall([&] { ++calls; })
            .Next(tweens.SlideLocal(moved, {1, 1, 0}, 1.0f).WithEasing(Easing::Linear))
            .Loop(2, c.style);
        for (const Sample& sample : c.samples)
        {
            Frames(sample.frames, 0.3125f);
            EXPECT_NEAR(moved.LocalPosition().x, sample.x, 1e-5f) << Now();
            EXPECT_NEAR(moved.LocalPosition().y, sample.y, 1e-5f) << Now();
        }
        // The call sits at 1 s in the chain. Forward passes cross it at 1 s and 3 s of the clock,
        // and a returning second pass also meets it at 3 s.
        EXPECT_EQ(calls, 2);   // once per pass, forward or back
        EXPECT_TRUE(series.IsEmpty());
        EXPECT_EQ(moved.LocalPosition(), Vector3(c.end.x, c.end.y, 0));
    }
}
