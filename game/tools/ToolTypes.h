#pragma once

namespace engine {
class TypeRegistry;
}

namespace Qelvo {

// Registers the tool library's component, asset and record types for designer data.
void RegisterToolTypes(engine::TypeRegistry& registry);

} // namespace Qelvo
