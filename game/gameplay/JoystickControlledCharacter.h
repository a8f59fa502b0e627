#pragma once
// Turns the joystick's directions into the velocity of the character's rigid body, easing in
// and out once per physics step, and turns the character's mesh to face the movement at once.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/CharacterMovmementState.h"
#include "game/gameplay/Joystick.h"

class JoystickControlledCharacter final : public engine::Component
{
public:
    // The player controller sets the upgraded running speed here.
    void SetRunningSpeed(float speed) { _runningSpeed = speed; }

    // Reading for the player controller and tests.
    CharacterMovmementState CurrentMovementState() const { return _currentMovementState; }
    engine::Vector3 MovementDirection() const { return _movementDirection; }

    void OnCreate() override;
    void OnFixedTick() override;

    static void Describe(engine::TypeBuilder<JoystickControlledCharacter>& type);

private:
    void SetMovementDirection(engine::Vector2 direction);
    void SetMovementStateStanding();
    void SetMovementStateRunning();
    void RotateMeshTowardsMovement();

    // Designer fields ---------------------------------------------------------------------------
    engine::Handle<Joystick> _joystick;                 // the stick it listens to
    engine::Handle<engine::SceneObject> _meshRoot;      // the mesh turned toward the movement; may be empty
    float _acceleration = 5.0f;                         // per second, toward the running velocity
    float _deceleration = 4.0f;                         // per second, toward rest
    float _runningSpeed = 10.0f;                        // world units per second

    CharacterMovmementState _currentMovementState = CharacterMovmementState::Standing;
    engine::Vector3 _movementDirection;                 // (x, 0, y) of the last drag
    engine::Handle<engine::RigidBody> _rigidbody;       // the body on our object, taken at creation
};
