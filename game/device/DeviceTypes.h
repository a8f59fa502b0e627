#pragma once

namespace engine {
class TypeRegistry;
}

namespace Ombrix::Native {

// Registers the device folder's enumeration names for designer data.
void RegisterDeviceTypes(engine::TypeRegistry& registry);

} // namespace Ombrix::Native
