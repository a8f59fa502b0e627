#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the hierarchy.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform
{
public:
    explicit Transform(SceneObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetObject() const { return *owner; }

    // Local pose ---------------------------------------------------------------------------
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 value) { localPosition = value; }
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value) { localRotation = value.Normalized(); }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value) { localScale = value; }

    // World pose -----------------------------------------------------------------------------
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 WorldScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation)
    {
        SetPosition(position);
        SetRotation(rotation);
    }

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Vector3 LocalToWorldPoint(Vector3 local) const;
    Vector3 WorldToLocalPoint(Vector3 world) const;
    Vector3 LocalToWorldDirection(Vector3 local) const { return Rotation() * local; }
    void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }
    void LookAt(Vector3 worldTarget);

    // Hierarchy --------------------------------------------------------------------------------
    Transform* Parent() const { return parent; }
    // With keepWorldPose the object stays where it is in the world; otherwise its local
    // values are kept and it moves with the new parent. Null detaches it.
    void SetParent(Transform* newParent, bool keepWorldPose = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const { return children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& Children() const { return children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& other) const;
    Transform* Root();
    Transform* Find(std::string_view path) const;   // "Child/Grandchild"

private:
    friend class Engine;
    friend class SceneObject;
    friend class Scene;

    SceneObject* owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
};

} // namespace engine
