/*
 * Lets a designer event trigger one vibration by forwarding the chosen impact type to the injected
 * haptic service.
 */
#include "game/gameplay/HapticsAdder.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Velloran {

void HapticsAdder::Impact()
{
    // Without an injected manager the call logs the object's path and does nothing else, so the
    // missing setup can be found.
    if (!_hapticManager)
    {
        engine::Log::Warning("HapticsAdder on '" + GetObject().Path() + "' has no haptic manager");
        return;
    }
    _hapticManager->HapticImpact(hapticImpactType);
}

void HapticsAdder::Describe(engine::TypeBuilder<HapticsAdder>& type)
{
    type.Inject("_hapticManager", &HapticsAdder::_hapticManager)
        .Field("hapticImpactType", &HapticsAdder::hapticImpactType)
        .Operation("Impact", &HapticsAdder::Impact);
}

} // namespace Velloran
