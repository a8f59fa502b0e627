#pragma once

namespace engine {

class TypeRegistry;

// Registers "engine.AdSimulation" (asset).
void RegisterAdTypes(TypeRegistry& registry);

} // namespace engine
