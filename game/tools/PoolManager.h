#pragma once
// The scene's registry of pools: one list indexed by carriable item kind, one by resource id,
// and designer tooling that drops an object from a pool.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/scene/TypeRegistry.h"
#include "game/tools/EzPool.h"

namespace Velloran {

class PoolManager final : public engine::Component
{
public:
    static constexpr const char* DropMoneyLabel = "Drop Money";
    static constexpr const char* DropWhiteBoneLabel = "Drop White Bone";
    static constexpr int WhiteBoneKind = 3;

    // Index = carriable item kind (CarriableObject::Id); 3 is the white bone. Read directly.
    std::vector<engine::Handle<EzPool>> digTreasurePool;

    // Takes a copy from resource pool `id`, moves it to `position` and activates it. An id outside
    // the list, or a pool at its limit, drops nothing.
    void DropResource(int id, engine::Vector3 position);
    // Drops `amount` copies at `position`, the first inside the call, then one every 0.1 s of
    // scaled time.
    void ShowerResource(int id, engine::Vector3 position, int amount);

    // Designer tooling (editor buttons "Drop Money" and "Drop White Bone").
    void DropMoney();
    void DropWhiteBone();

    static void Describe(engine::TypeBuilder<PoolManager>& type);

    // Wiring made in code (tests, tools).
    std::vector<engine::Handle<EzPool>>& ResourcePools() { return idWiseResourcePool; }

private:
    engine::Routine Shower(int id, engine::Vector3 position, int amount);

    std::vector<engine::Handle<EzPool>> idWiseResourcePool;   // index = resource id; 0 = money
};

} // namespace Velloran
