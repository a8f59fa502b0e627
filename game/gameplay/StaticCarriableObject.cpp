#include "game/gameplay/StaticCarriableObject.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/tools/CarriableObject.h"
#include "game/tools/EzPool.h"
#include "game/tools/PoolManager.h"

namespace Velloran {

void StaticCarriableObject::OnCreate()
{
    if (ezPoolObject.IsEmpty())
        engine::Log::Warning("StaticCarriableObject on '" + GetObject().Path() +
                             "' has no ezPoolObject; it is switched off when touched");
}

void StaticCarriableObject::OnTriggerEntered(engine::Collider& other)
{
    if (!other.GetObject().HasTag("Player"))
        return;
    PoolManager* pools = _poolManager.Get();
    // Negative ids are refused before the cast to size_t, which would turn -1 into a huge index.
    // With three pools, ids 0 to 2 pass and 3 is refused.
    if (!pools || id < 0 || id >= static_cast<int>(pools->digTreasurePool.size()))
    {
        engine::Log::Warning("StaticCarriableObject on '" + GetObject().Path() + "': no pool for id " +
                             std::to_string(id) + " in digTreasurePool");
        return;
    }
    EzPool* pool = pools->digTreasurePool[static_cast<size_t>(id)].Get();
    EzPoolObject* copy = pool ? pool->GetPoolObject() : nullptr;
    if (!copy)
        return;   // the pool hands out nothing: the stand-in stays where it is
    CarriableObject* item = copy->GetObject().FindComponent<CarriableObject>();
    if (!item)
    {
        engine::Log::Warning("StaticCarriableObject on '" + GetObject().Path() + "': the pool for id " +
                             std::to_string(id) + " hands out objects without a CarriableObject");
        // The copy has already been taken from the pool; without giving it back, every touch would
        // use up another one.
        copy->ReturnToPool(true);
        return;
    }

    // The live item stands where the stand-in stood; the carrier picks it up as any free item.
    engine::Transform& placed = item->GetTransform();
    engine::Transform& own = GetTransform();
    placed.SetPose(own.Position(), own.Rotation());
    placed.SetParent(own.Parent(), true);
    // Activated only once placed, so it does not come alive at the spot where it was last used.
    copy->GetObject().SetSelfActive(true);
    item->SetColliderActive(true);

    LeaveWorld();
}

void StaticCarriableObject::LeaveWorld()
{
    EzPoolObject* handle = ezPoolObject.Get();
    // A handle that is set but has no pool passes the check in OnCreate and is first reported
    // here.
    if (handle && !handle->pool.IsEmpty())
    {
        handle->ReturnToPool(true);
        return;
    }
    // Without a pool to go back to it would stay and hand out a new item at every touch.
    engine::Log::Warning("StaticCarriableObject on '" + GetObject().Path() +
                         "' has no pool to go back to; it is switched off");
    GetObject().SetSelfActive(false);
}

void StaticCarriableObject::Describe(engine::TypeBuilder<StaticCarriableObject>& type)
{
    type.Field("id", &StaticCarriableObject::id)
        .Field("ezPoolObject", &StaticCarriableObject::ezPoolObject)
        .Inject("_poolManager", &StaticCarriableObject::_poolManager);
}

} // namespace Velloran
