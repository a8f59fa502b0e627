#pragma once
// The scene's keeper of the flying consumables: one pool per consumable kind, and the point
// that every source sends its consumables to. Bound in the injection container from the scene.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/ObjectConsumer.h"
#include "game/tools/EzPool.h"

namespace Velloran {

// Filled from a scene file:
//   "objectConsumer" : the consumer marker consumables fly to, "@Path:Type"; only its
//                      transform is read (null: they vanish where they land)
//   "consumablePool" : the pools of the consumable kinds, index = kind ([])
class CarriableObjectManager final : public engine::Component
{
public:
    engine::Handle<ObjectConsumer> objectConsumer;   // may be empty
    std::vector<engine::Handle<EzPool>> consumablePool;  // index = consumable kind; entries may be empty

    // Takes a consumable of kind `id` from its pool and sends it from `startPos` (world) to
    // `consumer` (may be null). A pool at its limit skips it; an unknown kind is reported.
    void ConsumeObject(int id, engine::Vector3 startPos, ObjectConsumer* consumer);

    static void Describe(engine::TypeBuilder<CarriableObjectManager>& type);
};

} // namespace Velloran
