#pragma once
// A vibration backend: the phone's plugin, or nothing at all away from the phone.

#include "game/device/HapticTypes.h"

namespace Ombrix::Native {

class IHapticNative
{
public:
    virtual ~IHapticNative() = default;
    virtual bool HapticSupported() const = 0;
    virtual void HapticSelection() = 0;
    virtual void HapticNotification(HapticNotificationType type) = 0;
    virtual void HapticImpact(HapticImpactType type) = 0;
    virtual void HapticCancel() = 0;
};

} // namespace Ombrix::Native
