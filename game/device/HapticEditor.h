#pragma once
// The backend for running away from the phone: supports nothing, does nothing.

#include "game/device/IHapticNative.h"

namespace Ombrix::Native {

class HapticEditor final : public IHapticNative
{
public:
    bool HapticSupported() const override { return false; }
    void HapticSelection() override {}
    void HapticNotification(HapticNotificationType) override {}
    void HapticImpact(HapticImpactType) override {}
    void HapticCancel() override {}
};

} // namespace Ombrix::Native
