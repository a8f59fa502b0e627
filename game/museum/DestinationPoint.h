#pragma once
// A place on the museum floor that customers walk to, and where a waiting customer meets the
// stall or the entry that serves it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/TypeRegistry.h"
#include "game/museum/DestinationType.h"

class DestinationPointsManager;

// Registers with the scene's point registry the first time it is enabled and stays registered,
// disabled or not, until Unregister is called or it is destroyed.
//
// Filled from a scene file:
//   "StoppedAtThisPoint" : designer event raised by a customer that starts waiting here; the
//                          scene connects it to the serving stall's or entry's OfferMoney
//   "DestinationType"    : the kind of this point, by name or number (Entry)
// Injected: "_destinationPointsManager".
class DestinationPoint final : public engine::Component
{
public:
    // Raised by customers that start waiting here (see AiAgentTest).
    engine::DesignerEvent StoppedAtThisPoint;

    // Commands to the customers waiting here; each waiting customer subscribes while it waits.
    // Raised by the serving stall or entry, only when someone listens.
    engine::Event<> ReleasingAllFromThisPoint;   // every waiting customer takes its forced exit
    engine::Event<> GoToNextRandomState;         // every waiting customer moves on
    engine::Event<> DropMoney;                   // every waiting customer drops money

    ::DestinationType DestinationType = ::DestinationType::Entry;

    // Adds the point to the registry unless it is there already. Runs at every enable.
    void Register();
    // Takes the point out of the registry; an enable afterwards adds it again, at the end.
    void Unregister();
    bool IsRegistered() const { return _registered; }

    void OnEnabled() override { Register(); }
    // A destroyed point leaves the registry, so no customer is sent to a place that is gone.
    void OnTeardown() override;

    static void Describe(engine::TypeBuilder<DestinationPoint>& type);

private:
    bool _registered = false;
    engine::Handle<DestinationPointsManager> _destinationPointsManager;   // injected; may go empty
};
