/*
 * Forwards each haptic request to the backend if HapticOn allows it at that moment, and otherwise
 * drops it.
 */
#include "game/device/HapticManager.h"

#include "game/device/HapticAndroid.h"

namespace Ombrix::Native {

// Takes ownership of the given backend. A null one is replaced here, which is why the other
// methods call through _hapticNative without a check.
HapticManager::HapticManager(bool hapticEnabled, std::unique_ptr<IHapticNative> hapticNative)
    : _hapticNative(hapticNative ? std::move(hapticNative) : std::make_unique<HapticAndroid>()),
      _hapticEnabled(hapticEnabled)
{
}

void HapticManager::HapticSelection()
{
    if (HapticOn())
        _hapticNative->HapticSelection();
}

void HapticManager::HapticNotification(HapticNotificationType feedbackType)
{
    if (HapticOn())
        _hapticNative->HapticNotification(feedbackType);
}

void HapticManager::HapticImpact(HapticImpactType feedbackType)
{
    if (HapticOn())
        _hapticNative->HapticImpact(feedbackType);
}

void HapticManager::HapticCancel()
{
    if (HapticOn())
        _hapticNative->HapticCancel();
}

} // namespace Ombrix::Native
