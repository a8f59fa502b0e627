/*
 * Ties VideoClip and VideoPlayer to the type names that designer data refers to.
 */
#include "engine/device/DeviceTypes.h"

#include "engine/device/VideoPlayer.h"

namespace engine {

void RegisterDeviceTypes(TypeRegistry& registry)
{
    registry.Asset<VideoClip>("engine.VideoClip");
    registry.Component<VideoPlayer>("engine.VideoPlayer");
}

} // namespace engine
