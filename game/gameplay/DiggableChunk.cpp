#include "game/gameplay/DiggableChunk.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/economy/XpManager.h"
#include "game/gameplay/DigResetter.h"
#include "game/gameplay/Digger.h"
#include "game/tools/CarriableObject.h"
#include "game/tools/EzPool.h"
#include "game/tools/PoolManager.h"

namespace Velloran {

// Level 0 and 1 unlock kind 0 only, level L kinds 0 to L - 1; never more kinds than there are
// pools, so a level past the list draws among the kinds that exist.
static int UnlockedKinds(int level, size_t poolCount)
{
    return std::min(std::max(level, 1), static_cast<int>(poolCount));
}

void DiggableChunk::TakeDamage(int damage, Digger& damagedBy)
{
    _health -= damage;
    if (_health > 0)
        return;

    if (engine::Random::Range(0, DropOdds) == 0)
        DropPiece();

    if (DigResetter* resetter = _digRessetter.Get())
        resetter->OnCompletedDig(damagedBy);
    if (damagedBy.DiggedChunk.HasListeners())
        damagedBy.DiggedChunk.Invoke();

    // Last: the layer change above may have revived this very chunk.
    GetObject().SetSelfActive(false);
}

void DiggableChunk::Revive()
{
    _health = 1;
    GetObject().SetSelfActive(true);
}

void DiggableChunk::DropPiece()
{
    PoolManager* pools = _poolManager.Get();
    if (!pools)
        return;
    int level = 0;
    if (Qelvo::XpManager* xp = _xpManager.Get())
        level = xp->GetCurrentLevel();
    int kinds = UnlockedKinds(level, pools->digTreasurePool.size());
    if (kinds <= 0)
        return;
    int kind = kinds >= 2 ? engine::Random::Range(0, kinds) : 0;

    EzPool* pool = pools->digTreasurePool[static_cast<size_t>(kind)].Get();
    if (!pool)
    {
        engine::Log::Warning("DiggableChunk on '" + GetObject().Path() + "': the pool registry has no pool for kind " +
                             std::to_string(kind));
        return;
    }
    EzPoolObject* copy = pool->GetPoolObject();
    if (!copy)
        return;   // at its live limit: no piece for this chunk
    CarriableObject* item = copy->GetObject().FindComponent<CarriableObject>();
    if (!item)
    {
        // Handed straight back, so the copy does not count against the pool's limit for ever.
        engine::Log::Warning("DiggableChunk on '" + GetObject().Path() + "': the pool for kind " +
                             std::to_string(kind) + " hands out objects without a CarriableObject");
        copy->ReturnToPool(true);
        return;
    }

    engine::Transform& transform = copy->GetTransform();
    transform.SetPosition(GetTransform().Position());
    transform.SetRotation(engine::Quaternion::Euler(0.0f, static_cast<float>(engine::Random::Range(0, 360)), 0.0f));
    // On the floor, so the piece moves down with it at a layer change.
    DigResetter* resetter = _digRessetter.Get();
    if (engine::SceneObject* floor = resetter ? resetter->floor.Get() : nullptr)
        transform.SetParent(&floor->GetTransform(), true);
    copy->GetObject().SetSelfActive(true);
    item->SetColliderActive(true);
}

void DiggableChunk::Describe(engine::TypeBuilder<DiggableChunk>& type)
{
    type.Inject("_poolManager", &DiggableChunk::_poolManager)
        .Inject("_digRessetter", &DiggableChunk::_digRessetter)
        .Inject("_xpManager", &DiggableChunk::_xpManager);
}

} // namespace Velloran
