#pragma once
// The physics world: an engine service that moves the rigid bodies in fixed steps, keeps
// them out of static colliders and reports trigger overlaps.
//
// One step (called by the frame loop after the per-step hooks):
//   1. integration of every dynamic body: velocity += gravity x dt (unless kinematic or
//      gravity off); velocity *= max(0, 1 - drag x dt); position += velocity x dt, in sub-steps
//      short enough that no collider moves farther than half its thinnest extent at once;
//   2. after each sub-step the body's solid colliders are pushed out of static colliders
//      (solid colliders with no body or a kinematic one), and the part of the velocity that
//      points into the surface is removed;
//   3. the world shape of every collider that code or the integration moved (its transform
//      or one above it changed) or whose parameters changed is brought up to date;
//   4. trigger pairs: two colliders, at least one a trigger, enter when they start
//      overlapping and exit when they stop. Colliders on one object, or moving with one body,
//      never pair. A collider that is switched on inside a trigger enters on the next step;
//      switching a collider off (or deactivating or destroying its object) ends its pairs
//      without an exit;
//   5. after the step, OnTriggerEntered / OnTriggerExited(other) on every active and enabled
//      component of both objects, in the order the pairs changed (the object whose collider
//      moved or changed first, then the other one). A callback may destroy or
//      switch off anything: every event is checked again before each delivery and skipped
//      once either collider is gone or switched off.
//
// Dynamic bodies do not push each other; kinematic bodies are moved by code only. A static
// collider moved by code is seen at its new place by the push-out from the next step on.
//
// Design note: the world watches the transform of every registered collider and every
// transform above one (TransformWatcher), each with the number of colliders at or below it.
// A change to a watched transform queues it; the step walks the queued subtrees, going
// only into children that are watched, and refreshes the colliders it meets in proxy
// order, the order a scan of all of them would have. So a step costs what moved, not what
// exists. I rejected a change stamp on each transform: checking stamps still reads every
// collider's chain each step, which is the cost this removes. The price is one watcher per
// transform, and counts kept up to date when colliders come and go or a branch is moved.
// Shape parameters (trigger flag, centre, radius, size) change through setters that queue
// the collider the same way.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/RigidBody.h"

namespace engine {

class PhysicsWorld final : public EngineService, private TransformWatcher
{
public:
    // `cellSize`: edge of a broad-phase cell in world units; about the size of the moving
    // colliders works best.
    explicit PhysicsWorld(float cellSize = 2.0f);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world of the current engine, or null.
    static PhysicsWorld* Find();

    Vector3 gravity{0.0f, -9.81f, 0.0f};   // world units per second squared

    void OnPhysicsStep(float step) override;

    // Counters and queries for tests and benchmarks.
    size_t ColliderCount() const { return colliderCount; }
    size_t BodyCount() const { return bodies.size(); }
    size_t TriggerPairCount() const;
    bool AreTouching(const Collider& a, const Collider& b) const;
    size_t LastMovedCount() const { return moved.size(); }

private:
    friend class Collider;
    friend class RigidBody;

    static constexpr uint32_t NoProxy = ~uint32_t{0};

    // What a refresh compares: the pose the shape was made from.
    struct Watch
    {
        Transform* transform = nullptr; // null: a free slot
        WorldPose pose;                 // the pose the shape was made from
        uint64_t chainKey = 0;          // identity of the parent chain
        uint32_t nextOnTransform = NoProxy; // the next proxy on the same transform, or NoProxy
        bool dirty = true;              // new, or its parameters changed: rebuild the shape
        bool queued = false;            // in refreshQueue (kept while the slot is free)
    };

    // A watched transform: it carries registered colliders or sits above one.
    struct Followed
    {
        Transform* transform = nullptr; // null: a free slot
        uint32_t colliders = 0;         // registered colliders on it and below it; never 0 in use
        uint32_t firstProxy = NoProxy;  // its own colliders, linked through Watch::nextOnTransform
        bool listed = false;            // in changedTransforms (kept while the slot is free)
    };

    // What a neighbour query reads of each candidate, packed apart from the rest.
    struct Pairing
    {
        Aabb bounds;
        SceneObject* object = nullptr;
        RigidBody* body = nullptr;      // the attached body as of the last refresh
        bool trigger = false;
        bool placed = false;            // has a shape and sits in the grid
    };

    struct Proxy
    {
        Collider* collider = nullptr;   // null: a free slot
        WorldShape shape;
        UniformGrid::Range cells;
        std::vector<uint32_t> partners; // proxies this one overlaps in a trigger pair
    };

    struct BodyEntry
    {
        RigidBody* body = nullptr;
        std::vector<uint32_t> solids;   // proxies of its solid colliders
    };

    struct TriggerEvent
    {
        Handle<Collider> a;
        Handle<Collider> b;
        bool enter = true;
    };

    // Registration (colliders and bodies call these when enabled and disabled).
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void MarkDirty(const Collider& collider);
    void QueueRefresh(uint32_t id);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);

    // Watching transforms: a collider counts on its transform and every one above it.
    void Follow(uint32_t id);
    void Unfollow(uint32_t id);
    void AddColliders(Transform* from, int32_t count);
    void Release(uint32_t slot);
    void OnWatchedChanged(Transform& transform) override;
    void OnWatchedReparented(Transform& transform, Transform* oldParent) override;
    void OnWatchedFreed(Transform& transform) override;

    // The step's phases.
    void RefreshBodyLinks();
    void CollectMovedTransforms();
    void RefreshQueued();
    void Integrate(BodyEntry& entry, float step);
    void PushOut(BodyEntry& entry, std::vector<WorldShape>& shapes, Vector3& position, Vector3& velocity);
    bool Refresh(uint32_t id);
    void Rebuild(uint32_t id);
    void UpdatePairs();
    void Dispatch();

    RigidBody* FindBody(const Transform& transform) const;
    static bool IsStaticSolid(const Pairing& candidate, const RigidBody* mover);
    static bool CanPair(const Pairing& a, const Pairing& b);
    void Unpair(uint32_t id);
    void ClearProxy(uint32_t id);   // a free slot again, its partner list's memory kept
    void NextStamp();

    UniformGrid grid;
    std::vector<Watch> watches;                  // per proxy slot
    std::vector<Pairing> pairing;                // per proxy slot
    std::vector<Proxy> proxies;
    std::vector<uint32_t> freeSlots;
    size_t colliderCount = 0;
    std::vector<uint32_t> moved;                 // proxies whose shape changed this step
    std::vector<uint32_t> refreshQueue;          // proxies to refresh in the next step
    std::vector<uint32_t> visitStamp;            // per proxy: last query that saw it
    std::vector<uint32_t> overlapStamp;          // per proxy: last query that found it overlapping
    uint32_t stamp = 0;

    std::vector<Followed> followed;              // per watched transform (its WatchSlot)
    std::vector<uint32_t> freeFollowed;
    std::vector<uint32_t> changedTransforms;     // followed slots told of a change
    std::vector<Transform*> walkScratch;

    std::vector<BodyEntry> bodies;
    std::unordered_map<const SceneObject*, RigidBody*> bodyByObject;
    bool bodyLinksStale = false;                 // a body came or went: every proxy looks again
    bool solidListsStale = false;

    std::vector<TriggerEvent> events;
    std::vector<TriggerEvent> spareEvents;       // the last dispatched list, emptied, for reuse
    std::vector<Handle<Component>> deliveryScratch;
    std::vector<WorldShape> shapeScratch;
};

} // namespace engine
