#pragma once
// A pay-in spot: a trigger area on the floor that takes its price out of a resource in growing
// instalments while the player stands in it, and raises ConsumedAll when it is paid in full.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/ResourceData.h"

namespace Velloran {
class AudioManager;
}

namespace Qelvo {

class ResourceManager;

// What a spot is paid in and how much of its price remains (embedded in the spot).
struct ResourceUnlockData
{
    Qelvo::ResourceData* ResourceData = nullptr;   // designer-set; null: the spot takes nothing
    int AmountNeeded = 0;                          // designer-set to the full price; lowered by each payment

    static void Describe(engine::TypeBuilder<ResourceUnlockData>& type)
    {
        type.Field("ResourceData", &ResourceUnlockData::ResourceData)
            .Field("AmountNeeded", &ResourceUnlockData::AmountNeeded);
    }
};

// Payment progress lives in memory only: after a restart a spot asks for its full price again.
class ResourceSink final : public engine::Component
{
public:
    // What is paid and how much remains; the tutorial reads AmountNeeded.
    ResourceUnlockData consumableResource;

    void UpdateVisual();

    void OnEnabled() override { UpdateVisual(); }
    // A collider tagged "Player" starts a payment on entry; its exit stops every payment.
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerExited(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<ResourceSink>& type);

private:
    // Runs while the player stands in the spot; the exit handler stops it, and a second entry
    // without an exit runs a second one beside it.
    engine::Routine ConsumeResource();
    // The paid resource's id; -1 (no listed resource) when none is set.
    int ResourceId() const;

    engine::DesignerEvent ConsumedAll;                        // raised when paid in full
    engine::Handle<engine::TextLabel> amountNeededText;       // designer-set; may be empty
    engine::Handle<ResourceManager> _resourceManager;         // injected
    engine::Handle<Velloran::AudioManager> _audioManager;     // injected; the unlock sound
};

} // namespace Qelvo
