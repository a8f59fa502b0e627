#pragma once
// A trigger volume that switches the camera state when a collider of one tag enters it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/CameraManager.h"
#include "game/gameplay/CameraState.h"

namespace Velloran {

// Sits on the object of a trigger collider; leaving the volume does nothing.
class TriggerEnterCamSwitcher final : public engine::Component
{
public:
    // Designer fields.
    std::string compareTag;                        // the tag of the colliders that switch
    CameraState cameraState = CameraState::Museum;   // the state switched to
    // Injected.
    engine::Handle<CameraManager> _cameraManager;

    void OnTriggerEntered(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<TriggerEnterCamSwitcher>& type)
    {
        type.Field("compareTag", &TriggerEnterCamSwitcher::compareTag)
            .Field("cameraState", &TriggerEnterCamSwitcher::cameraState)
            .Inject("_cameraManager", &TriggerEnterCamSwitcher::_cameraManager);
    }
};

} // namespace Velloran
