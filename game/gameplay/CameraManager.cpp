/*
 * Plays the animator state that belongs to a camera state and runs timed peeks. A peek announces
 * its start, plays the peek state and leaves the rest to a tween series, which aims the peek
 * camera, waits and calls EndCameraPeek; that announces the end and goes back through
 * SwitchCameraState. The current state is shared by both paths: each writes it, and a peek reads
 * it first to learn where to return.
 */
#include "game/gameplay/CameraManager.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenDriver.h"

namespace Velloran {

void CameraManager::SwitchCameraState(CameraState cameraState)
{
    // Recorded before playing, so the state changes even when PlayState finds no animator.
    _currentCameraState = cameraState;
    switch (cameraState)
    {
    case CameraState::Museum:
        PlayState(_museumState);
        break;
    case CameraState::DigSite:
        PlayState(_digSiteState);
        break;
    case CameraState::Peek:
        PlayState(_peekState);
        break;
    }
}

void CameraManager::PeekCamera(engine::Transform& target)
{
    // Without the tween service the peek could never end and would leave the joystick locked.
    engine::TweenDriver* tweens = engine::TweenDriver::Find();
    if (!tweens)
    {
        engine::Log::Error("CameraManager on '" + GetObject().Path() + "' can't peek: the engine has no tween service");
        return;
    }

    if (StartedCameraPeek.HasListeners())
        StartedCameraPeek.Invoke();
    PlayState(_peekState);
    // Must be read before the next line overwrites it. A peek called in DigSite keeps DigSite here
    // and switches back to it after PeekSeconds.
    CameraState returnState = _currentCameraState;
    _currentCameraState = CameraState::Peek;

    // Owned by us, so a manager destroyed mid-peek takes its pending end along.
    engine::Handle<engine::SceneObject> peekTarget(&target.GetObject());
    tweens->Series(this)
        .NextCall([this, peekTarget] {
            // A missing peek camera only warns: the wait and the end still run, so whoever reacted
            // to StartedCameraPeek also gets EndedCameraPeek.
            if (engine::CameraView* view = peekCamera.Get())
                view->followTarget = peekTarget;
            else
                engine::Log::Warning("CameraManager on '" + GetObject().Path() + "' has no peek camera");
        })
        .NextWait(PeekSeconds)
        .NextCall([this, returnState] { EndCameraPeek(returnState); });
}

void CameraManager::EndCameraPeek(CameraState returnToState)
{
    // Listeners that read CurrentCameraState during this event still get Peek, unless
    // SwitchCameraState was called during the wait.
    if (EndedCameraPeek.HasListeners())
        EndedCameraPeek.Invoke();
    SwitchCameraState(returnToState);
}

void CameraManager::PlayState(int stateHash)
{
    engine::Animator* animator = cameraStateAnimator.Get();
    if (!animator)
    {
        engine::Log::Warning("CameraManager on '" + GetObject().Path() + "' has no camera state animator");
        return;
    }
    animator->Play(stateHash);
}

void CameraManager::Describe(engine::TypeBuilder<CameraManager>& type)
{
    type.Field("peekCamera", &CameraManager::peekCamera)
        .Field("cameraStateAnimator", &CameraManager::cameraStateAnimator)
        .Operation("SwitchCameraState", &CameraManager::SwitchCameraState)
        // Designer events name the peek target by its object ("arg": "@Museum/Stall_A").
        .Operation("PeekCamera", std::function<void(CameraManager&, const engine::Handle<engine::SceneObject>&)>(
                                     [](CameraManager& manager, const engine::Handle<engine::SceneObject>& target) {
                                         // PeekCamera takes a reference, so an object that no
                                         // longer exists has to be stopped here.
                                         if (engine::SceneObject* object = target.Get())
                                             manager.PeekCamera(object->GetTransform());
                                         else
                                             engine::Log::Warning("CameraManager on '" + manager.GetObject().Path() +
                                                                  "': the peek target is gone");
                                     }));
}

} // namespace Velloran
