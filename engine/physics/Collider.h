#pragma once
// Collider components: spheres and boxes, solid or trigger. A solid collider without a
// body (or with a kinematic one) is a static obstacle; a trigger reports enter and exit to
// the components of both objects (see PhysicsWorld.h for the rules).

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Geometry.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

class Collider : public Component
{
public:
    // Designer fields (both shapes) ----------------------------------------------------------
    //   "enabled"   : the component's own enable flag; off takes the collider out of physics
    //   "isTrigger" : reports overlaps instead of blocking bodies (false)
    //   "center"    : [x, y, z] offset in the object's local space ([0, 0, 0])
    // At run time the shape changes through the setters, which tell the world; the world
    // does not read the fields back every step.
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value);
    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value);

    ShapeKind Kind() const { return kind; }
    // The body this collider moves with: the nearest enabled body on its object or a parent;
    // null for a static collider.
    RigidBody* OwningBody() const;
    bool HasTag(std::string_view tag) const;
    // The shape in world space now, computed from the transforms.
    WorldShape ComputeWorldShape() const;
    Aabb Bounds() const { return ComputeWorldShape().Bounds(); }

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    explicit Collider(ShapeKind kind) : kind(kind) {}
    // Tells the world that the shape's parameters changed.
    void ShapeChanged();

    bool isTrigger = false;
    Vector3 center;

private:
    friend class PhysicsWorld;
    ShapeKind kind;
    PhysicsWorld* world = nullptr;   // set while registered
    uint32_t proxy = 0;              // the world's proxy slot while registered
};

class SphereCollider final : public Collider
{
public:
    //   "radius" : in the object's local units, scaled by its largest world scale axis (0.5)
    float Radius() const { return radius; }
    void SetRadius(float value);

    SphereCollider() : Collider(ShapeKind::Sphere) {}
    static void Describe(TypeBuilder<SphereCollider>& type);

private:
    float radius = 0.5f;
};

class BoxCollider final : public Collider
{
public:
    //   "size" : [x, y, z] in the object's local units ([1, 1, 1])
    Vector3 Size() const { return size; }
    void SetSize(Vector3 value);

    BoxCollider() : Collider(ShapeKind::Box) {}
    static void Describe(TypeBuilder<BoxCollider>& type);

private:
    Vector3 size = Vector3::One();
};

} // namespace engine
