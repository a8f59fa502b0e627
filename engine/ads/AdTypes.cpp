/*
 * Binds the type name used in designer files to the simulation asset.
 */
#include "engine/ads/AdTypes.h"

#include "engine/ads/AdSimulation.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterAdTypes(TypeRegistry& registry)
{
    registry.Asset<AdSimulationAsset>("engine.AdSimulation");
}

} // namespace engine
