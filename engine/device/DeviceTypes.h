#pragma once

namespace engine {
class TypeRegistry;

// Registers the device stand-ins' types for designer data.
void RegisterDeviceTypes(TypeRegistry& registry);
} // namespace engine
