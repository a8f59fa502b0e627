#pragma once
// A buried treasure: a scene object that turns into a carriable item of its kind once no chunk
// covers it any more.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"

namespace Velloran {

class PoolManager;

// The covering chunks are counted through designer events (GetOverlapped / GetReleased, for
// instance from trigger relays); no code calls them. Each call that leaves the count at 0 or
// below brings out one item, so the first one hides the treasure and later ones add items.
//
// Filled from a scene file:
//   "treasureId" : item kind, an index into the pool registry's digTreasurePool (0)
class DigTreasure final : public engine::Component
{
public:
    int treasureId = 0;

    // One more chunk covers the treasure.
    void GetOverlapped();
    // One chunk less covers it.
    void GetReleased();

    int OverlappingChunkCount() const { return _overlappingDiggableChunkCount; }

    static void Describe(engine::TypeBuilder<DigTreasure>& type);

private:
    void UpdateOverlappingStatus();
    // The item takes the treasure's place. When the pool gives nothing (at its live limit) the
    // treasure stays where it is, so nothing is lost.
    void SpawnCarriableTreasure();

    int _overlappingDiggableChunkCount = 0;
    engine::Handle<PoolManager> _poolManager;   // injected
};

} // namespace Velloran
