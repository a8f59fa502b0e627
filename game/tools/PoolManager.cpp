/*
 * Takes objects from pools and places them in the scene. DropResource is the common path for
 * resources: ShowerResource repeats it from a routine and DropMoney calls it with id 0 at this
 * object's own position. DropWhiteBone uses the other list and also needs a CarriableObject on the
 * copy. An empty pool handle or a pool that returns no object ends a drop silently.
 */
#include "game/tools/PoolManager.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/tools/CarriableObject.h"

namespace Velloran {

void PoolManager::DropResource(int id, engine::Vector3 position)
{
    if (id < 0 || id >= static_cast<int>(idWiseResourcePool.size()))
        return;
    EzPool* pool = idWiseResourcePool[static_cast<size_t>(id)].Get();
    if (!pool)
        return;
    EzPoolObject* copy = pool->GetPoolObject();
    if (!copy)
        return;
    // Placed before activation, so code that runs on activation already sees the drop position.
    copy->GetTransform().SetPosition(position);
    copy->GetObject().SetSelfActive(true);
}

void PoolManager::ShowerResource(int id, engine::Vector3 position, int amount)
{
    StartRoutine(Shower(id, position, amount));
}

engine::Routine PoolManager::Shower(int id, engine::Vector3 position, int amount)
{
    int remaining = amount;
    while (remaining > 0)
    {
        DropResource(id, position);
        // Counted even when the drop produced nothing, so the routine ends with an exhausted pool
        // too. An amount of 3 tries at about 0, 0.1 and 0.2 s; 0 or less tries nothing.
        --remaining;
        co_await engine::WaitSeconds(0.1f);
    }
}

void PoolManager::DropMoney()
{
    DropResource(0, GetTransform().Position());
}

void PoolManager::DropWhiteBone()
{
    // The list needs at least four entries for index 3 to exist.
    if (WhiteBoneKind >= static_cast<int>(digTreasurePool.size()))
        return;
    EzPool* pool = digTreasurePool[WhiteBoneKind].Get();
    EzPoolObject* copy = pool ? pool->GetPoolObject() : nullptr;
    if (!copy)
        return;
    CarriableObject* item = copy->GetObject().FindComponent<CarriableObject>();
    if (!item)
        return;
    engine::Transform& transform = copy->GetTransform();
    transform.SetPosition(GetTransform().Position());
    transform.SetRotation(engine::Quaternion::Euler(0.0f, static_cast<float>(engine::Random::Range(0, 360)), 0.0f));
    copy->GetObject().SetSelfActive(true);
    item->SetColliderActive(true);
}

void PoolManager::Describe(engine::TypeBuilder<PoolManager>& type)
{
    type.Field("digTreasurePool", &PoolManager::digTreasurePool)
        .Field("idWiseResourcePool", &PoolManager::idWiseResourcePool)
        .Operation("DropMoney", &PoolManager::DropMoney)
        .Operation("DropWhiteBone", &PoolManager::DropWhiteBone);
}

} // namespace Velloran
