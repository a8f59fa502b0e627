/*
 * Ties the keys in designer data to the members of the navigation components and registers the
 * three types under the names that data uses.
 */
#include "engine/nav/NavTypes.h"

#include "engine/nav/NavComponents.h"
#include "engine/nav/NavWalker.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void NavFloor::Describe(TypeBuilder<NavFloor>& type)
{
    type.Field("center", &NavFloor::center).Field("size", &NavFloor::size);
}

// No range is checked here; the navigation world checks these values each time it rebuilds the
// mesh.
void NavSettings::Describe(TypeBuilder<NavSettings>& type)
{
    type.Field("agentRadius", &NavSettings::agentRadius)
        .Field("agentHeight", &NavSettings::agentHeight)
        .Field("agentClimb", &NavSettings::agentClimb)
        .Field("cellSize", &NavSettings::cellSize);
}

// Loading writes straight to the members, past the setters' checks, so OnEnabled checks them.
void NavWalker::Describe(TypeBuilder<NavWalker>& type)
{
    type.Field("maxSpeed", &NavWalker::maxSpeed)
        .Field("acceleration", &NavWalker::acceleration)
        .Field("stoppingDistance", &NavWalker::stoppingDistance);
}

void RegisterNavTypes(TypeRegistry& registry)
{
    registry.Component<NavFloor>("engine.NavFloor");
    registry.Component<NavSettings>("engine.NavSettings");
    registry.Component<NavWalker>("engine.NavWalker");
}

} // namespace engine
