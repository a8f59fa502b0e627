#include "game/debug/DebugMan.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/economy/ResourceManager.h"
#include "game/economy/XpManager.h"
#include "game/tools/CarriableObject.h"
#include "game/tools/EzPool.h"
#include "game/tools/PoolManager.h"

namespace Qelvo {

void DebugMan::OnCreate()
{
    instance = this;
}

void DebugMan::OnTeardown()
{
    // A later DebugMan may have taken over; only our own registration goes.
    if (instance.Get() == this)
        instance.Reset();
}

void DebugMan::AddMoney(int amount)
{
    DebugMan* self = Instance();
    if (!self)
        return;
    if (ResourceManager* resources = self->_resourceManager.Get())
        resources->AddToResource(0, amount);   // the shortfall of a payment means nothing here
}

void DebugMan::AddBone()
{
    if (DebugMan* self = Instance())
        self->SpawnBone();
}

void DebugMan::SpawnBone()
{
    XpManager* xp = _xpManager.Get();
    Velloran::PoolManager* pools = _poolManager.Get();
    Component* playerController = player.Get();
    if (!xp || !pools)
        return;
    if (!playerController)
    {
        engine::Log::Warning("DebugMan on '" + GetObject().Path() + "': no player to put a bone at");
        return;
    }

    // The kinds open at level L are 0 .. L - 1, as for digging.
    int level = xp->GetCurrentLevel();
    int kind = level >= 2 ? engine::Random::Range(0, level) : 0;
    if (kind >= static_cast<int>(pools->digTreasurePool.size()))
        return;
    EzPool* pool = pools->digTreasurePool[static_cast<size_t>(kind)].Get();
    EzPoolObject* copy = pool ? pool->GetPoolObject() : nullptr;
    if (!copy)
        return;
    Velloran::CarriableObject* piece = copy->GetObject().FindComponent<Velloran::CarriableObject>();
    if (!piece)
    {
        // Taken but not placed: back it goes, or the pool would count it as out for good.
        copy->ReturnToPool(true);
        return;
    }

    engine::Transform& transform = copy->GetTransform();
    transform.SetPosition(playerController->GetTransform().Position());
    transform.SetRotation(engine::Quaternion::Euler(0.0f, static_cast<float>(engine::Random::Range(0, 360)), 0.0f));
    copy->GetObject().SetSelfActive(true);
    piece->SetColliderActive(true);
}

void DebugMan::Describe(engine::TypeBuilder<DebugMan>& type)
{
    type.Field("player", &DebugMan::player)
        .Inject("_resourceManager", &DebugMan::_resourceManager)
        .Inject("_xpManager", &DebugMan::_xpManager)
        .Inject("_poolManager", &DebugMan::_poolManager);
}

} // namespace Qelvo
