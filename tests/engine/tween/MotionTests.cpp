// How the moving kinds get there: relative moves summing, jump arcs, paths, and where in the
// frame a tween's value shows.

#include <algorithm>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using namespace tween_tests;

namespace {

// Samples positions and rotations partway through a tween and compares them with values worked out
// by hand, mostly with linear easing so that the share of time equals the share of the way. A
// plain Frames step lasts 0.05 s, which turns frame counts into times: ten frames are half a
// second. Relative moves, jumps, paths and turns are each driven on fresh transforms. Watcher
// serves the one test about order inside a frame, recording what component hooks see before and
// after the tweens advance.
class MotionTest : public TweenFixture
{
};

// Reads the position in its per-frame hook and in its late hook.
struct Watcher final : Component
{
    std::vector<float> tickX;
    std::vector<float> lateX;
    void OnTick() override { tickX.push_back(GetTransform().LocalPosition().x); }
    void OnLateTick() override { lateX.push_back(GetTransform().LocalPosition().x); }
};

} // namespace

TEST_F(MotionTest, RelativeMovesOnOneTransformAddUp)
{
    Transform& moved = MakeTransform("Moved");
    moved.SetPosition({1, 1, 1});
    // The three moves overlap on one transform, so each has to add its own change per frame. If
    // each wrote its start plus its progress, the last one written would wipe out the others.
    tweens.SlideBy(moved, {2, 0, 0}, 1.0f).WithEasing(Easing::Linear);
    tweens.SlideBy(moved, {0, 3, 0}, 0.5f).WithEasing(Easing::Linear);
    TweenHandle late = tweens.SlideBy(moved, {-1, 1, 0}, 0.5f).WithEasing(Easing::Linear);

    Frames(5);   // 0.25 s: a quarter, half and half of the way
    Vector3 at = moved.Position();
    // x gains a quarter of 2 and loses half of 1, which puts it back at 1. Likewise y gains half
    // of 3 and half of 1, giving 3.
    EXPECT_NEAR(at.x, 1 + 0.5f - 0.5f, 1e-5f);
    EXPECT_NEAR(at.y, 1 + 1.5f + 0.5f, 1e-5f);
    EXPECT_FALSE(late.IsEmpty());

    // Together with the first five frames this makes 1 s, the length of the longest move, so none
    // is left running.
    Frames(15);
    at = moved.Position();
    EXPECT_NEAR(at.x, 1 + 2 - 1, 1e-5f);
    EXPECT_NEAR(at.y, 1 + 3 + 1, 1e-5f);
    EXPECT_NEAR(at.z, 1, 1e-6f);
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(MotionTest, RelativeMovesAddToWhatOtherCodeDoesMeanwhile)
{
    SceneObject& parent = Make("Parent");
    // Under a turned parent the world x axis is not the local one, so a move that confused the two
    // would end in the wrong place.
    parent.GetTransform().SetLocalAngles({0, 90, 0});
    Transform& moved = MakeTransform("Moved", &parent);
    tweens.SlideBy(moved, {0, 2, 0}, 1.0f).WithEasing(Easing::Linear);
    Frames(10);
    moved.Translate({5, 0, 0});   // someone else moves it halfway
    Frames(10);
    // The outside shift of 5 survives because the tween adds to the current position; writing
    // positions measured from its start would pull x back to 0.
    EXPECT_NEAR(moved.Position().x, 5, 1e-5f);
    EXPECT_NEAR(moved.Position().y, 2, 1e-5f);
}

TEST_F(MotionTest, AJumpPeaksAtItsPowerAboveTheWayAndLandsOnTheEnd)
{
    struct Case
    {
        const char* what;
        int hops;
        std::vector<float> peakTimes;
    };
    const Case cases[] = {{"one hop", 1, {0.5f}}, {"two hops", 2, {0.25f, 0.75f}}, {"no hops counts as one", 0, {0.5f}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Transform& jumper = MakeTransform("Jumper");
        // Start and end share the height 2, so the straight way is level and the height above 2 is
        // the arc alone.
        jumper.SetPosition({0, 2, 0});
        TweenHandle jump = tweens.Hop(jumper, {4, 2, -4}, 3.0f, c.hops, 1.0f).WithEasing(Easing::Linear);
        std::vector<float> heights;
        for (int i = 0; i < 100; ++i)
        {
            engine.Frame(0.01f);
            // Entry i belongs to the time (i + 1) / 100 s, because it is stored after the frame
            // has run.
            heights.push_back(jumper.Position().y - 2.0f);
        }
        for (float peak : c.peakTimes)
        {
            // Turns a peak time into an index, rounding before the cast: 0.25 gives 25, less one
            // is entry 24, which was taken at 0.25 s.
            int frame = static_cast<int>(peak * 100.0f + 0.5f) - 1;
            EXPECT_NEAR(heights[static_cast<size_t>(frame)], 3.0f, 1e-3f);
        }
        // The highest sample must also be 3, so no other part of the way rises above the stated
        // peaks.
        EXPECT_NEAR(*std::max_element(heights.begin(), heights.end()), 3.0f, 1e-3f);
        if (c.hops == 2)
        {
            EXPECT_NEAR(heights[49], 0.0f, 1e-3f);   // touches down between the hops
        }
        EXPECT_EQ(jumper.Position(), Vector3(4, 2, -4));
        EXPECT_TRUE(jump.IsEmpty());
    }
}

TEST_F(MotionTest, ALocalJumpRisesAlongItsParentsUp)
{
    SceneObject& parent = Make("Parent");
    parent.GetTransform().SetLocalAngles({0, 0, 90});   // the parent's up points along -x
    Transform& jumper = MakeTransform("Jumper", &parent);
    // The end equals the start, so the arc is the only movement. No easing is set, yet the top is
    // expected at half the time, where default easing has covered 0.75 of the way: the height
    // follows time, not eased progress.
    tweens.HopLocal(jumper, {0, 0, 0}, 2.0f, 1, 1.0f);
    Frames(10);
    EXPECT_NEAR(jumper.LocalPosition().y, 2.0f, 1e-4f);
    EXPECT_NEAR(jumper.Position().x, -2.0f, 1e-4f);
}

TEST_F(MotionTest, APathRunsFromWhereTheTargetIsThroughEveryPointAtAnEvenSpeed)
{
    Transform& anchor = MakeTransform("Anchor");
    anchor.SetPosition({0, 0, 0});
    // Legs of 1, 2 and 1 units (the last one in 3D): 4 units in 2 s.
    std::vector<Vector3> points{{1, 0, 0}, {1, 2, 0}, {1, 2, 1}};
    TweenHandle path = tweens.SlideThrough(anchor, points, 2.0f).WithEasing(Easing::Linear);
    points.clear();   // the tween keeps its own copy
    struct Sample
    {
        int frames;
        Vector3 at;
    };
    // Frame counts are steps from the sample before. At 2 units a second a frame covers 0.1 unit,
    // so after 20 frames in all the target is 2 units along: the first leg plus half of the
    // second, at (1, 1, 0).
    const Sample samples[] = {{5, {0.5f, 0, 0}}, {5, {1, 0, 0}}, {10, {1, 1, 0}}, {10, {1, 2, 0}}, {5, {1, 2, 0.5f}}};
    for (const Sample& sample : samples)
    {
        Frames(sample.frames);
        SCOPED_TRACE(Now());
        EXPECT_NEAR(anchor.Position().x, sample.at.x, 1e-5f);
        EXPECT_NEAR(anchor.Position().y, sample.at.y, 1e-5f);
        EXPECT_NEAR(anchor.Position().z, sample.at.z, 1e-5f);
    }
    Frames(5);
    EXPECT_EQ(anchor.Position(), Vector3(1, 2, 1));
    EXPECT_TRUE(path.IsEmpty());

    Transform& still = MakeTransform("Still");
    still.SetPosition({3, 3, 3});
    // A path without points has nowhere to go and must leave the target where it stands.
    tweens.SlideThrough(still, {}, 1.0f);
    Frames(30);
    EXPECT_EQ(still.Position(), Vector3(3, 3, 3));
}

TEST_F(MotionTest, TweensAdvanceAfterTheFrameHooksAndBeforeTheLateOnes)
{
    SceneObject& object = Make("Watched");
    Watcher& watcher = object.AttachComponent<Watcher>();
    engine.Frame(0.05f);   // runs the start step
    // The length is two frames, so the value goes 0.5, then 1, and the third frame only shows that
    // it stays.
    tweens.SlideLocal(object.GetTransform(), {1, 0, 0}, 0.1f).WithEasing(Easing::Linear);
    Frames(3);
    // Frame hooks see last frame's value, late hooks this frame's.
    const std::vector<float> late{0.0f, 0.5f, 1.0f, 1.0f};
    // The same values as the late list, one frame later. The leading zeros in both come from the
    // frame before the tween started.
    const std::vector<float> tick{0.0f, 0.0f, 0.5f, 1.0f};
    // The sizes are asserted first because the loop below indexes both recordings.
    ASSERT_EQ(watcher.lateX.size(), late.size());
    ASSERT_EQ(watcher.tickX.size(), tick.size());
    for (size_t i = 0; i < late.size(); ++i)
    {
        EXPECT_NEAR(watcher.lateX[i], late[i], 1e-5f) << i;
        EXPECT_NEAR(watcher.tickX[i], tick[i], 1e-5f) << i;
    }
}

TEST_F(MotionTest, ARotationTurnsAlongTheShorterArc)
{
    struct Case
    {
        const char* what;
        Quaternion from;
        Quaternion to;
    };
    Quaternion turned = Quaternion::Euler(0, 120, 0);
    // The negated quaternion is the same 120 degree turn, but blending towards it without flipping
    // the sign would travel 240 degrees the other way. The nearly equal pair probes the tiny
    // angle, where slerp's division by its sine loses meaning.
    const Case cases[] = {
        {"quarter turn", Quaternion::Identity(), Quaternion::Euler(0, 90, 0)},
        {"end given the long way round", Quaternion::Identity(), {-turned.x, -turned.y, -turned.z, -turned.w}},
        {"tilted start", Quaternion::Euler(30, 0, 10), Quaternion::Euler(-20, 170, 0)},
        {"nearly the same", Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 10.01f, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Transform& turning = MakeTransform("Turning");
        turning.SetLocalRotation(c.from);
        // Reads back what the transform actually stored, so the expected blend starts from the
        // same value as the tween.
        Quaternion start = turning.LocalRotation();
        tweens.TurnLocal(turning, c.to, 1.0f).WithEasing(Easing::Linear);
        for (int quarter = 1; quarter <= 3; ++quarter)
        {
            Frames(5);
            float fraction = 0.25f * static_cast<float>(quarter);
            Quaternion expected = Quaternion::Slerp(start, c.to, fraction);
            Quaternion at = turning.LocalRotation();
            float sign = Quaternion::Dot(at, expected) < 0.0f ? -1.0f : 1.0f;   // q and -q are one rotation
            EXPECT_NEAR(at.x, sign * expected.x, 2e-5f) << fraction;
            EXPECT_NEAR(at.y, sign * expected.y, 2e-5f) << fraction;
            EXPECT_NEAR(at.z, sign * expected.z, 2e-5f) << fraction;
            EXPECT_NEAR(at.w, sign * expected.w, 2e-5f) << fraction;
        }
        // The fourth quarter completes the turn. The end is compared exactly with a rotation set
        // directly, so here even the sign of the quaternion must agree.
        Frames(5);
        Transform& direct = MakeTransform("Direct");
        direct.SetLocalRotation(c.to);
        EXPECT_EQ(turning.LocalRotation(), direct.LocalRotation());
    }
}
