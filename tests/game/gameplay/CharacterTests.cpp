// The joystick-driven character: easing toward the running velocity and back to rest.

#include "tests/game/gameplay/GameplayFixture.h"

#include <cmath>

#include "engine/physics/RigidBody.h"
#include "game/gameplay/Joystick.h"
#include "game/gameplay/JoystickControlledCharacter.h"

using engine::Vector2;
using engine::Vector3;
using namespace gameplay_tests;

namespace {

class Character : public GameplayFixture
{
protected:
    void Load(const std::string& characterFields)
    {
        LoadScene(R"([
          {"name": "Stick", "components": [{"type": "Joystick", "_innerCircle": "@Stick/Knob", "_outerCircle": "@Stick/Ring"}],
           "children": [{"name": "Ring"}, {"name": "Knob"}]},
          {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "engine.BoxCollider", "size": [200, 1, 200]}]},
          {"name": "Player", "position": [0, 0.5, 0],
           "components": [{"type": "engine.RigidBody"}, {"type": "engine.SphereCollider", "radius": 0.5},
                          {"type": "JoystickControlledCharacter", "_joystick": "@Stick", "_meshRoot": "@Player/Mesh")" +
                 characterFields + R"(}],
           "children": [{"name": "Mesh"}]}])");
        body = &Get<engine::RigidBody>("Player");
        character = &Get<JoystickControlledCharacter>("Player");
    }
    float Speed() const { return Vector3(body->velocity.x, 0, body->velocity.z).Length(); }

    engine::RigidBody* body = nullptr;
    JoystickControlledCharacter* character = nullptr;
};

TEST_F(Character, ReachesNinetyPercentOfItsSpeedInAbout044Seconds)
{
    Load("");
    input->QueuePress({540, 500});
    Frames(1);
    input->QueueMove({640, 500});   // a drag to the right: the world's +x
    Frames(1);                      // the first Dragged, at the end of this frame
    EXPECT_EQ(character->CurrentMovementState(), CharacterMovmementState::Running);
    int steps = 0;
    while (Speed() < 9.0f && steps < 100)
    {
        Frames(1);
        ++steps;
    }
    // Each step closes 10 % of the gap: 1 - 0.9^22 is the first value above 0.9.
    EXPECT_EQ(steps, 22);
    EXPECT_NEAR(body->velocity.x, 10.0f * (1.0f - std::pow(0.9f, 22.0f)), 1e-3f);
    EXPECT_NEAR(body->velocity.z, 0.0f, 1e-4f);
    EXPECT_NEAR(body->Position().y, 0.5f, 0.01f);   // held on the floor
    // The mesh faces the movement at once: a yaw of 90 degrees for +x.
    Vector3 facing = Find("Player/Mesh").GetTransform().Forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-4f);
    EXPECT_NEAR(facing.z, 0.0f, 1e-4f);
}

TEST_F(Character, ReleaseSlowsItToRestFacingTheLastDirection)
{
    Load("");
    input->QueuePress({540, 500});
    Frames(1);
    input->QueueMove({540, 600});   // up on the screen: the world's +z
    Frames(60);
    EXPECT_NEAR(body->velocity.z, 10.0f, 0.05f);
    input->QueueRelease({540, 600});
    Frames(1);
    EXPECT_EQ(character->CurrentMovementState(), CharacterMovmementState::Standing);
    float before = body->velocity.z;
    Frames(1);
    EXPECT_NEAR(body->velocity.z, before * (1.0f - 0.02f * 4.0f), 1e-4f);   // 8 % less per step
    Frames(150);
    EXPECT_LT(Speed(), 0.01f);
    EXPECT_EQ(character->MovementDirection(), Vector3(0, 0, 1));
    Vector3 facing = Find("Player/Mesh").GetTransform().Forward();
    EXPECT_NEAR(facing.z, 1.0f, 1e-4f);
}

TEST_F(Character, AStepRateOfOneOrMoreJumpsStraightToTheTarget)
{
    Load(R"(, "_acceleration": 50, "_runningSpeed": 4)");
    input->QueuePress({540, 500});
    Frames(1);
    input->QueueMove({440, 500});   // left: the world's -x
    Frames(2);
    EXPECT_FLOAT_EQ(body->velocity.x, -4.0f);
    character->SetRunningSpeed(6.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(body->velocity.x, -6.0f);
}

TEST(CharacterWithoutBody, GetsOneAtCreation)
{
    engine::Engine engine;
    engine::SceneObject& object = engine.CreateObject("Runner");
    object.AttachComponent<JoystickControlledCharacter>();
    EXPECT_NE(object.FindComponent<engine::RigidBody>(), nullptr);
}

} // namespace
