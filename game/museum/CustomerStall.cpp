#include "game/museum/CustomerStall.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/gameplay/SkeletonAssembler.h"
#include "game/museum/DestinationPoint.h"

// Each raise reaches the handlers subscribed at that moment; every customer's handler ends its
// own subscription while running, so a customer is served once per raise, and a customer sent
// on from one point that walks to a later point of the list is not served there in this walk
// (it is still walking).

void CustomerStall::OfferMoney()
{
    const Velloran::SkeletonAssembler* pedestal = skeletonAssembler.Get();
    if (!pedestal && !reportedNoPedestal)
    {
        reportedNoPedestal = true;
        engine::Log::Warning("CustomerStall on '" + GetObject().Path() +
                             "' has no skeletonAssembler; it sends its customers away");
    }
    if (pedestal && pedestal->IsComplete())
        OfferingMoney.Invoke();
    else
        ReleaseAll();
}

void CustomerStall::ReleaseAll()
{
    for (const auto& handle : destinationPoint)
    {
        DestinationPoint* point = handle.Get();
        if (point && point->ReleasingAllFromThisPoint.HasListeners())
            point->ReleasingAllFromThisPoint.Invoke();
    }
}

void CustomerStall::Describe(engine::TypeBuilder<CustomerStall>& type)
{
    type.Field("OfferingMoney", &CustomerStall::OfferingMoney)
        .Field("skeletonAssembler", &CustomerStall::skeletonAssembler)
        .Field("destinationPoint", &CustomerStall::destinationPoint)
        .Operation("OfferMoney", &CustomerStall::OfferMoney)
        .Operation("ReleaseAll", &CustomerStall::ReleaseAll);
}

void ExhibitionEntry::OfferMoney()
{
    GoToNext();
}

void ExhibitionEntry::GoToNext()
{
    for (const auto& handle : destinationPoint)
    {
        // Looked up again before each raise: the first raise's handlers may run scene code.
        if (DestinationPoint* point = handle.Get(); point && point->DropMoney.HasListeners())
            point->DropMoney.Invoke();
        if (DestinationPoint* point = handle.Get(); point && point->GoToNextRandomState.HasListeners())
            point->GoToNextRandomState.Invoke();
    }
}

void ExhibitionEntry::Describe(engine::TypeBuilder<ExhibitionEntry>& type)
{
    type.Field("destinationPoint", &ExhibitionEntry::destinationPoint)
        .Operation("OfferMoney", &ExhibitionEntry::OfferMoney)
        .Operation("GoToNext", &ExhibitionEntry::GoToNext);
}
