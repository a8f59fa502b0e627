#pragma once
// A body the physics world moves: velocity, drag, gravity, kinematic flag and frozen axes.
// Its position is its object's world position; colliders on the object or its children
// move with it.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class PhysicsWorld;

class RigidBody final : public Component
{
public:
    // Designer fields ---------------------------------------------------------------------------
    //   "velocity"        : [x, y, z] world units per second ([0, 0, 0])
    //   "drag"            : per second; the velocity shrinks by drag x step each step (0)
    //   "gravity"      : falls with the world's gravity (true)
    //   "kinematic"     : moved only by code; a static obstacle for other bodies (false)
    //   "freezePositionX/Y/Z", "freezeRotationX/Y/Z" : axis constraints (false)
    Vector3 velocity;
    float drag = 0.0f;
    bool gravity = true;
    bool kinematic = false;
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    // Bodies never turn by themselves here, so the rotation constraints always hold; they are
    // kept for the data and for code that reads them.
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    bool IsPositionFrozen(int axis) const;

    void OnEnabled() override;
    void OnDisabled() override;

    static void Describe(TypeBuilder<RigidBody>& type);

private:
    friend class PhysicsWorld;
    PhysicsWorld* world = nullptr;   // set while registered
    int32_t slot = -1;               // index in the world's body list
};

} // namespace engine
