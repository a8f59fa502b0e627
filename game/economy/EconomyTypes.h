#pragma once

namespace engine {
class TypeRegistry;
}

namespace Qelvo {

// Registers the economy's component, asset, record and installer types for designer data.
void RegisterEconomyTypes(engine::TypeRegistry& registry);

} // namespace Qelvo
