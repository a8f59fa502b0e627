/*
 * Keeps a running count of covering chunks and swaps the buried object for a pooled item when that
 * count runs out. Both event handlers change the count and then pass through the same check, which
 * leads to the spawn. The spawn first secures an item and only then hides the treasure, so a
 * failed lookup changes nothing in the scene.
 */
#include "game/gameplay/DigTreasure.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/tools/CarriableObject.h"
#include "game/tools/EzPool.h"
#include "game/tools/PoolManager.h"

namespace Velloran {

void DigTreasure::GetOverlapped()
{
    ++_overlappingDiggableChunkCount;
    UpdateOverlappingStatus();
}

void DigTreasure::GetReleased()
{
    --_overlappingDiggableChunkCount;
    UpdateOverlappingStatus();
}

void DigTreasure::UpdateOverlappingStatus()
{
    // With two covering chunks the count goes 2, 1, 0, and only the second release gets past this
    // test.
    if (_overlappingDiggableChunkCount <= 0)
        SpawnCarriableTreasure();
}

void DigTreasure::SpawnCarriableTreasure()
{
    PoolManager* pools = _poolManager.Get();
    EzPool* pool = nullptr;
    // The range is checked before indexing because treasureId comes from scene data; with 3 pools,
    // only 0 to 2 pass. An empty entry in the list also ends in the warning below.
    if (pools && treasureId >= 0 && treasureId < static_cast<int>(pools->digTreasurePool.size()))
        pool = pools->digTreasurePool[static_cast<size_t>(treasureId)].Get();
    if (!pool)
    {
        engine::Log::Warning("DigTreasure on '" + GetObject().Path() + "': the pool registry has no pool for treasureId " +
                             std::to_string(treasureId));
        return;
    }
    EzPoolObject* copy = pool->GetPoolObject();
    if (!copy)
    {
        engine::Log::Warning("DigTreasure on '" + GetObject().Path() + "': the pool for treasureId " +
                             std::to_string(treasureId) + " is at its limit; the treasure stays in place");
        return;
    }

    copy->GetObject().SetSelfActive(true);
    // Hiding only deactivates the object, so its transform can still be read below to place the
    // item.
    GetObject().SetSelfActive(false);

    // The pool hands the item out without a parent, so it stays at the scene root.
    engine::Transform& own = GetTransform();
    engine::Transform& item = copy->GetTransform();
    item.SetPosition(own.Position());
    item.SetRotation(own.Rotation());
    item.SetLocalScale(own.LocalScale());

    // Switched on, so that a carrier can pick it up.
    if (CarriableObject* carriable = copy->GetObject().FindComponent<CarriableObject>())
        carriable->SetColliderActive(true);
    else
        engine::Log::Warning("DigTreasure on '" + GetObject().Path() + "': the item for treasureId " +
                             std::to_string(treasureId) + " has no CarriableObject");
}

void DigTreasure::Describe(engine::TypeBuilder<DigTreasure>& type)
{
    // Scene events reach the two handlers by these strings, so renaming one here breaks the scenes
    // that use it.
    type.Field("treasureId", &DigTreasure::treasureId)
        .Operation("GetOverlapped", &DigTreasure::GetOverlapped)
        .Operation("GetReleased", &DigTreasure::GetReleased)
        .Inject("_poolManager", &DigTreasure::_poolManager);
}

} // namespace Velloran
