#pragma once
// The haptic service the game's callers hold: an enable flag in front of a backend. A
// request reaches the backend only when the backend supports vibration and the flag is on.

#include <memory>

#include "game/device/IHapticNative.h"

namespace Ombrix::Native {

class HapticManager
{
public:
    // With no backend given, the phone backend with its defaults (cooldown 45 ms). Where the
    // plugin is missing that backend reports no support, so every request does nothing.
    explicit HapticManager(bool hapticEnabled = true, std::unique_ptr<IHapticNative> hapticNative = nullptr);
    HapticManager(const HapticManager&) = delete;
    HapticManager& operator=(const HapticManager&) = delete;

    bool HapticSupported() const { return _hapticNative->HapticSupported(); }
    bool HapticEnabled() const { return _hapticEnabled; }
    void ToggleHaptic() { _hapticEnabled = !_hapticEnabled; }

    void HapticSelection();
    void HapticNotification(HapticNotificationType feedbackType);
    void HapticImpact(HapticImpactType feedbackType);
    void HapticCancel();

private:
    bool HapticOn() const { return HapticSupported() && HapticEnabled(); }

    std::unique_ptr<IHapticNative> _hapticNative;   // never null
    bool _hapticEnabled;                            // starts true at every launch; not stored
};

} // namespace Ombrix::Native
