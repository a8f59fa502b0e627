#pragma once
// A point that bursts flying consumables toward the manager's consumer when a designer event
// asks it to.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/ObjectConsumer.h"

namespace Velloran {

class CarriableObjectManager;

// Designer-event targets: "SpawnConsumables" with a count, and "Test" (the editor button).
class ConsumableObjectSource final : public engine::Component
{
public:
    static constexpr const char* TestLabel = "Test";

    void OnCreate() override;   // copies the manager's consumer

    // Sends `count` consumables from our world position to the consumer, all in this frame;
    // 0 or less sends none.
    void SpawnConsumables(int count);
    // The editor button "Test": a burst of ten.
    void Test();

    static void Describe(engine::TypeBuilder<ConsumableObjectSource>& type);

private:
    int id = 0;                                                 // consumable kind; not designer data
    engine::Handle<ObjectConsumer> _objectConsumer;          // the manager's at creation; may be empty
    engine::Handle<CarriableObjectManager> _carriableObjectManager;   // injected
};

} // namespace Velloran
