#pragma once

namespace engine {

class TypeRegistry;

// Registers the physics components for designer data ("engine.RigidBody",
// "engine.SphereCollider", "engine.BoxCollider").
void RegisterPhysicsTypes(TypeRegistry& registry);

} // namespace engine
