/*
 * Computes world poses by walking up the parent chain and edits the hierarchy that chain runs
 * through. Only local values are stored, so world setters convert through the parent first and
 * world getters recompute on each call. Writes end in Changed, which tells the watcher at most
 * once until it acknowledges. Roots have no parent list; the scene keeps their order, so parenting
 * and sibling order go through it for them.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Transform::~Transform()
{
    // Watchers let go before an object is freed; this only keeps a missed case from
    // leaving the watcher a dangling pointer.
    if (watcher)
        watcher->OnWatchedFreed(*this);
}

void Transform::SetWatcher(TransformWatcher* value, uint32_t slot)
{
    watcher = value;
    watchSlot = value ? slot : 0;
    changeTold = false;
}

void Transform::TellWatcher()
{
    // Set first: the watcher may read it, and a change it makes itself is not told twice.
    changeTold = true;
    watcher->OnWatchedChanged(*this);
}

Vector3 Transform::Position() const
{
    // The parent's conversion asks for its own position, rotation and scale, each climbing to the
    // root, so the cost grows with depth.
    return parent ? parent->LocalToWorldPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world)
{
    localPosition = parent ? parent->WorldToLocalPoint(world) : world;
    Changed();
}

Quaternion Transform::Rotation() const
{
    return parent ? (parent->Rotation() * localRotation).Normalized() : localRotation;
}

void Transform::SetRotation(Quaternion world)
{
    world = world.Normalized();
    // Undoes the parent's rotation: under a parent turned 90 degrees about an axis, a world turn
    // of 120 about the same axis is stored as 30.
    localRotation = parent ? (parent->Rotation().Inverse() * world).Normalized() : world;
    Changed();
}

Vector3 Transform::WorldScale() const
{
    // A component-wise product up the chain; rotations between the levels are not taken into
    // account.
    return parent ? Vector3::Scale(parent->WorldScale(), localScale) : localScale;
}

Vector3 Transform::LocalToWorldPoint(Vector3 local) const
{
    // Scale, then rotate, then move. With position (10, 0, 0), no rotation and scale 2, local (1,
    // 0, 0) becomes (12, 0, 0).
    return Position() + Rotation() * Vector3::Scale(WorldScale(), local);
}

Vector3 Transform::WorldToLocalPoint(Vector3 world) const
{
    // The same steps backwards: (12, 0, 0) less the position is 2, divided by the scale gives 1.
    // An axis with zero scale has no inverse and yields 0.
    Vector3 unrotated = Rotation().Inverse() * (world - Position());
    Vector3 scale = WorldScale();
    auto divide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
    return {divide(unrotated.x, scale.x), divide(unrotated.y, scale.y), divide(unrotated.z, scale.z)};
}

void Transform::LookAt(Vector3 worldTarget)
{
    Vector3 direction = worldTarget - Position();
    // A target at the transform's own position gives no direction, so the rotation stays as it is.
    if (direction.SquaredLength() > 0.0f)
        SetRotation(Quaternion::Facing(direction));
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose)
{
    if (newParent == parent)
        return;
    // A cycle would make the walks up the chain endless. The check comes before any change, so a
    // refused call leaves the hierarchy as it was.
    if (newParent && (newParent == this || newParent->IsChildOf(*this)))
    {
        CORE_ASSERT(false, "SetParent would make the object its own ancestor");
        return;
    }
    // These are worked out through the old parent, so they must be read before the link changes.
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    Vector3 worldScale = WorldScale();
    bool wasActive = owner->IsActiveInTree();
    Transform* oldParent = parent;

    Scene& scene = owner->GetScene();
    if (parent)
        std::erase(parent->children, this);
    else
        scene.RemoveRoot(*owner);

    parent = newParent;
    if (parent)
    {
        // A child always lives in its parent's scene.
        Scene& target = parent->owner->GetScene();
        if (&target != &scene)
            scene.MoveSubtreeTo(*owner, target);
        parent->children.push_back(this);
    }
    else
    {
        scene.AddRoot(*owner);
    }

    if (keepWorldPose)
    {
        // The setters now convert through the new parent. Position and rotation do not depend on
        // this object's own scale, so that can follow last.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->WorldScale() : Vector3::One();
        auto divide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
        // World scale 2 under a parent of scale 4 is stored as 0.5; a zero parent scale stores 0.
        // This write skips Changed, which is called below when there is a watcher.
        localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                      divide(worldScale.z, parentScale.z)};
    }

    // Before the activation hooks: they may switch colliders on or off under the new parent,
    // and the watcher must already see the new chain when they do.
    if (watcher)
    {
        watcher->OnWatchedReparented(*this, oldParent);
        Changed();
    }

    bool nowActive = owner->IsActiveInTree();
    // Runs only when the move flipped the active state, as when going from an active parent to an
    // inactive one.
    if (wasActive != nowActive && !owner->IsStaged())
        owner->GetEngine().PropagateActivation(*owner, nowActive);
}

int Transform::SiblingOrder() const
{
    const std::vector<Transform*>* list = nullptr;
    // Declared outside the branch because `list` may point to it until the search ends.
    std::vector<Transform*> rootTransforms;
    if (parent)
        list = &parent->children;
    else
    {
        for (SceneObject* root : owner->GetScene().RootObjects())
            rootTransforms.push_back(&root->GetTransform());
        list = &rootTransforms;
    }
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? -1 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingOrder(int index)
{
    if (parent)
    {
        std::erase(parent->children, this);
        // Clamped after the removal: with three children, index 9 becomes 2, which is the last
        // place again.
        index = std::clamp(index, 0, static_cast<int>(parent->children.size()));
        parent->children.insert(parent->children.begin() + index, this);
    }
    else
    {
        Scene& scene = owner->GetScene();
        scene.RemoveRoot(*owner);
        scene.AddRoot(*owner, index);
    }
}

bool Transform::IsChildOf(const Transform& other) const
{
    // Starts at this transform, so a transform counts as its own child here.
    for (const Transform* at = this; at; at = at->parent)
        if (at == &other)
            return true;
    return false;
}

Transform* Transform::Root()
{
    Transform* at = this;
    while (at->parent)
        at = at->parent;
    return at;
}

Transform* Transform::Find(std::string_view path) const
{
    const Transform* at = this;
    // "A/B" looks for A among the direct children, then for B among A's. An empty path returns
    // this transform, and the first of several children with the same name wins.
    while (!path.empty())
    {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children)
            if (child->owner->GetName() == part)
            {
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

} // namespace engine
