// Integration, gravity, drag, constraints and the push-out from static colliders.

#include "tests/engine/physics/PhysicsFixture.h"

#include <cmath>

using namespace engine;
using namespace physics_tests;

namespace {

// The body starts at the origin, so the expected position is also the distance moved in the step.
struct IntegrationCase
{
    const char* name;
    Vector3 velocity;
    float drag;
    bool gravity;
    bool kinematic;
    // Freezing clears the velocity on that axis too: the frozen row starts with y = 3 and gravity
    // on, yet expects 0 for both.
    bool freezeY;
    Vector3 expectedVelocity;   // after one step of 0.02 s
    Vector3 expectedPosition;
};

class Integration : public PhysicsFixture, public ::testing::WithParamInterface<IntegrationCase>
{
};

// The rows pin the order by their numbers. With gravity and a drag of 5, the speed becomes -9.81 *
// 0.02 = -0.1962, then times 0.9 = -0.17658, and the move is that times 0.02 = -0.0035316. Drag
// before gravity would leave -0.1962. The body has no collider, so no push-out can alter the
// result.
TEST_P(Integration, OneStepFollowsTheFixedOrder)
{
    const IntegrationCase& c = GetParam();
    SceneObject& object = Object("Body", {0, 0, 0});
    RigidBody& body = Body(object, c.velocity, c.gravity);
    body.drag = c.drag;
    body.kinematic = c.kinematic;
    body.freezePositionY = c.freezeY;
    Step();
    EXPECT_NEAR(body.velocity.x, c.expectedVelocity.x, 1e-6f);
    EXPECT_NEAR(body.velocity.y, c.expectedVelocity.y, 1e-6f);
    EXPECT_NEAR(body.velocity.z, c.expectedVelocity.z, 1e-6f);
    Vector3 at = body.Position();
    EXPECT_NEAR(at.x, c.expectedPosition.x, 1e-6f);
    EXPECT_NEAR(at.y, c.expectedPosition.y, 1e-6f);
    EXPECT_NEAR(at.z, c.expectedPosition.z, 1e-6f);
}

// velocity += g dt; velocity *= max(0, 1 - drag dt); position += velocity dt.
INSTANTIATE_TEST_SUITE_P(
    Cases, Integration,
    ::testing::Values(
        IntegrationCase{"Coasting", {1, 0, 2}, 0, false, false, false, {1, 0, 2}, {0.02f, 0, 0.04f}},
        IntegrationCase{"Drag", {1, 0, 0}, 5, false, false, false, {0.9f, 0, 0}, {0.018f, 0, 0}},
        IntegrationCase{"DragBeyondOneStops", {1, 0, 0}, 80, false, false, false, {0, 0, 0}, {0, 0, 0}},
        IntegrationCase{"GravityBeforeDrag", {0, 0, 0}, 5, true, false, false, {0, -0.17658f, 0}, {0, -0.0035316f, 0}},
        IntegrationCase{"KinematicIgnoresEverything", {1, 0, 0}, 5, true, true, false, {1, 0, 0}, {0, 0, 0}},
        IntegrationCase{"FrozenAxisKeepsPosition", {1, 3, 0}, 0, true, false, true, {1, 0, 0}, {0.02f, 0, 0}}),
    [](const ::testing::TestParamInfo<IntegrationCase>& param) { return std::string(param.param.name); });

class Collision : public PhysicsFixture
{
};

// The floor's top is at y = 0, so a ball of radius 0.5 rests at 0.5. The fall of 2.5 units takes
// about 0.71 s, and the rest of the 3 s checks that the ball stays put.
TEST_F(Collision, FallingSphereComesToRestOnAFloor)
{
    SceneObject& floor = Object("Floor", {0, -0.5f, 0});
    Box(floor, {20, 1, 20});
    SceneObject& ball = Object("Ball", {0, 3, 0});
    RigidBody& body = Body(ball, {0, 0, 0}, true);
    Sphere(ball, 0.5f);

    for (int i = 0; i < 150; ++i)
    {
        Step();
        // Checked after each step, because a ball that sank and was pushed out later would still
        // pass the check at the end.
        ASSERT_GE(body.Position().y, 0.5f - 0.01f) << "sank into the floor at step " << i;
    }
    EXPECT_NEAR(body.Position().y, 0.5f, 0.005f);
    EXPECT_LE(std::fabs(body.velocity.y), 9.81f * 0.02f + 1e-4f);   // at most one step of gravity
}

TEST_F(Collision, RunningSphereStopsAtAWallAndSlidesAlongIt)
{
    SceneObject& wall = Object("Wall", {5, 0, 0});
    Box(wall, {0.1f, 4, 20});
    SceneObject& runner = Object("Runner", {0, 0, 0});
    RigidBody& body = Body(runner, {10, 0, 2});
    Sphere(runner, 0.5f);

    // The wall's centre less half its thickness less the radius: 4.45. At 0.2 per step the runner
    // arrives in the 23rd step.
    float face = 5 - 0.05f - 0.5f;
    for (int i = 0; i < 100; ++i)
    {
        body.velocity.x = 10;   // keeps pushing into the wall, like a held joystick
        Step();
        ASSERT_LE(body.Position().x, face + 1e-4f) << "passed the wall at step " << i;
    }
    EXPECT_NEAR(body.Position().x, face, 1e-3f);
    // The loop set this to 10 just before the last step, so that step itself must have removed it.
    EXPECT_NEAR(body.velocity.x, 0.0f, 1e-4f);   // the part into the wall is gone
    EXPECT_GT(body.Position().z, 3.0f);          // the part along it remains
}

// At speed 60 a body moves 1.2 per step, more than its own width plus the wall's (1.05).
// Unhindered it would go from x = 2.4 to 3.6 and never overlap the wall at the end of a step, so
// testing end positions alone would miss the hit.
TEST_F(Collision, FastBodiesDoNotTunnelThroughThinWalls)
{
    struct Case
    {
        float speed;
        bool boxBody;
    };
    for (Case c : {Case{25, false}, Case{60, false}, Case{25, true}, Case{60, true}})
    {
        SceneObject& wall = Object("Wall", {3, 0, 0});
        Box(wall, {0.05f, 4, 4});
        SceneObject& runner = Object("Runner", {0, 0, 0});
        RigidBody& body = Body(runner, {c.speed, 0, 0});
        if (c.boxBody)
            Box(runner, {1, 1, 1});
        else
            Sphere(runner, 0.5f);
        Step(20);
        EXPECT_LT(body.Position().x, 3.0f) << "speed " << c.speed << (c.boxBody ? " box" : " sphere");
        EXPECT_NEAR(body.Position().x, 3 - 0.025f - 0.5f, 1e-3f);
        // Both objects must go before the next case, or its runner would meet the old ones at the
        // same places.
        engine.DestroyImmediate(wall);
        engine.DestroyImmediate(runner);
    }
}

// Both obstacles lie on the runner's path, so covering the full 10 * 50 * 0.02 = 10 units shows
// that neither slowed it.
TEST_F(Collision, TriggersAndOtherDynamicBodiesDoNotBlock)
{
    SceneObject& zone = Object("Zone", {2, 0, 0});
    Box(zone, {1, 1, 1}, true);
    SceneObject& other = Object("Other", {4, 0, 0});
    Body(other, {0, 0, 0});
    Sphere(other, 0.5f);
    SceneObject& runner = Object("Runner", {0, 0, 0});
    RigidBody& body = Body(runner, {10, 0, 0});
    Sphere(runner, 0.5f);
    Step(50);
    EXPECT_NEAR(body.Position().x, 10.0f, 1e-3f);
}

// The feet reach 0.25 + 0.25 = 0.5 below the runner's origin, so the runner itself must stop at y
// = 0.5 above the platform's top at 0, although the collider that lands belongs to its child.
TEST_F(Collision, KinematicAndChildCollidersCountAsTheirOwners)
{
    // A kinematic platform blocks; the runner's solid collider sits on a child object.
    SceneObject& platform = Object("Platform", {0, -0.5f, 0});
    RigidBody& platformBody = Body(platform, {0, 0, 0});
    platformBody.kinematic = true;
    Box(platform, {10, 1, 10});
    SceneObject& runner = Object("Runner", {0, 2, 0});
    RigidBody& body = Body(runner, {0, 0, 0}, true);
    SceneObject& feet = scene.CreateObject("Feet", &runner.GetTransform());
    feet.GetTransform().SetLocalPosition({0, -0.25f, 0});
    Sphere(feet, 0.25f);
    Step(100);
    EXPECT_NEAR(body.Position().y, 0.5f, 0.005f);
    EXPECT_EQ(feet.FindComponent<SphereCollider>()->OwningBody(), &body);
    EXPECT_EQ(platform.FindComponent<BoxCollider>()->OwningBody(), &platformBody);
}

TEST_F(Collision, ABoxSlidesAlongADiagonalWallWithoutEnteringIt)
{
    SceneObject& wall = Object("Wall", {4, 0, 0});
    wall.GetTransform().SetAngles({0, 45, 0});
    Box(wall, {1, 2, 60});
    SceneObject& runner = Object("Runner", {0, 0, 0});
    RigidBody& body = Body(runner, {8, 0, 0});
    Box(runner, {1, 1, 1});
    // Taken once because the wall never moves; the runner's shape has to be computed again after
    // each step.
    WorldShape theirs = wall.FindComponent<BoxCollider>()->ComputeWorldShape();
    for (int i = 0; i < 60; ++i)
    {
        body.velocity.x = 8;
        Step();
        WorldShape mine = runner.FindComponent<BoxCollider>()->ComputeWorldShape();
        Vector3 push;
        // A depth of 0 also fits a box that has passed right through, so the side of the wall is
        // checked separately below.
        float depth = Penetration(mine, theirs, push) ? push.Length() : 0.0f;
        ASSERT_LT(depth, 1e-4f) << "inside the wall at step " << i;   // touching, give or take rounding
        // Still on the near side of the wall's middle plane.
        ASSERT_LT(Vector3::Dot(mine.centre - theirs.centre, theirs.axes[0]), 0.0f) << "step " << i;
    }
    EXPECT_GT(body.Position().z, 1.0f);   // pushed sideways along the wall
}

} // namespace
