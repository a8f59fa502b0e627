#pragma once

namespace engine {

class TypeRegistry;

// Registers the navigation components for designer data ("engine.NavFloor",
// "engine.NavSettings", "engine.NavWalker").
void RegisterNavTypes(TypeRegistry& registry);

} // namespace engine
