#pragma once
// The two components that serve customers waiting at destination points: the stall in front
// of a skeleton pedestal, and the exhibition entry that takes the entrance fee. Neither keeps
// state; they act through the waiting customers' subscriptions on the points.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/TypeRegistry.h"

class DestinationPoint;

namespace Velloran {
class SkeletonAssembler;
}

// Offers the pedestal's skeleton to a customer that stops at one of its points when the
// skeleton is complete, and sends every customer waiting at its points away when it is not.
//
// Filled from a scene file:
//   "OfferingMoney"     : designer event raised when a waiting customer may buy the complete
//                         skeleton (the sale trigger, for example)
//   "skeletonAssembler" : the pedestal whose skeleton this stall sells, "@Path" (null: never
//                         complete)
//   "destinationPoint"  : the points where this stall's customers wait, "@Path" each ([])
// Each point's StoppedAtThisPoint is wired to OfferMoney.
class CustomerStall final : public engine::Component
{
public:
    engine::DesignerEvent OfferingMoney;
    engine::Handle<Velloran::SkeletonAssembler> skeletonAssembler;
    std::vector<engine::Handle<DestinationPoint>> destinationPoint;

    // Complete skeleton: raises OfferingMoney (the customer keeps waiting). Otherwise ReleaseAll.
    void OfferMoney();
    // Every customer waiting at the points, in list order, takes its forced exit.
    void ReleaseAll();

    static void Describe(engine::TypeBuilder<CustomerStall>& type);

private:
    bool reportedNoPedestal = false;   // the missing pedestal is logged once
};

// Takes the entrance fee: when a customer stops at one of its points, every customer waiting at
// its points, point by point in list order, drops money and moves on.
//
// Filled from a scene file:
//   "destinationPoint" : the points where arriving customers wait to pay, "@Path" each ([])
// Each point's StoppedAtThisPoint is wired to OfferMoney.
class ExhibitionEntry final : public engine::Component
{
public:
    std::vector<engine::Handle<DestinationPoint>> destinationPoint;

    // Runs GoToNext.
    void OfferMoney();
    // Per point in list order: its DropMoney, then its GoToNextRandomState, each when someone
    // listens.
    void GoToNext();

    static void Describe(engine::TypeBuilder<ExhibitionEntry>& type);
};
