#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/tools/EZTween_Transform.h"
#include "game/tools/EasingFunctions.h"

using engine::Quaternion;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using Qelvo::Ease;
using Qelvo::EZTween_Transform;

namespace {

// Frames of 1/8 s keep every sum of frame times exact.
constexpr float FrameTime = 0.125f;

// The curves' values, worked out by hand from their control points rather than read from the
// production curve (which would pass any fault of its own). The strip of EaseInOutCubic is
// (0,0) (1/6,0) (1/3,0) (1/2,1/2) (2/3,1) (5/6,1) (1,1): time runs evenly along each Bezier
// segment, so its value is 4t^3 below 1/2 and 1 - 4(1-t)^3 above. EaseInQuad's strip (0,0)
// (1/3,0) (2/3,1/3) (1,1) is t^2 the same way.
//   t             1/8        2/8     3/8        4/8   5/8        6/8     7/8
//   in-out cubic  0.0078125  0.0625  0.2109375  0.5   0.7890625  0.9375  0.9921875
//   in quad                                     0.25
constexpr float InOutCubicAtEighths[8] = {0.0f,       0.0078125f, 0.0625f,    0.2109375f,
                                          0.5f,       0.7890625f, 0.9375f,    0.9921875f};
constexpr float InQuadAtHalf = 0.25f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenTest : public ::testing::Test
{
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.CreateScene("Test");
    engine::SceneObject& holder = scene.CreateObject("Tweener");
    EZTween_Transform& tween = EZTween_Transform::CreateNew(holder);
    engine::SceneObject& target = scene.CreateObject("Target");
    Transform& t = target.GetTransform();

    // One frame first, so the start calls below see a frame time as they would mid-game.
    void SetUp() override { Frame(); }
    void Frame() { engine.Frame(FrameTime); }
    size_t Running() const { return engine.RunningRoutineCount(); }
};

} // namespace

TEST_F(TweenTest, DurationOneWritesFirstAtTheFrameTimeAndEndsAfterReachingTheEnd)
{
    const Vector3 end(8.0f, -4.0f, 2.0f);
    tween.Move(t, end, 1.0f, 0.0f);
    // The first write is inside the call, at interpolation = one frame time, on the default curve.
    ExpectNear(t.Position(), end * InOutCubicAtEighths[1]);
    for (int frame = 2; frame <= 7; ++frame)
    {
        Frame();
        ExpectNear(t.Position(), end * InOutCubicAtEighths[frame]);
    }
    Frame();
    EXPECT_EQ(t.Position(), end);
    EXPECT_EQ(Running(), 1u);
    Frame();
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTest, ZeroOrNegativeDurationJumpsWithinTheCall)
{
    struct Case
    {
        float duration;
        float delay;
    };
    for (Case c : {Case{0.0f, 0.0f}, Case{-1.0f, 0.0f}, Case{0.0f, -2.0f}, Case{-0.5f, -0.5f}})
    {
        t.SetPosition(Vector3::Zero());
        tween.Move(t, Vector3(1.0f, 2.0f, 3.0f), c.duration, c.delay);
        EXPECT_EQ(t.Position(), Vector3(1.0f, 2.0f, 3.0f)) << c.duration << " " << c.delay;
        EXPECT_EQ(Running(), 1u);
        // The routine ends a frame later without writing again.
        t.SetPosition(Vector3(9.0f, 9.0f, 9.0f));
        Frame();
        EXPECT_EQ(t.Position(), Vector3(9.0f, 9.0f, 9.0f));
        EXPECT_EQ(Running(), 0u);
    }
}

TEST_F(TweenTest, DelayCountsDownInFrameTimeAndTheStartIsReadWhenItEnds)
{
    tween.Move(t, Vector3(10.0f, 0.0f, 0.0f), 1.0f, 0.5f, Ease::Linear);
    // 0.5 s: 0.375 left after the call, then 0.25, 0.125, 0; the fourth frame reads the start.
    Frame();
    Frame();
    t.SetPosition(Vector3(5.0f, 1.0f, 0.0f));   // moved by something else during the wait
    Frame();
    EXPECT_EQ(t.Position(), Vector3(5.0f, 1.0f, 0.0f));
    Frame();
    ExpectNear(t.Position(), Vector3(5.625f, 0.875f, 0.0f));
}

TEST_F(TweenTest, DelayFollowsTheTimeScale)
{
    engine::Time::SetTimeScale(0.5f);
    tween.Move(t, Vector3(1.0f, 0.0f, 0.0f), 0.0f, 0.125f);   // the call still saw a full frame
    EXPECT_EQ(t.Position(), Vector3::Zero());
    Frame();   // the delay was spent in the call; this step jumps
    EXPECT_EQ(t.Position(), Vector3(1.0f, 0.0f, 0.0f));

    t.SetPosition(Vector3::Zero());
    Frame();   // the scaled frame time is now 1/16 s
    tween.Move(t, Vector3(1.0f, 0.0f, 0.0f), 0.0f, 0.125f);
    Frame();
    EXPECT_EQ(t.Position(), Vector3::Zero());
    Frame();
    EXPECT_EQ(t.Position(), Vector3(1.0f, 0.0f, 0.0f));
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, AxisMovesCombineAndKeepTheOtherCoordinates)
{
    t.SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    tween.SetEasing(Ease::Linear);
    tween.MoveX(t, 4.0f, 1.0f, 0.0f);
    tween.MoveZ(t, 8.0f, 1.0f, 0.0f);
    for (int frame = 1; frame <= 7; ++frame)
    {
        Vector3 p = t.Position();
        EXPECT_FLOAT_EQ(p.z, 2.0f * p.x) << frame;   // a diagonal
        EXPECT_EQ(p.y, 3.0f);
        Frame();
    }
    EXPECT_EQ(t.Position(), Vector3(4.0f, 3.0f, 8.0f));
}

TEST_F(TweenTest, MoveYXDrivesYAndZAndNeverX)
{
    t.SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    tween.MoveYX(t, Vector2(5.0f, 7.0f), 1.0f, 0.0f, Ease::Linear);
    Frame();
    Frame();
    Vector3 mid = t.Position();
    EXPECT_EQ(mid.x, 1.0f);
    EXPECT_FLOAT_EQ(mid.y, 2.0f + 3.0f * 0.375f);
    EXPECT_FLOAT_EQ(mid.z, 3.0f + 4.0f * 0.375f);
    t.SetPosition(Vector3(-6.0f, mid.y, mid.z));
    for (int frame = 0; frame < 6; ++frame)
        Frame();
    EXPECT_EQ(t.Position(), Vector3(-6.0f, 5.0f, 7.0f));
}

TEST_F(TweenTest, RotateEulerInterpolatesPlainNumbersTheLongWay)
{
    t.SetAngles(Vector3(0.0f, 350.0f, 0.0f));
    tween.SetEasing(Ease::Linear);
    tween.RotateEuler(t, Vector3(0.0f, 10.0f, 0.0f), 1.0f, 0.0f);
    EXPECT_NEAR(t.Angles().y, 350.0f - 340.0f * 0.125f, 1e-2f);
    Frame();
    Frame();
    Frame();
    // Halfway: 180 degrees. The short way through 0 would be at 0 here.
    EXPECT_NEAR(t.Angles().y, 180.0f, 1e-2f);
    for (int frame = 0; frame < 4; ++frame)
        Frame();
    EXPECT_NEAR(t.Angles().y, 10.0f, 1e-2f);
}

TEST_F(TweenTest, OvershootingCurvesAreCutFlatAtBothEnds)
{
    struct Case
    {
        Ease ease;
        bool endReachedEarly;   // the overshoot is cut at the end value before the last frame
        bool startHeld;         // the undershoot is cut at the start value after the first frame
    };
    for (Case c : {Case{Ease::EaseOutBack, true, false}, Case{Ease::EaseInBack, false, true}})
    {
        t.SetPosition(Vector3::Zero());
        tween.Move(t, Vector3(10.0f, 0.0f, 0.0f), 1.0f, 0.0f, c.ease);
        std::vector<float> xs{t.Position().x};
        while (Running() > 0)
        {
            Frame();
            xs.push_back(t.Position().x);
        }
        for (float x : xs)
        {
            EXPECT_LE(x, 10.0f);
            EXPECT_GE(x, 0.0f);
        }
        EXPECT_EQ(xs.back(), 10.0f);
        EXPECT_EQ(xs[xs.size() - 3] == 10.0f, c.endReachedEarly) << static_cast<int>(c.ease);
        EXPECT_EQ(xs[1] == 0.0f, c.startHeld) << static_cast<int>(c.ease);
    }
}

TEST_F(TweenTest, SetEasingLeavesRunningTweensOnTheirCurve)
{
    engine::SceneObject& other = scene.CreateObject("Other");
    Transform& u = other.GetTransform();
    tween.Move(t, Vector3(1.0f, 0.0f, 0.0f), 1.0f, 0.0f);
    tween.SetEasing(Ease::EaseInQuad);
    tween.Move(u, Vector3(1.0f, 0.0f, 0.0f), 1.0f, 0.0f);
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_NEAR(t.Position().x, InOutCubicAtEighths[4], 1e-5f);
    EXPECT_NEAR(u.Position().x, InQuadAtHalf, 1e-5f);
    EXPECT_NE(t.Position().x, u.Position().x);
}

TEST_F(TweenTest, StopLeavesTheTransformPartwayAndALaterTweenStartsThere)
{
    tween.SetEasing(Ease::Linear);
    tween.Scale(t, Vector3(3.0f, 3.0f, 3.0f), 1.0f, 0.0f);
    tween.Move(t, Vector3(0.0f, 4.0f, 0.0f), 1.0f, 0.0f);
    Frame();
    tween.Stop();
    EXPECT_EQ(Running(), 0u);
    const Vector3 partway = t.LocalScale();
    ExpectNear(partway, Vector3(1.5f, 1.5f, 1.5f));
    Frame();
    EXPECT_EQ(t.LocalScale(), partway);
    EXPECT_EQ(t.Position(), Vector3(0.0f, 1.0f, 0.0f));

    tween.Scale(t, Vector3(1.0f, 1.0f, 1.0f), 1.0f, 0.0f);
    ExpectNear(t.LocalScale(), partway + (Vector3::One() - partway) * 0.125f);
}

TEST_F(TweenTest, UndefinedEaseChangesNothing)
{
    t.SetPosition(Vector3(1.0f, 1.0f, 1.0f));
    const EZTween_Transform::Curve before = tween.currentCurve;
    const std::vector<std::function<void()>> calls = {
        [&] { tween.Move(t, Vector3(5.0f, 5.0f, 5.0f), 1.0f, 0.0f, static_cast<Ease>(40)); },
        [&] { tween.MoveX(t, 5.0f, 0.0f, 0.0f, static_cast<Ease>(33)); },
        [&] { tween.MoveXZ(t, Vector2(5.0f, 5.0f), 0.0f, 0.0f, static_cast<Ease>(-1)); },
        [&] { tween.SetEasing(static_cast<Ease>(-1)); },
    };
    const char* messages[] = {"Undefined Easing Function: 40", "Undefined Easing Function: 33",
                              "Undefined Easing Function: -1", "Undefined Easing Function: -1"};
    for (size_t i = 0; i < calls.size(); ++i)
    {
        try
        {
            calls[i]();
            ADD_FAILURE() << "no error for call " << i;
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_EQ(std::string(error.what()), messages[i]);
        }
    }
    EXPECT_EQ(Running(), 0u);
    EXPECT_EQ(tween.currentCurve, before);
    Frame();
    EXPECT_EQ(t.Position(), Vector3(1.0f, 1.0f, 1.0f));
}

TEST_F(TweenTest, ATweenEndsWhenItsTargetIsDestroyed)
{
    engine::SceneObject& waiting = scene.CreateObject("Waiting");
    tween.Move(t, Vector3(10.0f, 0.0f, 0.0f), 1.0f, 0.0f);
    tween.Scale(waiting.GetTransform(), Vector3(2.0f, 2.0f, 2.0f), 1.0f, 1.0f);   // still in its delay
    EXPECT_EQ(Running(), 2u);
    engine.Destroy(target);
    engine.Destroy(waiting);
    Frame();   // both objects are freed at the end of this frame
    Frame();
    EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTest, EveryKindReachesItsEndValue)
{
    // A parent that is moved, turned and scaled, so world and local values differ.
    engine::SceneObject& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    parent.GetTransform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    t.SetParent(&parent.GetTransform(), false);
    const Quaternion turn = Quaternion::Euler(30.0f, 45.0f, 0.0f);
    struct Case
    {
        const char* name;
        std::function<void()> start;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"Move", [&] { tween.Move(t, Vector3(1, 2, 3), 0.5f, 0.0f); },
         [&] { ExpectNear(t.Position(), Vector3(1, 2, 3), 1e-4f); }},
        {"Move with Ease", [&] { tween.Move(t, Vector3(1, 2, 3), 0.5f, 0.0f, Ease::EaseOutBounce); },
         [&] { ExpectNear(t.Position(), Vector3(1, 2, 3), 1e-4f); }},
        {"MoveLocal", [&] { tween.MoveLocal(t, Vector3(1, 2, 3), 0.5f, 0.0f); },
         [&] { EXPECT_EQ(t.LocalPosition(), Vector3(1, 2, 3)); }},
        {"MoveX", [&] { tween.MoveX(t, 4.0f, 0.5f, 0.0f); }, [&] { EXPECT_NEAR(t.Position().x, 4.0f, 1e-4f); }},
        {"MoveY", [&] { tween.MoveY(t, 5.0f, 0.5f, 0.0f, Ease::Spring); },
         [&] { EXPECT_NEAR(t.Position().y, 5.0f, 1e-4f); }},
        {"MoveZ", [&] { tween.MoveZ(t, 6.0f, 0.5f, 0.0f); }, [&] { EXPECT_NEAR(t.Position().z, 6.0f, 1e-4f); }},
        {"MoveXY", [&] { tween.MoveXY(t, Vector2(-1, -2), 0.5f, 0.0f); },
         [&] {
             EXPECT_NEAR(t.Position().x, -1.0f, 1e-4f);
             EXPECT_NEAR(t.Position().y, -2.0f, 1e-4f);
         }},
        {"MoveXZ", [&] { tween.MoveXZ(t, Vector2(-3, -4), 0.5f, 0.0f, Ease::Step); },
         [&] {
             EXPECT_NEAR(t.Position().x, -3.0f, 1e-4f);
             EXPECT_NEAR(t.Position().z, -4.0f, 1e-4f);
         }},
        {"RotateEuler", [&] { tween.RotateEuler(t, Vector3(0, 200, 0), 0.5f, 0.0f); },
         [&] { EXPECT_NEAR(t.Angles().y, 200.0f, 1e-2f); }},
        {"RotateLocalEuler", [&] { tween.RotateLocalEuler(t, Vector3(20, 0, 0), 0.5f, 0.0f); },
         [&] { EXPECT_NEAR(t.LocalAngles().x, 20.0f, 1e-2f); }},
        {"RotateQuat", [&] { tween.RotateQuat(t, turn, 0.5f, 0.0f); },
         [&] { EXPECT_LT(Quaternion::Angle(t.Rotation(), turn), 0.05f); }},
        {"RotateLocalQuat", [&] { tween.RotateLocalQuat(t, turn, 0.5f, 0.0f); },
         [&] { EXPECT_LT(Quaternion::Angle(t.LocalRotation(), turn), 0.05f); }},
        {"Scale", [&] { tween.Scale(t, Vector3(2, 3, 4), 0.5f, 0.0f); },
         [&] { EXPECT_EQ(t.LocalScale(), Vector3(2, 3, 4)); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.start();
        for (int frame = 0; frame < 4; ++frame)
            Frame();
        c.check();
        Frame();
        EXPECT_EQ(Running(), 0u);
    }
}

TEST_F(TweenTest, RotateQuatTurnsAlongTheArc)
{
    tween.SetEasing(Ease::Linear);
    const Quaternion end = Quaternion::Euler(0.0f, 120.0f, 0.0f);
    tween.RotateQuat(t, end, 1.0f, 0.0f);
    Frame();
    Frame();
    Frame();
    EXPECT_NEAR(Quaternion::Angle(t.Rotation(), Quaternion::Identity()), 60.0f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(t.Rotation(), end), 60.0f, 0.05f);
}
