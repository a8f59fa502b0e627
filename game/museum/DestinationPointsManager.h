#pragma once
// The scene's registry of destination points, grouped by kind, that hands customers a random
// point of the kind their state asks for.

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "game/museum/DestinationType.h"

class DestinationPoint;

// The points of one kind, in registration order.
class DestinationGroup
{
public:
    std::vector<engine::Handle<DestinationPoint>> Points;
};

// One per scene, bound for injection as the single shared instance. It owns only the lists;
// the points belong to the scene. A kind's group exists from its first registration on and is
// never removed, though it may become empty.
class DestinationPointsManager final : public engine::Component
{
public:
    // Appends the point to its kind's group. No duplicate check: the point's own flag keeps it
    // from registering twice.
    void AddToDatabase(DestinationPoint& point);
    // Removes the first occurrence of the point from its kind's group, if it is there.
    void RemoveFromDatabase(DestinationPoint& point);
    // A point of the kind drawn uniformly (every call draws anew), or null when none is
    // registered.
    DestinationPoint* GetRandomDestinationPoint(DestinationType type);

    // The points registered under a kind, in registration order (tests and tools).
    std::vector<DestinationPoint*> PointsOf(DestinationType type) const;

    static void Describe(engine::TypeBuilder<DestinationPointsManager>&) {}

private:
    std::map<DestinationType, DestinationGroup> DestinationDatabase;
};
