#pragma once

namespace engine {
class TypeRegistry;
}

namespace Ombrix::Lite {

// Registers the boot folder's component and asset types for designer data.
void RegisterBootTypes(engine::TypeRegistry& registry);

} // namespace Ombrix::Lite
