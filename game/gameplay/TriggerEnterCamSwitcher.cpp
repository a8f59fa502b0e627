#include "game/gameplay/TriggerEnterCamSwitcher.h"

#include "engine/physics/Collider.h"

namespace Velloran {

void TriggerEnterCamSwitcher::OnTriggerEntered(engine::Collider& other)
{
    if (!other.HasTag(compareTag))
        return;
    // Empty only once the manager was destroyed (the scene fails to load without one).
    if (CameraManager* manager = _cameraManager.Get())
        manager->SwitchCameraState(cameraState);
}

} // namespace Velloran
