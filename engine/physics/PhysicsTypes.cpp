/*
 * Binds the field names of the physics components to their members and registers the three
 * component types under their engine names. Each Describe is a member of its class, which lets it
 * take the address of private and protected fields.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RigidBody::Describe(TypeBuilder<RigidBody>& type)
{
    type.Field("velocity", &RigidBody::velocity)
        .Field("drag", &RigidBody::drag)
        .Field("gravity", &RigidBody::gravity)
        .Field("kinematic", &RigidBody::kinematic)
        .Field("freezePositionX", &RigidBody::freezePositionX)
        .Field("freezePositionY", &RigidBody::freezePositionY)
        .Field("freezePositionZ", &RigidBody::freezePositionZ)
        .Field("freezeRotationX", &RigidBody::freezeRotationX)
        .Field("freezeRotationY", &RigidBody::freezeRotationY)
        .Field("freezeRotationZ", &RigidBody::freezeRotationZ);
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type)
{
    // isTrigger and center are protected in Collider, so they must be named through the derived
    // class here. The shape kind is not a field: the constructor fixes it.
    type.Field("isTrigger", &SphereCollider::isTrigger)
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type)
{
    type.Field("isTrigger", &BoxCollider::isTrigger)
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
}

// Collider itself is not registered, only its two concrete shapes.
void RegisterPhysicsTypes(TypeRegistry& registry)
{
    registry.Component<RigidBody>("engine.RigidBody");
    registry.Component<SphereCollider>("engine.SphereCollider");
    registry.Component<BoxCollider>("engine.BoxCollider");
}

} // namespace engine
