#pragma once

namespace engine {
class TypeRegistry;
}

namespace Velloran {

// Registers the gameplay folder's component types and enumeration names for designer data.
void RegisterGameplayTypes(engine::TypeRegistry& registry);

} // namespace Velloran
