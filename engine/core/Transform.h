#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the hierarchy.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class Transform;

// Hears when a transform it watches is changed by anyone, so it need not compare poses to
// find out. The physics world watches its colliders' transforms and every transform above
// them: a change to any of those moves a collider.
class TransformWatcher
{
public:
    // The local position, rotation or scale was set (possibly to the same value), or the
    // parent changed. Told once; the next change is told again only after the watcher has
    // called Transform::AcknowledgeChange.
    virtual void OnWatchedChanged(Transform& transform) = 0;
    // `transform` now hangs under another parent; `oldParent` may be null (it was a root).
    // Told before the activation hooks of the move run; the move is also told as a change
    // (unless one is already waiting).
    virtual void OnWatchedReparented(Transform& transform, Transform* oldParent) = 0;
    // The transform is being freed while still watched.
    virtual void OnWatchedFreed(Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform
{
public:
    explicit Transform(SceneObject& owner) : owner(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetObject() const { return *owner; }

    // Local pose ---------------------------------------------------------------------------
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 value)
    {
        localPosition = value;
        Changed();
    }
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value)
    {
        localRotation = value.Normalized();
        Changed();
    }
    Vector3 LocalAngles() const { return localRotation.Angles(); }
    void SetLocalAngles(Vector3 degrees)
    {
        localRotation = Quaternion::Euler(degrees);
        Changed();
    }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value)
    {
        localScale = value;
        Changed();
    }

    // World pose -----------------------------------------------------------------------------
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 Angles() const { return Rotation().Angles(); }
    void SetAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 WorldScale() const;
    void SetPose(Vector3 position, Quaternion rotation)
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
    int SiblingOrder() const;
    void SetSiblingOrder(int index);
    bool IsChildOf(const Transform& other) const;
    Transform* Root();
    Transform* Find(std::string_view path) const;   // "Child/Grandchild"

    // Change watching ----------------------------------------------------------------------------
    // At most one watcher; null when nobody watches. `slot` is the watcher's own index for
    // this transform, kept here so it finds its record without a lookup. Setting a watcher
    // (or none) forgets any change not yet acknowledged.
    TransformWatcher* Watcher() const { return watcher; }
    uint32_t WatchSlot() const { return watchSlot; }
    void SetWatcher(TransformWatcher* value, uint32_t slot = 0);
    // The watcher has seen the change it was told of; the next one is told again.
    void AcknowledgeChange() { changeTold = false; }

private:
    friend class Engine;
    friend class SceneObject;
    friend class Scene;

    // Every write to the local pose ends here: one predictable branch when nobody watches,
    // and when someone does, one call per change until they acknowledge it.
    void Changed()
    {
        if (watcher && !changeTold)
            TellWatcher();
    }
    void TellWatcher();

    SceneObject* owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
    TransformWatcher* watcher = nullptr;   // may be null
    uint32_t watchSlot = 0;                // meaningful only with a watcher
    bool changeTold = false;               // the watcher was told of a change it has not acknowledged
};

} // namespace engine
