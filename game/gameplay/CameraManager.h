#pragma once
// Switches the view between the museum, dig-site and peek set-ups by playing a named state on
// the animator that drives the camera rig's state set, and runs timed peeks at a point of
// interest that announce their start and end (the player controller locks the joystick
// meanwhile).

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/CameraState.h"

namespace Velloran {

class CameraManager final : public engine::Component
{
public:
    engine::Event<> StartedCameraPeek;   // raised when a peek starts
    engine::Event<> EndedCameraPeek;     // raised when a peek ends, before the state switches back

    // Designer fields ---------------------------------------------------------------------------
    engine::Handle<engine::CameraView> peekCamera;        // follows the peek target; may be empty
    engine::Handle<engine::Animator> cameraStateAnimator;  // has "Museum", "DigSite", "Peek"; may be empty

    // Seconds a peek lasts, from its call.
    static constexpr float PeekSeconds = 2.0f;

    // Records the state and plays its animator state (a value outside CameraState plays nothing).
    void SwitchCameraState(CameraState cameraState);
    // Peeks at `target` for PeekSeconds, then switches back to the state held at the call.
    // A target for designer events; no code calls it.
    void PeekCamera(engine::Transform& target);

    CameraState CurrentCameraState() const { return _currentCameraState; }

    static void Describe(engine::TypeBuilder<CameraManager>& type);

private:
    // Raises EndedCameraPeek and switches to `returnToState`.
    void EndCameraPeek(CameraState returnToState);
    void PlayState(int stateHash);

    int _museumState = engine::Animator::StateHash("Museum");
    int _digSiteState = engine::Animator::StateHash("DigSite");
    int _peekState = engine::Animator::StateHash("Peek");
    CameraState _currentCameraState = CameraState::Museum;
};

} // namespace Velloran
