/*
 * Adds a point to the registry and takes it out again, with one flag that keeps repeated enables
 * from listing it twice.
 */
#include "game/museum/DestinationPoint.h"

#include "game/museum/DestinationPointsManager.h"

void DestinationPoint::Register()
{
    if (_registered)
        return;
    DestinationPointsManager* manager = _destinationPointsManager.Get();
    // The flag stays false here, so a later enable tries again.
    if (!manager)
        return;
    manager->AddToDatabase(*this);
    _registered = true;
}

void DestinationPoint::Unregister()
{
    if (DestinationPointsManager* manager = _destinationPointsManager.Get())
        manager->RemoveFromDatabase(*this);
    // Cleared even when the manager is already gone, since no list is left to leave.
    _registered = false;
}

void DestinationPoint::OnTeardown()
{
    if (_registered)
        Unregister();
}

void DestinationPoint::Describe(engine::TypeBuilder<DestinationPoint>& type)
{
    type.Field("StoppedAtThisPoint", &DestinationPoint::StoppedAtThisPoint)
        .Field("DestinationType", &DestinationPoint::DestinationType)
        .Inject("_destinationPointsManager", &DestinationPoint::_destinationPointsManager)
        .Operation("Register", &DestinationPoint::Register)
        .Operation("Unregister", &DestinationPoint::Unregister);
}
