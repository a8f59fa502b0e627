/*
 * Steps rigid bodies, keeps collider shapes current and turns overlaps into enter and exit
 * callbacks. A registered collider is known by a slot id that indexes several parallel arrays, so
 * these grow together and an id is reused only after its slot is cleared. Between steps, setters,
 * transform notifications and registration just set flags and fill queues. The step then consumes
 * them in a fixed order: body links, integration, shape refresh, pair update, dispatch.
 * Integration needs the links, pairs need the refreshed shapes, and callbacks come last because
 * they may register or remove things.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Caps the work for one fast body in a step. Past the cap the slices get longer instead of more
// numerous.
constexpr int MaxSubSteps = 16;
constexpr int PushOutPasses = 4;

// World pose of a transform in one walk up the chain, composed the way Transform composes
// it, and a key that changes whenever the chain of parents does.
void ComputePose(const Transform& transform, WorldPose& pose, uint64_t& chainKey)
{
    // A root's local values are its world values, and key 0 stands for having no parents.
    const Transform* parent = transform.Parent();
    if (!parent)
    {
        pose.position = transform.LocalPosition();
        pose.rotation = transform.LocalRotation();
        pose.scale = transform.LocalScale();
        chainKey = 0;
        return;
    }
    std::array<const Transform*, 32> chain;
    size_t depth = 0;
    // The key mixes in the address of each parent, nearest first, so both a different parent and a
    // different order of parents change it. The transform's own address is left out.
    uint64_t key = 0xcbf29ce484222325ULL;
    for (const Transform* at = parent; at; at = at->Parent())
    {
        key = (key ^ reinterpret_cast<uintptr_t>(at)) * 0x100000001b3ULL;
        if (depth < chain.size())
            chain[depth++] = at;
    }
    chainKey = key;
    // A chain that exactly fills the array lands here too, because a full array can't be told from
    // one that overflowed. The key is complete either way, since the loop above hashes past the
    // array's end.
    if (depth == chain.size())
    {
        // Deeper than any scene of ours; let the transform do it the slow way.
        pose.position = transform.Position();
        pose.rotation = transform.Rotation();
        pose.scale = transform.WorldScale();
        return;
    }
    // The last entry is the root, so its local values start the walk down.
    Vector3 position = chain[depth - 1]->LocalPosition();
    Quaternion rotation = chain[depth - 1]->LocalRotation();
    Vector3 scale = chain[depth - 1]->LocalScale();
    // The order inside matters: the child's position needs the parent's rotation and scale, so it
    // is computed before those two are overwritten. With a parent at (10,0,0), unrotated and
    // scaled by 2, a child at local (1,0,0) ends up at (12,0,0).
    auto descend = [&](const Transform& child) {
        position = position + rotation * Vector3::Scale(scale, child.LocalPosition());
        rotation = (rotation * child.LocalRotation()).Normalized();
        scale = Vector3::Scale(scale, child.LocalScale());
    };
    // Starts just below the root and ends at the nearest parent: with a depth of 3 it visits 1,
    // then 0. With a single parent it does nothing.
    for (size_t i = depth - 1; i-- > 0;)
        descend(*chain[i]);
    descend(transform);
    pose.position = position;
    pose.rotation = rotation;
    pose.scale = scale;
}

// Bit-for-bit equality: cheaper than float compares, and a NaN equals itself.
template <class T>
bool SameBits(const T& a, const T& b)
{
    // Zero and negative zero count as different here, which costs at most one needless rebuild.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The size is ten 4-byte floats: three for position, four for rotation, three for scale.
static_assert(sizeof(WorldPose) == 40, "WorldPose must have no padding: it is compared bit for bit");

bool SamePose(const WorldPose& a, const WorldPose& b)
{
    return SameBits(a.position, b.position) && SameBits(a.rotation, b.rotation) && SameBits(a.scale, b.scale);
}

// Packs either shape's parameters into one vector. A sphere's radius travels in x, the only
// component MakeShape reads for a sphere.
Vector3 ShapeSize(const Collider& collider)
{
    if (collider.Kind() == ShapeKind::Sphere)
        return {static_cast<const SphereCollider&>(collider).Radius(), 0.0f, 0.0f};
    return static_cast<const BoxCollider&>(collider).Size();
}

WorldShape MakeShape(ShapeKind kind, const WorldPose& pose, Vector3 centre, Vector3 size)
{
    return kind == ShapeKind::Sphere ? MakeSphere(pose, centre, size.x) : MakeBox(pose, centre, size);
}

} // namespace

// Components -----------------------------------------------------------------------------------------

Vector3 RigidBody::Position() const { return GetTransform().Position(); }
void RigidBody::SetPosition(Vector3 world) { GetTransform().SetPosition(world); }

bool RigidBody::IsPositionFrozen(int axis) const
{
    // Any axis other than 0 or 1 is answered as Z, so callers must pass 0 to 2.
    return axis == 0 ? freezePositionX : (axis == 1 ? freezePositionY : freezePositionZ);
}

void RigidBody::OnEnabled()
{
    if (PhysicsWorld* found = GetEngine().GetService<PhysicsWorld>())
        found->AddBody(*this);
}

void RigidBody::OnDisabled()
{
    if (world)
        world->RemoveBody(*this);
}

RigidBody* Collider::OwningBody() const
{
    // Searches the live scene from the collider's own object upwards, so the nearest enabled body
    // wins. It doesn't use the world's cached links, which are renewed only during a step.
    for (SceneObject* at = &GetObject(); at; at = at->Parent())
        for (RigidBody* body : at->FindComponentsHere<RigidBody>())
            if (body->IsEnabledInTree())
                return body;
    return nullptr;
}

bool Collider::HasTag(std::string_view tag) const
{
    return GetObject().HasTag(tag);
}

WorldShape Collider::ComputeWorldShape() const
{
    WorldPose pose;
    uint64_t chainKey = 0;
    // Computed afresh rather than read from the pose stored in the world. Integrate relies on
    // this, because code may have moved the transform since the last refresh.
    ComputePose(GetTransform(), pose, chainKey);
    return MakeShape(kind, pose, center, ShapeSize(*this));
}

void Collider::ShapeChanged()
{
    // Without a world there is nothing to mark: registration later starts the collider as dirty
    // and reads the current parameters then.
    if (world)
        world->MarkDirty(*this);
}

void Collider::SetTrigger(bool value)
{
    if (isTrigger == value)
        return;
    // The world keeps its own copy of this flag until the next Rebuild, which compares the two to
    // notice the switch.
    isTrigger = value;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 value)
{
    if (center == value)
        return;
    center = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value)
{
    if (radius == value)
        return;
    radius = value;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 value)
{
    if (size == value)
        return;
    size = value;
    ShapeChanged();
}

void Collider::OnEnabled()
{
    PhysicsWorld* found = GetEngine().GetService<PhysicsWorld>();
    if (!found)
    {
        // One flag shared by all colliders, so a scene full of them logs a single line.
        static bool warned = false;
        if (!warned)
            Log::Warning("Collider on '" + GetObject().Path() +
                         "': the engine has no physics world; colliders do nothing");
        warned = true;
        return;
    }
    found->AddCollider(*this);
}

void Collider::OnDisabled()
{
    if (world)
        world->RemoveCollider(*this);
}

// World --------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(float cellSize) : grid(cellSize) {}

PhysicsWorld::~PhysicsWorld()
{
    // Normally the scenes are gone first; a world torn down early leaves no stale pointers.
    for (Proxy& proxy : proxies)
        if (proxy.collider)
            proxy.collider->world = nullptr;
    for (BodyEntry& entry : bodies)
        entry.body->world = nullptr;
    for (Followed& record : followed)
        if (record.transform)
            record.transform->SetWatcher(nullptr);
}

PhysicsWorld* PhysicsWorld::Find()
{
    Engine* engine = Engine::Current();
    return engine ? engine->GetService<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::AddCollider(Collider& collider)
{
    if (collider.world)
        return;
    uint32_t id;
    if (!freeSlots.empty())
    {
        id = freeSlots.back();
        freeSlots.pop_back();
    }
    else
    {
        // All five arrays must grow together, as one id indexes each of them. A stamp of 0 reads
        // as never visited, because NextStamp never leaves the current stamp at 0.
        id = static_cast<uint32_t>(proxies.size());
        proxies.emplace_back();
        pairing.emplace_back();
        watches.emplace_back();
        visitStamp.push_back(0);
        overlapStamp.push_back(0);
    }
    Watch& watch = watches[id];
    // The queued flag survives reuse of the slot because the id may still sit in refreshQueue from
    // its previous owner. Resetting it would let QueueRefresh add the same id twice.
    watch = Watch{.transform = &collider.GetTransform(), .queued = watch.queued};
    ClearProxy(id);
    proxies[id].collider = &collider;
    Pairing& pair = pairing[id];
    pair = Pairing();
    pair.object = &collider.GetObject();
    pair.body = FindBody(*watch.transform);
    pair.trigger = collider.isTrigger;
    collider.world = this;
    collider.proxy = id;
    ++colliderCount;
    // The lists are only marked here and rebuilt at the start of the next step, so enabling many
    // colliders costs one rebuild.
    if (!pair.trigger && pair.body)
        solidListsStale = true;
    // Follow reads the transform stored in the watch above, so it can't come any earlier.
    Follow(id);
    QueueRefresh(id);   // new: its shape is made in the next step
}

void PhysicsWorld::RemoveCollider(Collider& collider)
{
    if (collider.world != this)
        return;
    uint32_t id = collider.proxy;
    // The order of the teardown matters: unpairing needs the partner list, the grid needs the old
    // cells and Unfollow needs the transform, and each of these is wiped further down.
    Unpair(id);
    if (pairing[id].placed)
        grid.Remove(id, proxies[id].cells);
    // Some body's solid list may still hold this id. The flag gets the list rebuilt before
    // Integrate next follows its ids to collider pointers.
    if (!pairing[id].trigger)
        solidListsStale = true;
    Unfollow(id);
    ClearProxy(id);
    pairing[id] = Pairing();
    // No transform: a free slot. It stays queued if it was, so that the queue never holds an
    // id twice, however often colliders come and go between steps.
    watches[id] = Watch{.queued = watches[id].queued};
    freeSlots.push_back(id);
    collider.world = nullptr;
    collider.proxy = 0;
    --colliderCount;
}

void PhysicsWorld::MarkDirty(const Collider& collider)
{
    if (collider.world != this)
        return;
    watches[collider.proxy].dirty = true;
    QueueRefresh(collider.proxy);
}

void PhysicsWorld::QueueRefresh(uint32_t id)
{
    Watch& watch = watches[id];
    if (watch.queued)
        return;
    watch.queued = true;
    refreshQueue.push_back(id);
}

// Watching transforms ----------------------------------------------------------------------------

void PhysicsWorld::Follow(uint32_t id)
{
    // Counting comes first because it is what gives an unwatched transform its slot. The collider
    // is then pushed at the head of that transform's linked list.
    Transform& transform = *watches[id].transform;
    AddColliders(&transform, 1);
    Followed& record = followed[transform.WatchSlot()];
    watches[id].nextOnTransform = record.firstProxy;
    record.firstProxy = id;
}

void PhysicsWorld::Unfollow(uint32_t id)
{
    Transform& transform = *watches[id].transform;
    CORE_ASSERT(transform.Watcher() == this, "a registered collider's transform is not watched");
    if (transform.Watcher() != this)
        return;
    // Unlink first: the record may be released below.
    for (uint32_t* link = &followed[transform.WatchSlot()].firstProxy; *link != NoProxy;
         link = &watches[*link].nextOnTransform)
        if (*link == id)
        {
            *link = watches[id].nextOnTransform;
            break;
        }
    watches[id].nextOnTransform = NoProxy;
    AddColliders(&transform, -1);
}

void PhysicsWorld::AddColliders(Transform* from, int32_t count)
{
    // Adds the count to the transform and to each one above it. With one collider on a child and
    // one on its parent, the child's record holds 1, and the records of the parent and everything
    // above hold 2.
    for (Transform* at = from; at; at = at->Parent())
    {
        if (at->Watcher() != this)
        {
            CORE_ASSERT(count > 0, "a watched transform's collider count went below zero");
            CORE_ASSERT(!at->Watcher(), "a collider's transform is watched by something else");
            if (count <= 0)
                continue;
            uint32_t slot;
            if (!freeFollowed.empty())
            {
                slot = freeFollowed.back();
                freeFollowed.pop_back();
            }
            else
            {
                slot = static_cast<uint32_t>(followed.size());
                followed.emplace_back();
            }
            // The listed flag is carried over because the slot may still be in changedTransforms
            // from its last use, and a cleared flag would allow a second entry.
            followed[slot] = Followed{.transform = at, .listed = followed[slot].listed};
            at->SetWatcher(this, slot);
        }
        uint32_t slot = at->WatchSlot();
        Followed& record = followed[slot];
        // The sum is done in signed 64-bit arithmetic so that a negative count subtracts properly:
        // 3 with -2 gives 1.
        record.colliders = static_cast<uint32_t>(static_cast<int64_t>(record.colliders) + count);
        if (record.colliders == 0)
            Release(slot);
    }
}

void PhysicsWorld::Release(uint32_t slot)
{
    // A slot still listed in changedTransforms stays listed: it is skipped there, or walked
    // once for nothing if another transform has taken it meanwhile.
    followed[slot].transform->SetWatcher(nullptr);
    followed[slot] = Followed{.listed = followed[slot].listed};
    freeFollowed.push_back(slot);
}

void PhysicsWorld::OnWatchedChanged(Transform& transform)
{
    Followed& record = followed[transform.WatchSlot()];
    // However often a transform changes between two steps, it takes one place in the list.
    if (record.listed)
        return;
    record.listed = true;
    changedTransforms.push_back(transform.WatchSlot());
}

void PhysicsWorld::OnWatchedReparented(Transform& transform, Transform* oldParent)
{
    // Its colliders now count under the new chain; the move itself comes as a change.
    int32_t count = static_cast<int32_t>(followed[transform.WatchSlot()].colliders);
    // The transform's own record keeps its count, since the colliders below it haven't changed. An
    // ancestor common to both chains loses the count here and regains it in the next call; if it
    // reaches zero in between, it is released and watched again.
    AddColliders(oldParent, -count);
    AddColliders(transform.Parent(), count);
}

void PhysicsWorld::OnWatchedFreed(Transform& transform)
{
    // Colliders leave before their objects are freed, so this is a missed case; forget the
    // transform without walking its parents, which may be going too.
    CORE_ASSERT(false, "a transform was freed while a collider on or below it was registered");
    Release(transform.WatchSlot());
}

void PhysicsWorld::AddBody(RigidBody& body)
{
    if (body.world)
        return;
    body.world = this;
    body.slot = static_cast<int32_t>(bodies.size());
    bodies.push_back({&body, {}});
    // With several enabled bodies on one object, the one added last is the one colliders attach
    // to.
    bodyByObject[&body.GetObject()] = &body;
    bodyLinksStale = true;
}

void PhysicsWorld::RemoveBody(RigidBody& body)
{
    if (body.world != this)
        return;
    size_t slot = static_cast<size_t>(body.slot);
    // The swap below moves the last body into this slot: a wrong slot would drop another body
    // and keep this one listed after it is freed. Release builds look it up instead.
    bool inStep = slot < bodies.size() && bodies[slot].body == &body;
    CORE_ASSERT(inStep, "a rigid body's slot is out of step with the world's body list");
    if (!inStep)
        slot = static_cast<size_t>(std::find_if(bodies.begin(), bodies.end(),
                                                [&](const BodyEntry& entry) { return entry.body == &body; }) -
                                   bodies.begin());
    if (slot < bodies.size())
    {
        // Swap and pop: with five bodies, removing slot 1 moves the body from slot 4 into slot 1
        // and updates its stored slot. Its solid list moves along with the entry.
        if (slot + 1 != bodies.size())
        {
            bodies[slot] = std::move(bodies.back());
            bodies[slot].body->slot = static_cast<int32_t>(slot);
        }
        bodies.pop_back();
    }
    // The map may name a different body on the same object, and that link must then stay.
    auto it = bodyByObject.find(&body.GetObject());
    if (it != bodyByObject.end() && it->second == &body)
    {
        bodyByObject.erase(it);
        // Another enabled body on the same object takes over.
        for (const BodyEntry& entry : bodies)
            if (&entry.body->GetObject() == &body.GetObject())
                bodyByObject[&body.GetObject()] = entry.body;
    }
    body.world = nullptr;
    body.slot = -1;
    // Pairings may still point at the removed body. This flag makes RefreshBodyLinks replace those
    // pointers at the start of the next step, before integration reads them.
    bodyLinksStale = true;
}

RigidBody* PhysicsWorld::FindBody(const Transform& transform) const
{
    if (bodyByObject.empty())
        return nullptr;
    // Tests the transform's own object first and then goes up, so the nearest body wins over one
    // farther up.
    for (const Transform* at = &transform; at; at = at->Parent())
        if (auto it = bodyByObject.find(&at->GetObject()); it != bodyByObject.end())
            return it->second;
    return nullptr;
}

size_t PhysicsWorld::TriggerPairCount() const
{
    // Each pair is recorded in both partner lists, so the sum counts it twice.
    size_t links = 0;
    for (const Proxy& proxy : proxies)
        links += proxy.partners.size();
    return links / 2;
}

bool PhysicsWorld::AreTouching(const Collider& a, const Collider& b) const
{
    // This has to come before the lookup: a removed collider's proxy is reset to 0, which is also
    // a valid id and may belong to another collider.
    if (a.world != this || b.world != this)
        return false;
    const auto& partners = proxies[a.proxy].partners;
    return std::find(partners.begin(), partners.end(), b.proxy) != partners.end();
}

void PhysicsWorld::NextStamp()
{
    // A new stamp invalidates all earlier marks at once, without touching the arrays. Zero is
    // skipped because new slots start with it.
    if (++stamp == 0)
    {
        // Wrapped around: old marks could pass for new ones, so clear them all.
        std::fill(visitStamp.begin(), visitStamp.end(), 0);
        std::fill(overlapStamp.begin(), overlapStamp.end(), 0);
        stamp = 1;
    }
}

void PhysicsWorld::ClearProxy(uint32_t id)
{
    // The partner list keeps its memory: colliders switched off and on again (a dig layer's
    // chunks, pooled pieces) take their slots back without allocating.
    std::vector<uint32_t> partners = std::move(proxies[id].partners);
    partners.clear();
    proxies[id] = Proxy();
    proxies[id].partners = std::move(partners);
}

void PhysicsWorld::Unpair(uint32_t id)
{
    // Partner links are symmetric, so the id is erased from each partner's list before its own is
    // emptied. No events are queued.
    for (uint32_t other : proxies[id].partners)
        std::erase(proxies[other].partners, id);
    proxies[id].partners.clear();
}

// The step -----------------------------------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep(float step)
{
    // Must run before integration, which reads each body's solid list and would otherwise follow
    // ids of colliders that have since left.
    RefreshBodyLinks();

    for (BodyEntry& entry : bodies)
        Integrate(entry, step);

    // Shapes of everything that moved, by physics or by code since the last step.
    CollectMovedTransforms();
    RefreshQueued();

    UpdatePairs();
    Dispatch();
}

void PhysicsWorld::CollectMovedTransforms()
{
    // A changed transform moves every collider at or below it. Children that are not watched
    // hold no collider anywhere below, so the walk stays out of them.
    const TransformWatcher* self = this;
    for (uint32_t slot : changedTransforms)
    {
        // Cleared even when the slot turns out to be free, so that its next owner can be listed
        // again.
        followed[slot].listed = false;
        Transform* changed = followed[slot].transform;
        if (!changed)
            continue;   // released since it was told
        changed->AcknowledgeChange();
        // A depth-first walk with an explicit stack. If a parent and its child are both listed,
        // the child's subtree is walked twice, but QueueRefresh ignores the repeats.
        walkScratch.assign(1, changed);
        while (!walkScratch.empty())
        {
            Transform* at = walkScratch.back();
            walkScratch.pop_back();
            for (uint32_t id = followed[at->WatchSlot()].firstProxy; id != NoProxy; id = watches[id].nextOnTransform)
                QueueRefresh(id);
            for (Transform* child : at->Children())
                if (child->Watcher() == self)
                    walkScratch.push_back(child);
        }
    }
    changedTransforms.clear();
}

void PhysicsWorld::RefreshQueued()
{
    // In proxy order, so trigger events come out in the same order whatever order the
    // changes were made in.
    moved.clear();
    std::sort(refreshQueue.begin(), refreshQueue.end());
    for (uint32_t id : refreshQueue)
    {
        Watch& watch = watches[id];
        // Reset before the check for a free slot; otherwise a later collider in this slot could
        // never be queued.
        watch.queued = false;
        if (!watch.transform)
            continue;   // removed since it was queued
        // A transform that was changed and then put back has the same pose, so it is dropped here
        // and costs no pair tests.
        if (Refresh(id))
            moved.push_back(id);
    }
    refreshQueue.clear();
}

void PhysicsWorld::RefreshBodyLinks()
{
    if (bodyLinksStale)
    {
        bodyLinksStale = false;
        // Adding or removing a body can change slots and links, so the lists that depend on them
        // are rebuilt as well.
        solidListsStale = true;
        for (uint32_t id = 0; id < proxies.size(); ++id)
        {
            if (!proxies[id].collider)
                continue;
            RigidBody* body = FindBody(*watches[id].transform);
            if (body != pairing[id].body)
            {
                // Which pairs it may form changed: look at its overlaps again.
                pairing[id].body = body;
                // The pose may be unchanged, and Refresh would then return early. Marking it dirty
                // forces the id into the moved list, where UpdatePairs looks at it.
                watches[id].dirty = true;
                QueueRefresh(id);
            }
        }
    }
    if (solidListsStale)
    {
        solidListsStale = false;
        for (BodyEntry& entry : bodies)
            entry.solids.clear();
        for (uint32_t id = 0; id < proxies.size(); ++id)
        {
            const Pairing& pair = pairing[id];
            // The trigger flag read here is the world's copy. A collider switched between trigger
            // and solid is therefore moved in or out of the list one step after its Rebuild.
            if (proxies[id].collider && !pair.trigger && pair.body && pair.body->slot >= 0)
                bodies[static_cast<size_t>(pair.body->slot)].solids.push_back(id);
        }
    }
}

void PhysicsWorld::Integrate(BodyEntry& entry, float step)
{
    RigidBody& body = *entry.body;
    // A kinematic body's velocity is left untouched as well.
    if (body.kinematic)
        return;
    Vector3 velocity = body.velocity;
    if (body.gravity)
        velocity += gravity * step;
    // A drag of 0.5 with a step of 0.02 scales the velocity by 0.99. The clamp stops a large drag
    // from turning the factor negative and reversing the motion.
    velocity *= std::max(0.0f, 1.0f - body.drag * step);
    for (int axis = 0; axis < 3; ++axis)
        if (body.IsPositionFrozen(axis))
            velocity[axis] = 0.0f;

    Transform& transform = body.GetTransform();
    Vector3 position = transform.Position();
    Vector3 start = position;

    // A member vector reused for each body, so its memory is kept between calls.
    std::vector<WorldShape>& shapes = shapeScratch;
    shapes.clear();
    float reach = 0.0f;   // how far one sub-step may go
    for (uint32_t id : entry.solids)
    {
        // The stored proxy shape isn't used because it dates from the last refresh, and a collider
        // enabled since then has none yet.
        shapes.push_back(proxies[id].collider->ComputeWorldShape());
        float half = shapes.back().SmallestHalfExtent();
        // The thinnest of the body's colliders sets the limit for all of them, since they move
        // together.
        reach = shapes.size() == 1 ? half : std::min(reach, half);
    }

    // With no solid collider there is nothing to push out, so the body moves in one go.
    if (shapes.empty())
        position += velocity * step;
    else
    {
        float distance = (velocity * step).Length();
        int subSteps = 1;
        // A distance of 1.0 with a reach of 0.3 gives ceil(3.33) = 4 slices of 0.25 each. The
        // lower bound on reach avoids dividing by almost nothing; such a body takes a single
        // slice.
        if (reach > 1e-4f && distance > reach)
            subSteps = std::min(MaxSubSteps, static_cast<int>(std::ceil(distance / reach)));
        float slice = step / static_cast<float>(subSteps);
        for (int i = 0; i < subSteps; ++i)
        {
            // The velocity may have lost its part into a wall in the slice before.
            Vector3 offset = velocity * slice;
            // The transform is written only after the last slice, so the position and the shapes
            // must be shifted by the same offsets to stay in step.
            position += offset;
            for (WorldShape& shape : shapes)
                shape.Translate(offset);
            PushOut(entry, shapes, position, velocity);
        }
    }

    // Skipping the write keeps a body at rest from reporting a change and having its colliders
    // refreshed each step.
    if (!(position == start))
        transform.SetPosition(position);
    body.velocity = velocity;
}

bool PhysicsWorld::IsStaticSolid(const Pairing& candidate, const RigidBody* mover)
{
    // A collider that hasn't had its first Rebuild has no shape to collide with, so it doesn't
    // block anything yet.
    if (!candidate.placed || candidate.trigger)
        return false;
    if (!candidate.body)
        return true;
    // Colliders on another dynamic body fail this test, which is why dynamic bodies pass through
    // each other.
    return candidate.body != mover && candidate.body->kinematic;
}

void PhysicsWorld::PushOut(BodyEntry& entry, std::vector<WorldShape>& shapes, Vector3& position, Vector3& velocity)
{
    RigidBody& body = *entry.body;
    // Leaving one collider can push the body into another, so the search repeats until a pass
    // moves nothing or the passes run out.
    for (int pass = 0; pass < PushOutPasses; ++pass)
    {
        bool pushed = false;
        for (size_t s = 0; s < shapes.size(); ++s)
        {
            // Taken from the bounds at this moment. Pushes made during the query don't widen it;
            // the next pass looks again from the new place.
            UniformGrid::Range range = grid.RangeOf(shapes[s].Bounds());
            NextStamp();
            auto resolve = [&](uint32_t other) {
                // A collider can lie in several of the queried cells; the stamp makes it count
                // once per shape and pass.
                if (visitStamp[other] == stamp)
                    return;
                visitStamp[other] = stamp;
                if (!IsStaticSolid(pairing[other], &body))
                    return;
                Vector3 push;
                if (!Penetration(shapes[s], proxies[other].shape, push))
                    return;
                for (int axis = 0; axis < 3; ++axis)
                    if (body.IsPositionFrozen(axis))
                        push[axis] = 0.0f;
                // Frozen axes may have removed the whole push. Returning here avoids normalizing a
                // zero vector and keeps the pass from counting as a push.
                if (push.SquaredLength() <= 0.0f)
                    return;
                position += push;
                for (WorldShape& shape : shapes)
                    shape.Translate(push);
                Vector3 normal = push.Normalized();
                // Only motion into the surface is taken away. With velocity (3,-5,0) and an upward
                // push, the normal is (0,1,0) and the dot product is -5, which leaves (3,0,0): the
                // body slides on.
                float into = Vector3::Dot(velocity, normal);
                if (into < 0.0f)
                    velocity -= normal * into;
                pushed = true;
            };
            // For a range flagged as large all slots are scanned instead of cells. Free slots are
            // skipped because their cleared pairing isn't placed.
            if (range.large)
            {
                for (uint32_t id = 0; id < proxies.size(); ++id)
                    resolve(id);
            }
            else
                grid.Query(range, resolve);
        }
        if (!pushed)
            return;
    }
}

bool PhysicsWorld::Refresh(uint32_t id)
{
    Watch& watch = watches[id];
    WorldPose pose;
    uint64_t chainKey = 0;
    ComputePose(*watch.transform, pose, chainKey);
    if (!watch.dirty && chainKey == watch.chainKey && SamePose(pose, watch.pose))
        return false;
    if (watch.dirty || chainKey != watch.chainKey)
    {
        // New, or moved under another parent: it may belong to another body now.
        Pairing& pair = pairing[id];
        RigidBody* body = FindBody(*watch.transform);
        // Triggers are never in a solid list, so a new body for one leaves the lists valid.
        if (body != pair.body && !proxies[id].collider->isTrigger)
            solidListsStale = true;
        pair.body = body;
    }
    // Stored before Rebuild, which makes the shape from this pose.
    watch.pose = pose;
    watch.chainKey = chainKey;
    watch.dirty = false;
    Rebuild(id);
    return true;
}

void PhysicsWorld::Rebuild(uint32_t id)
{
    Proxy& proxy = proxies[id];
    Pairing& pair = pairing[id];
    const Collider& collider = *proxy.collider;
    if (collider.isTrigger != pair.trigger)
    {
        pair.trigger = collider.isTrigger;
        solidListsStale = true;
    }
    proxy.shape = MakeShape(collider.Kind(), watches[id].pose, collider.center, ShapeSize(collider));
    pair.bounds = proxy.shape.Bounds();
    UniformGrid::Range cells = grid.RangeOf(pair.bounds);
    // A small move inside the same cells updates the shape and bounds but leaves the grid alone.
    // Otherwise the old cells are needed to take the id out before the new ones replace them.
    if (!pair.placed || !(cells == proxy.cells))
    {
        if (pair.placed)
            grid.Remove(id, proxy.cells);
        grid.Insert(id, cells);
        proxy.cells = cells;
    }
    pair.placed = true;
}

bool PhysicsWorld::CanPair(const Pairing& a, const Pairing& b)
{
    if (!a.trigger && !b.trigger)
        return false;
    if (a.object == b.object)
        return false;
    // Two colliders without a body may pair, and so may one with a body and one without. Only a
    // body they share rules the pair out.
    return !a.body || a.body != b.body;
}

void PhysicsWorld::UpdatePairs()
{
    // Only pairs with a collider whose shape changed can change; the rest keep their state.
    for (uint32_t id : moved)
    {
        NextStamp();
        // Marks the collider itself as visited, so it never considers itself.
        visitStamp[id] = stamp;
        auto consider = [&](uint32_t other) {
            if (visitStamp[other] == stamp)
                return;
            visitStamp[other] = stamp;
            const Pairing& a = pairing[id];
            const Pairing& b = pairing[other];
            // The tests run from cheap to costly, and the exact shape test comes last.
            if (!b.placed || !CanPair(a, b) || !a.bounds.Overlaps(b.bounds) ||
                !Overlap(proxies[id].shape, proxies[other].shape))
                return;
            // Set before the check for an existing partner: a pair that goes on overlapping must
            // carry the stamp too, or the sweep below would end it.
            overlapStamp[other] = stamp;
            std::vector<uint32_t>& partners = proxies[id].partners;
            if (std::find(partners.begin(), partners.end(), other) != partners.end())
                return;
            partners.push_back(other);
            // Recording both directions also prevents a second event: when the other collider has
            // moved too, its own turn finds this id already listed.
            proxies[other].partners.push_back(id);
            // Events hold handles instead of slot ids, because a callback may free a slot and let
            // another collider take it before the event is delivered.
            events.push_back({Handle<Collider>(proxies[id].collider), Handle<Collider>(proxies[other].collider), true});
        };
        if (proxies[id].cells.large)
        {
            for (uint32_t other = 0; other < proxies.size(); ++other)
                consider(other);
        }
        else
            grid.Query(proxies[id].cells, consider);

        // Partners not found overlapping any more have left.
        std::vector<uint32_t>& partners = proxies[id].partners;
        for (size_t k = 0; k < partners.size();)
        {
            uint32_t other = partners[k];
            if (overlapStamp[other] == stamp)
            {
                ++k;
                continue;
            }
            // The last partner fills the gap, so k stays put and the moved entry is checked next.
            partners[k] = partners.back();
            partners.pop_back();
            std::erase(proxies[other].partners, id);
            events.push_back(
                {Handle<Collider>(proxies[id].collider), Handle<Collider>(proxies[other].collider), false});
        }
    }
}

void PhysicsWorld::Dispatch()
{
    if (events.empty())
        return;
    // Callbacks may switch colliders on (they wait for the next step) or off (their events
    // below are skipped); nothing here walks the proxies.
    // The spare list's memory becomes the next step's event list, so steady stepping does not
    // allocate. A dispatch from inside a callback finds no spare and makes its own.
    std::vector<TriggerEvent> pending = std::move(spareEvents);
    pending.clear();
    // Takes the queued events and leaves an empty list behind, so nothing queued during callbacks
    // touches the list being walked.
    pending.swap(events);
    auto deliver = [this](const Handle<Collider>& receiver, const Handle<Collider>& other, bool enter) {
        Collider* self = receiver.Get();
        if (!self || !other || self->world != this || other->world != this)
            return;
        // The components are copied as handles first, since a callback may add or remove
        // components on the object while they are being visited.
        deliveryScratch.clear();
        for (const auto& component : self->GetObject().Components())
            deliveryScratch.emplace_back(component.get());
        for (size_t i = 0; i < deliveryScratch.size(); ++i)
        {
            Component* component = deliveryScratch[i].Get();
            Collider* otherCollider = other.Get();
            if (!otherCollider || otherCollider->world != this)
                return;
            // Checked again for each component, because an earlier callback may have destroyed or
            // disabled a later one.
            if (!component || component->IsDestroyed() || !component->IsEnabledInTree())
                continue;
            component->GetEngine().CallHook(*component, [&](Component& c) {
                if (enter)
                    c.OnTriggerEntered(*otherCollider);
                else
                    c.OnTriggerExited(*otherCollider);
            });
        }
    };
    for (const TriggerEvent& event : pending)
    {
        deliver(event.a, event.b, event.enter);
        deliver(event.b, event.a, event.enter);
    }
    deliveryScratch.clear();
    pending.clear();
    // Hands the memory back only after all deliveries are done.
    spareEvents = std::move(pending);
}

} // namespace engine
