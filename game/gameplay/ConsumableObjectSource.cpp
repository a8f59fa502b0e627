/*
 * Fetches the flight target from the injected manager once, at creation, then turns each burst
 * request into that many separate calls back to the same manager. The burst therefore needs the
 * manager twice: for the target and for the consumables themselves.
 */
#include "game/gameplay/ConsumableObjectSource.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/CarriableObjectManager.h"

namespace Velloran {

void ConsumableObjectSource::OnCreate()
{
    // A missing manager leaves the handle empty too, so the warning below covers both cases.
    if (CarriableObjectManager* manager = _carriableObjectManager.Get())
        _objectConsumer = manager->objectConsumer;
    if (_objectConsumer.IsEmpty())
        engine::Log::Warning("ConsumableObjectSource '" + GetObject().Path() +
                             "': no consumer to fly to; its consumables vanish where they land");
}

void ConsumableObjectSource::SpawnConsumables(int count)
{
    CarriableObjectManager* manager = _carriableObjectManager.Get();
    if (count <= 0 || !manager)
        return;
    // Read once, so a count of 3 gives three calls with an identical starting point.
    const engine::Vector3 start = GetTransform().Position();
    for (int i = 0; i < count; ++i)
        manager->ConsumeObject(id, start, _objectConsumer.Get());
}

void ConsumableObjectSource::Test()
{
    SpawnConsumables(10);
}

void ConsumableObjectSource::Describe(engine::TypeBuilder<ConsumableObjectSource>& type)
{
    type.Inject("_carriableObjectManager", &ConsumableObjectSource::_carriableObjectManager)
        .Operation("SpawnConsumables", &ConsumableObjectSource::SpawnConsumables)
        .Operation("Test", &ConsumableObjectSource::Test);
}

} // namespace Velloran
