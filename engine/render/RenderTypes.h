#pragma once

namespace engine {
class TypeRegistry;

// Registers the render folder's types (shape renderers, materials, camera views and state sets)
// for designer data.
void RegisterRenderTypes(TypeRegistry& registry);
} // namespace engine
