/*
 * Takes payment through a coroutine that entry into the trigger starts and exit cancels. Progress
 * sits in consumableResource and not in the coroutine, so a payment cut off by an exit goes on
 * from the remaining price at the next entry. DroppingResource and FinishedDroppingResource carry
 * the resource id to listeners such as the particle effects, and ConsumedAll follows once nothing
 * is left to pay.
 */
#include "game/economy/ResourceSink.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/economy/ResourceManager.h"
#include "game/gameplay/AudioManager.h"

namespace Qelvo {

int ResourceSink::ResourceId() const
{
    return consumableResource.ResourceData ? consumableResource.ResourceData->Id : -1;
}

void ResourceSink::UpdateVisual()
{
    if (engine::TextLabel* label = amountNeededText.Get())
        label->text = std::to_string(consumableResource.AmountNeeded);
}

void ResourceSink::OnTriggerEntered(engine::Collider& other)
{
    if (other.HasTag("Player"))
        StartRoutine(ConsumeResource());
}

void ResourceSink::OnTriggerExited(engine::Collider& other)
{
    if (!other.HasTag("Player"))
        return;
    // A cancelled coroutine can't raise FinishedDroppingResource itself, so it is raised here;
    // otherwise the effect would play on. After a payment that ended by itself this is a second
    // raise, so listeners must accept a finish without a matching start.
    StopAllRoutines();
    if (ResourceManager* manager = _resourceManager.Get(); manager && manager->FinishedDroppingResource.HasListeners())
        manager->FinishedDroppingResource.Invoke(ResourceId());
}

engine::Routine ResourceSink::ConsumeResource()
{
    ResourceManager* manager = _resourceManager.Get();
    if (!manager)
    {
        engine::Log::Warning("ResourceSink on '" + GetObject().Path() + "' has no resource manager");
        co_return;
    }
    const int id = ResourceId();
    if (!consumableResource.ResourceData)
        engine::Log::Warning("ResourceSink on '" + GetObject().Path() + "' has no resource to take");

    // An empty store starts no effect, yet the loop still runs: its first instalment falls short
    // and ends the payment.
    if (manager->GetRemainingResource(id) >= 1 && manager->DroppingResource.HasListeners())
        manager->DroppingResource.Invoke(id);

    // Instalments grow by one each round: a price of 12 is paid as 1, 2, 3, 4 and then 2, the
    // fifth being cut from 5 to the rest.
    int instalment = 1;
    bool notEnough = false;
    while (consumableResource.AmountNeeded > 0)
    {
        // Never more than the price still needs: the last instalment is cut down to the rest.
        int taken = std::min(instalment, consumableResource.AmountNeeded);
        // A negative result is the part the store couldn't cover: asking for 4 with 3 held gives
        // -1, and taken drops to 3.
        int shortfall = manager->AddToResource(id, -taken);
        if (shortfall < 0)
        {
            notEnough = true;
            taken += shortfall;   // what was actually there
        }
        consumableResource.AmountNeeded = std::max(0, consumableResource.AmountNeeded - taken);
        UpdateVisual();
        if (notEnough)
        {
            if (manager->FinishedDroppingResource.HasListeners())
                manager->FinishedDroppingResource.Invoke(id);
            break;
        }
        instalment += 1;
        // The wait follows the last instalment too, so ConsumedAll comes about 0.1 seconds after
        // the price reaches zero. AmountNeeded is read afresh after each wait, so two payments
        // running side by side lower one shared price.
        co_await engine::WaitSeconds(0.1f);
        // The store goes with its scene; a spot outliving it stops paying.
        manager = _resourceManager.Get();
        if (!manager)
            co_return;
    }
    // A short payment leaves at least 1 unpaid, so the break above ends here and unlocks nothing.
    if (consumableResource.AmountNeeded > 0)
        co_return;

    ConsumedAll.Invoke();
    if (manager->FinishedDroppingResource.HasListeners())
        manager->FinishedDroppingResource.Invoke(id);
    if (Velloran::AudioManager* audio = _audioManager.Get())
        audio->PlaySfxOneShot(SfxType::Unlock, 0.0f);
}

void ResourceSink::Describe(engine::TypeBuilder<ResourceSink>& type)
{
    type.Field("consumableResource", &ResourceSink::consumableResource)
        .Field("ConsumedAll", &ResourceSink::ConsumedAll)
        .Field("amountNeededText", &ResourceSink::amountNeededText)
        .Inject("_resourceManager", &ResourceSink::_resourceManager)
        .Inject("_audioManager", &ResourceSink::_audioManager);
}

} // namespace Qelvo
