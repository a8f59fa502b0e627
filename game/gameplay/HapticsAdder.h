#pragma once
// A target for designer events that plays one impact vibration through the haptic service.

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/device/HapticManager.h"

namespace Velloran {

class HapticsAdder final : public engine::Component
{
public:
    // Injected.
    Ombrix::Native::HapticManager* _hapticManager = nullptr;
    // Designer field.
    Ombrix::Native::HapticImpactType hapticImpactType = Ombrix::Native::HapticImpactType::Light;

    // One impact of `hapticImpactType`; the service drops it when haptics are unsupported,
    // switched off or cooling down.
    void Impact();

    static void Describe(engine::TypeBuilder<HapticsAdder>& type);
};

} // namespace Velloran
