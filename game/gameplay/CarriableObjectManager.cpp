/*
 * Picks the pool for a consumable kind, takes a copy and hands it to the copy's ConsumableObject,
 * which then flies and returns by itself. Nothing here keeps track of a copy once it is sent. The
 * destination is the caller's argument; ConsumeObject doesn't read objectConsumer.
 */
#include "game/gameplay/CarriableObjectManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/ConsumableObject.h"

namespace Velloran {

void CarriableObjectManager::ConsumeObject(int id, engine::Vector3 startPos, ObjectConsumer* consumer)
{
    // With 3 pools, kinds 0 to 2 are looked up; -1, 3 and an empty entry all give null and end in
    // the same warning.
    EzPool* pool = id >= 0 && id < static_cast<int>(consumablePool.size())
                       ? consumablePool[static_cast<size_t>(id)].Get()
                       : nullptr;
    if (!pool)
    {
        engine::Log::Warning("CarriableObjectManager '" + GetObject().Path() + "': no consumable pool for kind " +
                             std::to_string(id));
        return;
    }
    EzPoolObject* copy = pool->GetPoolObject();
    if (!copy)
        return;   // at the pool's live limit: this one is skipped, the rest of a burst still flies
    ConsumableObject* consumable = copy->GetObject().FindComponent<ConsumableObject>();
    if (!consumable)
    {
        engine::Log::Error("CarriableObjectManager '" + GetObject().Path() + "': the copies of pool '" +
                           pool->GetObject().Path() + "' have no ConsumableObject component");
        // Handed back at once, as no ConsumableObject exists to return it later.
        copy->ReturnToPool(true);
        return;
    }
    consumable->SpawnAndGoToConsumer(startPos, consumer);
}

void CarriableObjectManager::Describe(engine::TypeBuilder<CarriableObjectManager>& type)
{
    type.Field("objectConsumer", &CarriableObjectManager::objectConsumer)
        .Field("consumablePool", &CarriableObjectManager::consumablePool);
}

} // namespace Velloran
