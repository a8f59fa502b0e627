#pragma once

namespace engine {
class TypeRegistry;

// Registers the interface folder's types (and particle systems) for designer data.
void RegisterUiTypes(TypeRegistry& registry);
} // namespace engine
