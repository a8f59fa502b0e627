// The camera rig: views that follow and aim, the pick by rank, blends, state sets driven by an
// animator, and targets or views that go away.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraRig.h"
#include "engine/render/CameraStateSet.h"
#include "engine/render/CameraView.h"

using namespace engine;

namespace {

// Moves its object by `step` every frame, in the per-frame hooks (before the rig's late step).
class Walker final : public Component
{
public:
    Vector3 step;
    void OnTick() override { GetTransform().Translate(step); }
};

class CameraRigTest : public ::testing::Test
{
protected:
    SceneObject& Object(const char* name, Vector3 position = {}, Transform* parent = nullptr)
    {
        SceneObject& object = scene.CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        return object;
    }
    CameraView& View(const char* name, Vector3 position, int rank = 0, float blendSeconds = 0.0f,
                     Transform* parent = nullptr)
    {
        SceneObject& object = Object(name, position, parent);
        CameraView& view = object.AttachComponent<CameraView>();
        view.rank = rank;
        view.blendSeconds = blendSeconds;
        view.blendEase = CameraEase::Linear;
        return view;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.Frame(0.02);
    }
    const CameraPose& Pose() const { return rig.ActivePose(); }

    Engine engine;
    CameraRig& rig = engine.AddService<CameraRig>();
    Scene& scene = engine.CreateScene("Cameras");
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

float YawOf(const CameraPose& pose)
{
    Vector3 forward = pose.rotation * Vector3::Forward();
    return std::atan2(forward.x, forward.z) * Scalar::DegreesPerRadian;
}

} // namespace

TEST_F(CameraRigTest, NothingIsShownBeforeAViewIsEnabled)
{
    Frames(2);
    EXPECT_FALSE(rig.HasActivePose());
    EXPECT_EQ(rig.LiveView(), nullptr);
    EXPECT_EQ(Pose(), CameraPose());
    EXPECT_EQ(CameraRig::Find(), &rig);
}

TEST_F(CameraRigTest, FollowKeepsTheOffsetFromATargetMovedInTheSameFrame)
{
    SceneObject& player = Object("Player", {2, 0, 3});
    player.AttachComponent<Walker>().step = {0.5f, 0, 0};
    CameraView& view = View("Follow", {100, 100, 100});
    view.followTarget = Handle<SceneObject>(&player);
    view.followOffset = {0, 8, -6};
    view.viewAngle = 40;

    Frames(1);
    // The walker moved in this frame's hooks; the late step saw it.
    ExpectNear(player.GetTransform().Position(), {2.5f, 0, 3});
    ExpectNear(Pose().position, {2.5f, 8, -3});
    EXPECT_EQ(Pose().viewAngle, 40.0f);
    // The view's object went there too, and the offset stays in world space when the target turns.
    player.GetTransform().SetAngles({0, 90, 0});
    Frames(3);
    ExpectNear(view.GetTransform().Position(), {4.0f, 8, -3});
    ExpectNear(Pose().position, {4.0f, 8, -3});
    EXPECT_EQ(rig.LiveView(), &view);
    EXPECT_TRUE(rig.HasActivePose());
}

TEST_F(CameraRigTest, AimTurnsTheViewTowardTheTargetAndItsOffset)
{
    SceneObject& stall = Object("Stall", {0, 0, 10});
    CameraView& view = View("Aim", {0, 10, 0});
    view.aimTarget = Handle<SceneObject>(&stall);
    Frames(1);
    ExpectNear(Pose().rotation * Vector3::Forward(), Vector3(0, -10, 10).Normalized());
    ExpectNear(Pose().rotation * Vector3::Up(), Vector3(0, 10, 10).Normalized());   // upright, no roll

    view.aimOffset = {0, 10, 0};   // level with the view
    Frames(1);
    ExpectNear(Pose().rotation * Vector3::Forward(), {0, 0, 1});

    // Follow and aim together: the aim is taken from where the follow put the view.
    SceneObject& player = Object("Player", {5, 0, 0});
    view.followTarget = Handle<SceneObject>(&player);
    view.followOffset = {0, 10, -10};
    view.aimTarget = Handle<SceneObject>(&player);
    view.aimOffset = {};
    Frames(1);
    ExpectNear(Pose().position, {5, 10, -10});
    ExpectNear(Pose().rotation * Vector3::Forward(), Vector3(0, -1, 1).Normalized());

    // Standing on the aim point keeps the last rotation rather than turning to nowhere.
    Quaternion before = Pose().rotation;
    view.followOffset = {};
    Frames(1);
    EXPECT_EQ(Pose().rotation, before);
}

TEST_F(CameraRigTest, TheHighestRankIsShownAndTiesGoToTheViewEnabledLast)
{
    CameraView& low = View("Low", {1, 0, 0}, 0);
    CameraView& high = View("High", {2, 0, 0}, 5);
    CameraView& alsoHigh = View("AlsoHigh", {3, 0, 0}, 5);
    struct Case
    {
        const char* change;
        std::function<void()> apply;
        CameraView* shown;
    };
    Case cases[] = {
        {"ties go to the later", [] {}, &alsoHigh},
        {"a higher rank wins", [&] { low.rank = 9; }, &low},
        {"a disabled view is not shown", [&] { low.SetEnabled(false); }, &alsoHigh},
        {"an inactive object's view neither", [&] { alsoHigh.GetObject().SetSelfActive(false); }, &high},
        {"re-enabled, it is the later of a tie", [&] { alsoHigh.GetObject().SetSelfActive(true); }, &alsoHigh},
        {"a rank dropped below", [&] { alsoHigh.rank = -1; }, &high},
    };
    for (const Case& item : cases)
    {
        item.apply();
        Frames(1);
        EXPECT_EQ(rig.LiveView(), item.shown) << item.change;
        EXPECT_EQ(Pose().position, item.shown->Pose().position) << item.change;   // blend 0: cuts
    }
    EXPECT_EQ(rig.ViewCount(), 2u);   // the disabled one left the rig
}

TEST_F(CameraRigTest, ABlendEasesPositionRotationAndAngleAndLandsExactly)
{
    CameraView& from = View("From", {0, 0, 0});
    from.GetTransform().SetAngles({0, 0, 0});
    from.viewAngle = 40;
    Frames(1);

    CameraView& to = View("To", {10, 4, 0}, 1, 1.0f);
    to.GetTransform().SetAngles({0, 90, 0});
    to.viewAngle = 60;
    Frames(1);   // the switch frame shows the start of the blend
    EXPECT_EQ(rig.LiveView(), &to);
    EXPECT_TRUE(rig.IsBlending());
    ExpectNear(Pose().position, {0, 0, 0});

    Frames(25);   // 0.5 s of a linear 1 s blend
    ExpectNear(Pose().position, {5, 2, 0});
    EXPECT_NEAR(YawOf(Pose()), 45.0f, 1e-3f);
    EXPECT_NEAR(Pose().viewAngle, 50.0f, 1e-4f);
    EXPECT_NEAR(rig.BlendFraction(), 0.5f, 1e-5f);

    Frames(25);   // the 50th frame after the switch lands on the view
    EXPECT_FALSE(rig.IsBlending());
    EXPECT_EQ(Pose(), to.Pose());
    EXPECT_EQ(rig.BlendFraction(), 1.0f);
}

TEST_F(CameraRigTest, EasesShapeTheBlendAndAnInterruptedBlendStartsFromWhereTheCameraIs)
{
    struct Case
    {
        CameraEase ease;
        float quarter;   // eased fraction at a quarter of the time
    };
    for (Case item : {Case{CameraEase::Linear, 0.25f}, Case{CameraEase::In, 0.0625f}, Case{CameraEase::Out, 0.4375f},
                      Case{CameraEase::InOut, 0.15625f}})
    {
        EXPECT_NEAR(EaseCameraBlend(item.ease, 0.25f), item.quarter, 1e-6f);
        EXPECT_EQ(EaseCameraBlend(item.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseCameraBlend(item.ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseCameraBlend(item.ease, 2.0f), 1.0f);
    }

    CameraView& a = View("A", {0, 0, 0});
    Frames(1);
    CameraView& b = View("B", {10, 0, 0}, 1, 1.0f);
    b.blendEase = CameraEase::InOut;
    Frames(1 + 25);
    ExpectNear(Pose().position, {5, 0, 0});   // smoothstep is symmetric: half at half time

    // Back to A halfway: the new blend starts at x = 5, not at B.
    a.rank = 2;
    a.blendSeconds = 0.5f;
    a.blendEase = CameraEase::Linear;
    Frames(1);
    ExpectNear(Pose().position, {5, 0, 0});
    Frames(10);   // 0.2 of 0.5 s
    ExpectNear(Pose().position, {3, 0, 0});
    Frames(15);
    EXPECT_EQ(Pose().position, Vector3(0, 0, 0));
}

TEST_F(CameraRigTest, TheBlendFollowsAMovingView)
{
    SceneObject& player = Object("Player");
    player.AttachComponent<Walker>().step = {0, 0, 0.1f};
    View("Still", {0, 0, 0});
    Frames(1);
    CameraView& chase = View("Chase", {}, 1, 1.0f);
    chase.followTarget = Handle<SceneObject>(&player);
    chase.followOffset = {10, 0, 0};
    Frames(51);
    // Landed on where the view is now, not where it was when the blend began.
    ExpectNear(Pose().position, player.GetTransform().Position() + Vector3(10, 0, 0));
    EXPECT_FALSE(rig.IsBlending());
}

TEST_F(CameraRigTest, PlayingAnAnimatorStateShowsItsViewWithThatViewsBlend)
{
    SceneObject& director = Object("Director");
    Animator& animator = director.AttachComponent<Animator>();
    animator.AddState("Museum");
    animator.AddState("DigSite");
    animator.AddState("Peek");
    animator.AddState("Idle");
    CameraStateSet& set = director.AttachComponent<CameraStateSet>();
    set.animator = Handle<Animator>(&animator);
    set.rank = 3;
    Transform* root = &director.GetTransform();
    CameraView& museum = View("Museum", {0, 10, 0}, 50, 0.0f, root);
    CameraView& digSite = View("DigSite", {0, -10, 0}, 0, 0.5f, root);
    digSite.blendEase = CameraEase::InOut;
    CameraView& peek = View("Peek", {20, 0, 0}, 0, 0.0f, root);
    set.AddState("Museum", museum);
    set.AddState("DigSite", digSite);
    set.AddState("Peek", peek);
    CameraView& outside = View("Outside", {0, 0, 99}, 2);

    Frames(1);
    // The animator starts on its first state. The set's rank counts, not the listed view's 50,
    // and the lower-ranked outside view stays hidden.
    EXPECT_EQ(set.ChosenView(), &museum);
    EXPECT_EQ(rig.LiveView(), &museum);

    animator.Play(Animator::StateHash("DigSite"));
    Frames(1);
    EXPECT_EQ(rig.LiveView(), &digSite);
    EXPECT_TRUE(rig.IsBlending());
    Frames(12);   // 0.24 s of a 0.5 s smoothstep blend: t = 0.48
    float eased = EaseCameraBlend(CameraEase::InOut, 0.48f);
    EXPECT_NEAR(Pose().position.y, 10.0f - 20.0f * eased, 1e-3f);
    Frames(13);
    EXPECT_EQ(Pose().position, Vector3(0, -10, 0));

    // A cut by the peek view's own settings; a state with no line falls back to the first line.
    animator.Play(Animator::StateHash("Peek"));
    Frames(1);
    EXPECT_EQ(Pose().position, Vector3(20, 0, 0));
    animator.Play(Animator::StateHash("Idle"));
    Frames(1);
    EXPECT_EQ(rig.LiveView(), &museum);

    // Outranked, the set's choice is hidden; a disabled set releases its views to compete alone.
    outside.rank = 4;
    Frames(1);
    EXPECT_EQ(rig.LiveView(), &outside);
    outside.rank = 2;
    set.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(rig.LiveView(), &museum);   // rank 50 on its own now
    set.SetEnabled(true);
    animator.Play(Animator::StateHash("Peek"));
    Frames(1);
    EXPECT_EQ(rig.LiveView(), &peek);
}

TEST_F(CameraRigTest, DestroyedTargetsAndViewsLeaveTheCameraWhereItWas)
{
    SceneObject& player = Object("Player", {1, 0, 0});
    player.AttachComponent<Walker>().step = {1, 0, 0};
    SceneObject& stall = Object("Stall", {0, 0, 50});
    CameraView& back = View("Back", {-30, 0, 0});
    CameraView& follow = View("Follow", {}, 1, 0.5f);
    follow.followTarget = Handle<SceneObject>(&player);
    follow.followOffset = {0, 5, 0};
    follow.aimTarget = Handle<SceneObject>(&stall);
    Frames(2);
    ExpectNear(Pose().position, {3, 5, 0});

    Destroy(player);
    Destroy(stall);
    Frames(1);   // they still move and are seen in this frame; destruction comes at its end
    ExpectNear(Pose().position, {4, 5, 0});
    CameraPose before = Pose();
    Frames(3);
    EXPECT_TRUE(follow.followTarget.IsEmpty());
    EXPECT_EQ(Pose(), before);   // neither moved nor turned
    EXPECT_EQ(rig.LiveView(), &follow);

    // The shown view goes: the rig blends onto the next one from where the camera is.
    Destroy(follow.GetObject());
    Frames(1);   // destruction is carried out at the end of this frame
    Frames(1);
    EXPECT_EQ(rig.LiveView(), &back);
    EXPECT_EQ(rig.ViewCount(), 1u);
    EXPECT_FALSE(rig.IsBlending());   // the back view's own blend is 0: a cut
    EXPECT_EQ(Pose().position, Vector3(-30, 0, 0));

    // With no view at all the last pose stays.
    Destroy(back.GetObject());
    Frames(3);
    EXPECT_EQ(rig.LiveView(), nullptr);
    EXPECT_EQ(Pose().position, Vector3(-30, 0, 0));
    EXPECT_TRUE(rig.HasActivePose());
}
