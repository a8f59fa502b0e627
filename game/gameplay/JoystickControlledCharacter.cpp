#include "game/gameplay/JoystickControlledCharacter.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using engine::Scalar::ClampUnit;
using engine::Vector3;

void JoystickControlledCharacter::OnCreate()
{
    engine::RigidBody* body = GetObject().FindComponent<engine::RigidBody>();
    // The character needs a body on its own object; one is added when the data has none.
    if (!body)
        body = &GetObject().AttachComponent<engine::RigidBody>();
    _rigidbody = body;

    // Never removed: both live on the same character for its whole life.
    if (Joystick* joystick = _joystick.Get())
    {
        joystick->Dragged.Add<&JoystickControlledCharacter::SetMovementDirection>(this);
        joystick->Released.Add<&JoystickControlledCharacter::SetMovementStateStanding>(this);
    }
    else
        engine::Log::Warning("JoystickControlledCharacter on '" + GetObject().Path() + "' has no joystick");
}

void JoystickControlledCharacter::SetMovementDirection(engine::Vector2 direction)
{
    // The screen's x becomes the world's x and the screen's y the world's z.
    _movementDirection = Vector3(direction.x, 0.0f, direction.y);
    _currentMovementState = CharacterMovmementState::Running;
}

void JoystickControlledCharacter::SetMovementStateStanding()
{
    _currentMovementState = CharacterMovmementState::Standing;
}

void JoystickControlledCharacter::SetMovementStateRunning()
{
    _currentMovementState = CharacterMovmementState::Running;
}

void JoystickControlledCharacter::OnFixedTick()
{
    engine::RigidBody* body = _rigidbody.Get();
    if (!body)
        return;
    float t = engine::Time::StepSeconds();
    Vector3 v = body->velocity;
    if (_currentMovementState == CharacterMovmementState::Running)
    {
        // The vertical velocity is eased toward 0 as well.
        float k = ClampUnit(t * _acceleration);
        v = v + (_movementDirection * _runningSpeed - v) * k;
        body->velocity = v;
        RotateMeshTowardsMovement();
    }
    else
    {
        float k = ClampUnit(t * _deceleration);
        v = v - v * k;
        body->velocity = v;
    }
}

void JoystickControlledCharacter::RotateMeshTowardsMovement()
{
    engine::SceneObject* mesh = _meshRoot.Get();
    engine::RigidBody* body = _rigidbody.Get();
    if (!mesh || !body)
        return;
    // The ground-plane angle from the body to a point one direction step ahead.
    Vector3 from = body->Position();
    Vector3 to = from + _movementDirection;
    Vector3 direction = to - from;
    float yaw = std::atan2(direction.x, direction.z) * 57.29578f;
    mesh->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
}

void JoystickControlledCharacter::Describe(engine::TypeBuilder<JoystickControlledCharacter>& type)
{
    type.Field("_joystick", &JoystickControlledCharacter::_joystick)
        .Field("_meshRoot", &JoystickControlledCharacter::_meshRoot)
        .Field("_acceleration", &JoystickControlledCharacter::_acceleration)
        .Field("_deceleration", &JoystickControlledCharacter::_deceleration)
        .Field("_runningSpeed", &JoystickControlledCharacter::_runningSpeed)
        .Operation("SetRunningSpeed", &JoystickControlledCharacter::SetRunningSpeed);
}
