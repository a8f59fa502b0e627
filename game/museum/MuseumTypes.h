#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the museum's component, asset and record types for designer data.
void RegisterMuseumTypes(engine::TypeRegistry& registry);
