/*
 * Runs the motion components through engine frames of fixed length and checks the transforms they
 * leave behind, then checks the text LogMan writes. The FollowParent tests depend on its two
 * turning points: before its first frame it leaves the hierarchy but goes on tracking its old
 * parent, and Deactivate puts it back. The LogMan tests need no engine and read their output from
 * a log capture or from the returned string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/tools/LogMan.h"
#include "game/tools/MotionTools.h"
#include "tests/game/tools/ToolsFixture.h"

using engine::Quaternion;
using engine::Vector3;
using Qelvo::LogMan;

namespace {

// Compares axis by axis, so a failure names the axis but reports a line in this helper. Angles are
// compared as plain numbers: 270 and -90 do not match.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class MotionTest : public tools_tests::ToolsFixture
{
protected:
    engine::Scene& scene = engine.CreateScene("Motion");

    // The default of 1/8 s is exact in binary, so eight frames add up to one second without
    // rounding.
    void Frames(int count, float frameTime = 0.125f)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame(frameTime);
    }

    // Lowest and highest local y over `frames` frames.
    std::pair<float, float> SwingRange(engine::SceneObject& object, int frames, float frameTime)
    {
        // The position before the first frame counts towards the range as well.
        float low = object.GetTransform().LocalPosition().y;
        float high = low;
        for (int i = 0; i < frames; ++i)
        {
            Frames(1, frameTime);
            low = std::min(low, object.GetTransform().LocalPosition().y);
            high = std::max(high, object.GetTransform().LocalPosition().y);
        }
        return {low, high};
    }
};

} // namespace

TEST_F(MotionTest, PingPongMovesOnlyAxesWithAWaveAndComesBackEachWave)
{
    engine::SceneObject& bob = scene.CreateObject("Bob");
    bob.GetTransform().SetLocalPosition({2, 3, 4});
    bob.AttachComponent<PingPongMotion>().Configure(1.0f, {0, 0.5f, 0}, {1, 1, 1}, 0.0f);
    // One wave is a phase of 2 × 0.5 = 1: eight frames of 1/8 s.
    bool moved = false;
    for (int wave = 1; wave <= 3; ++wave)
    {
        for (int frame = 0; frame < 8; ++frame)
        {
            Frames(1);
            Vector3 at = bob.GetTransform().LocalPosition();
            EXPECT_EQ(at.x, 2.0f);
            EXPECT_EQ(at.z, 4.0f);
            // Without this flag an object that never moved would pass the other checks.
            moved = moved || std::fabs(at.y - 3.0f) > 0.1f;
        }
        EXPECT_NEAR(bob.GetTransform().LocalPosition().y, 3.0f, 1e-5f) << "after wave " << wave;
    }
    EXPECT_TRUE(moved);
}

// Pins the dependence on frame rate. A wave takes one second either way, as 8 frames of 0.125 s or
// 16 of 0.0625 s, but the offset is added per frame without scaling, so twice the frames give a
// swing of 1 instead of 0.5. Scaling the step by the frame time would fail here.
TEST_F(MotionTest, PingPongSwingsTwiceAsFarAtTwiceTheFrameRate)
{
    engine::SceneObject& slow = scene.CreateObject("Slow");
    slow.AttachComponent<PingPongMotion>().Configure(1.0f, {0, 0.5f, 0}, {1, 1, 1}, 0.0f);
    auto [slowLow, slowHigh] = SwingRange(slow, 8, 0.125f);

    engine::SceneObject& fast = scene.CreateObject("Fast");
    fast.AttachComponent<PingPongMotion>().Configure(1.0f, {0, 0.5f, 0}, {1, 1, 1}, 0.0f);
    Frames(1, 0.0625f);   // its first frame; the range below covers one whole wave after it
    auto [fastLow, fastHigh] = SwingRange(fast, 16, 0.0625f);
    EXPECT_NEAR(slowHigh - slowLow, 0.5f, 1e-5f);
    EXPECT_NEAR(fastHigh - fastLow, 1.0f, 1e-5f);
}

TEST_F(MotionTest, FollowParentFollowsPositionAndYawOnly)
{
    engine::SceneObject& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetPosition({1, 2, 3});
    parent.GetTransform().SetAngles({30, 45, 10});
    engine::SceneObject& child = scene.CreateObject("Child", &parent.GetTransform());
    // This offset is dropped, not kept: the child lands on (1, 2, 3), not on (1, 3, 3).
    child.GetTransform().SetLocalPosition({0, 1, 0});
    child.AttachComponent<FollowParent>();

    Frames(1);   // detached before its first frame, then on the parent's position
    EXPECT_EQ(child.Parent(), nullptr);
    ExpectNear(child.GetTransform().Position(), {1, 2, 3});
    ExpectNear(child.GetTransform().Angles(), {0, 45, 0});

    parent.GetTransform().SetPosition({5, 0, -2});
    parent.GetTransform().SetAngles({25, 90, -15});   // tilted
    Frames(1);
    ExpectNear(child.GetTransform().Position(), {5, 0, -2});
    // Forward alone could not reveal a roll, so Up is checked as well: pitch and roll of the
    // parent must not reach the child.
    ExpectNear(child.GetTransform().Up(), {0, 1, 0});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});   // yaw 90 turns +z to +x

    child.FindComponent<FollowParent>()->Deactivate();
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(child.GetTransform().LocalPosition(), Vector3(0, 0, 0));
    parent.GetTransform().SetPosition({9, 9, 9});
    Frames(1);
    ExpectNear(child.GetTransform().Position(), {9, 9, 9});   // moves with its parent again
}

TEST_F(MotionTest, FollowParentDeactivateSnapsToWhereTheParentIsNow)
{
    engine::SceneObject& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetPosition({1, 2, 3});
    engine::SceneObject& child = scene.CreateObject("Child", &parent.GetTransform());
    child.AttachComponent<FollowParent>();
    Frames(2);
    ExpectNear(child.GetTransform().Position(), {1, 2, 3});

    // The parent moves and turns after the child's last follow: the child lags behind it.
    parent.GetTransform().SetPosition({7, -1, 4});
    parent.GetTransform().SetAngles({0, 90, 0});
    // No frame has run since the parent moved, so the child still stands at (1, 2, 3). Reattaching
    // with the world position kept would leave it there with a local offset; the local position
    // has to be reset to zero.
    child.FindComponent<FollowParent>()->Deactivate();
    EXPECT_EQ(child.Parent(), &parent);
    EXPECT_EQ(child.GetTransform().LocalPosition(), Vector3(0, 0, 0));
    ExpectNear(child.GetTransform().Position(), {7, -1, 4});
    Frames(1);   // no longer following on its own: it stays on the parent's origin
    ExpectNear(child.GetTransform().Position(), {7, -1, 4});
}

TEST_F(MotionTest, FollowParentWithoutAParentStaysPut)
{
    engine::SceneObject& lone = scene.CreateObject("Lone");
    lone.GetTransform().SetPosition({3, 1, 3});
    auto& follow = lone.AttachComponent<FollowParent>();
    Frames(3);
    // With no parent to go back to, Deactivate must neither move the object nor attach it.
    follow.Deactivate();
    Frames(1);
    EXPECT_EQ(lone.GetTransform().Position(), Vector3(3, 1, 3));
    EXPECT_EQ(lone.Parent(), nullptr);
}

TEST_F(MotionTest, FollowParentWhoseParentIsDestroyedStopsFollowing)
{
    engine::SceneObject& parent = scene.CreateObject("Parent");
    engine::SceneObject& child = scene.CreateObject("Child", &parent.GetTransform());
    child.AttachComponent<FollowParent>();
    Frames(1);
    parent.GetTransform().SetPosition({4, 0, 0});
    Frames(1);
    // The first frame has already detached the child, so it outlives its parent. It then stays at
    // the last followed position, and Deactivate finds nothing to return to.
    engine::Destroy(parent);
    Frames(2);
    ExpectNear(child.GetTransform().Position(), {4, 0, 0});
    child.FindComponent<FollowParent>()->Deactivate();
    EXPECT_EQ(child.Parent(), nullptr);
}

TEST_F(MotionTest, LookAtXZUITurnsItsAxisTowardTheTarget)
{
    engine::Scene* ui = LoadScene("UI", R"({ "objects": [
        { "name": "Own", "position": [0, 5, -1] },
        { "name": "Arrow", "components": [ { "type": "LookAtXZUI", "ownPos": "@Own" } ] } ] })");
    ASSERT_NE(ui, nullptr);
    engine::SceneObject& arrow = *ui->FindObject("Arrow");
    auto& look = *arrow.FindComponent<LookAtXZUI>();
    EXPECT_EQ(look.axis, Vector3(0, 1, 0));

    Frames(1);   // until SetTarget the target is the origin: straight along +z from (0, 5, -1)
    ExpectNear(arrow.GetTransform().Forward(), {0, 0, 1});
    // The direction from (0, 5, -1) is (1, -5, 0); with the height ignored it points along +x, a
    // yaw of 90.
    look.SetTarget({1, 0, -1});
    Frames(1);
    EXPECT_NEAR(arrow.GetTransform().Angles().y, 90.0f, 1e-3f);
    // The angle is applied about whatever axis holds at that frame and replaces the earlier
    // rotation: y goes back to 0 and -90 about z reads as 270.
    look.axis = {0, 0, 1};
    look.SetTarget({-1, 0, -1});
    Frames(1);
    ExpectNear(arrow.GetTransform().Angles(), {0, 0, 270});   // -90 about z
}

TEST_F(MotionTest, LookAtXZUIWithoutAnOwnPointStaysAsItIs)
{
    auto& arrow = scene.CreateObject("Arrow");
    arrow.GetTransform().SetAngles({0, 30, 0});
    arrow.AttachComponent<LookAtXZUI>().SetTarget({5, 0, 5});
    Frames(2);
    EXPECT_NEAR(arrow.GetTransform().Angles().y, 30.0f, 1e-3f);
}

TEST_F(MotionTest, PlayAnimationPlaysTheNamedStateFromTheGivenTime)
{
    // The object is created staged, so the states and the link to the animator are in place before
    // Unstage starts its components. The animator then begins in the first listed state.
    engine::SceneObject& actor = scene.CreateObject("Actor", nullptr, true);
    auto& animator = actor.AttachComponent<engine::Animator>();
    animator.designerStates = {{"Idle", 0, 1.0f}, {"Dig", 0, 2.0f}};
    auto& play = actor.AttachComponent<PlayAnimation>();
    play.Set(&animator, "Dig");
    engine.Unstage(actor);

    EXPECT_EQ(animator.CurrentStateHash(0), engine::Animator::StateHash("Idle"));
    // The argument is a fraction of the state, not a number of seconds: it comes back unchanged as
    // the progress.
    play.PlayAnimTime(0.5f);
    EXPECT_EQ(animator.CurrentStateHash(0), engine::Animator::StateHash("Dig"));
    EXPECT_FLOAT_EQ(animator.StateProgress(0), 0.5f);
    // Dig is already the current state, so this shows that playing it again restarts it from 0.
    play.PlayAnim();
    EXPECT_FLOAT_EQ(animator.StateProgress(0), 0.0f);
}

TEST_F(MotionTest, PlayAnimationWithoutAnAnimatorDoesNothing)
{
    engine::LogCapture log;
    auto& play = scene.CreateObject("Nobody").AttachComponent<PlayAnimation>();
    play.PlayAnim();
    play.PlayAnimTime(0.3f);
    // A missing animator is accepted silently, without even a warning.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(LogManTest, WrapsTheTextInAColourTag)
{
    engine::LogCapture log;
    LogMan::Log("x", engine::Color(0, 1, 0, 1));
    LogMan::Log("alarm", engine::Color(1, 0, 0, 0.25f));   // alpha is ignored
    // An empty text still gets its tag, while the call below without a colour gets none.
    LogMan::Log("", engine::Color(0, 0, 1));
    LogMan::Log("plain");
    EXPECT_EQ(log.Texts(engine::LogLevel::Info),
              (std::vector<std::string>{"<color=#00FF00>x</color>", "<color=#FF0000>alarm</color>",
                                        "<color=#0000FF></color>", "plain"}));
}

TEST(LogManTest, ChannelsOutsideTheRangeAreClampedAndNotANumberCountsAsZero)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        engine::Color color;
        const char* digits;
    };
    // Each channel is clamped to 0..1 and scaled to 255 with rounding: 0.5 gives 127.5, which
    // becomes 128 or hex 80. NaN needs its own handling because it fails the comparisons of a
    // clamp, and converting it to an integer is undefined in C++.
    const Case cases[] = {
        {engine::Color(nan, 1, 0), "00FF00"},         {engine::Color(1, nan, nan), "FF0000"},
        {engine::Color(-nan, -nan, -nan), "000000"},  {engine::Color(2, -1, 0.5f), "FF0080"},
        {engine::Color(inf, -inf, 0), "FF0000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LogMan::ColorTagged("x", c.color), std::string("<color=#") + c.digits + ">x</color>") << c.digits;
}
