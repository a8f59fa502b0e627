/*
 * Gives the type registry the names and numbers of two haptic enumerations, so data can refer to
 * their values by name.
 */
#include "game/device/DeviceTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/device/HapticTypes.h"

namespace Ombrix::Native {

void RegisterDeviceTypes(engine::TypeRegistry& registry)
{
    registry.EnumNames<HapticNotificationType>({{"Success", 0}, {"Warning", 1}, {"Error", 2}});
    registry.EnumNames<HapticImpactType>({{"Light", 0}, {"Medium", 1}, {"Heavy", 2}});
}

} // namespace Ombrix::Native
