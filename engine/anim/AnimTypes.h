#pragma once

namespace engine {
class TypeRegistry;

// Registers the animation folder's types for designer data.
void RegisterAnimTypes(TypeRegistry& registry);
} // namespace engine
