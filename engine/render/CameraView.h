#pragma once
// One place the camera rig can show the scene from: it keeps its object at an offset from a
// followed object and turns it toward an aimed-at object. The rig shows the enabled view of the
// highest rank (see CameraRig.h).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraPose.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class CameraRig;

// Filled from a scene file:
//   "followTarget" : "@Path" of the object to stay with; null: the view stays where its object is (null)
//   "followOffset" : world-space offset from the followed object's position ([0, 0, 0])
//   "aimTarget"    : "@Path" of the object to face; null: the view keeps its object's rotation (null)
//   "aimOffset"    : world-space offset added to the aimed-at object's position ([0, 0, 0])
//   "viewAngle"    : vertical field of view in degrees (60)
//   "rank"         : of the enabled views, the highest rank is shown; a tie goes to the view that
//                    became enabled last (0)
//   "blendSeconds" : scaled seconds the rig takes to move onto this view when it becomes the shown
//                    one; 0 (or less) cuts (1)
//   "blendEase"    : a CameraEase name or number for that move ("InOut")
//
// A followed or aimed-at object that is destroyed leaves the view where it last was.
class CameraView final : public Component
{
public:
    // Designer fields ------------------------------------------------------------------------------
    Handle<SceneObject> followTarget;
    Vector3 followOffset;
    Handle<SceneObject> aimTarget;
    Vector3 aimOffset;
    float viewAngle = 60.0f;
    int rank = 0;
    float blendSeconds = 1.0f;
    CameraEase blendEase = CameraEase::InOut;

    // Pose ---------------------------------------------------------------------------------------
    // Moves the object to the follow offset and turns it toward the aim point, from where the
    // targets are now. The rig calls it every late step; code may call it to be up to date sooner.
    void Place();
    // The view's object's world position and rotation, with its view angle.
    CameraPose Pose() const;
    // True while the view is enabled and known to a rig.
    bool IsRegistered() const { return rig != nullptr; }

    // Lifecycle ----------------------------------------------------------------------------------
    void OnEnabled() override;    // joins the engine's rig
    void OnDisabled() override;   // leaves it

    static void Describe(TypeBuilder<CameraView>& type)
    {
        type.Field("followTarget", &CameraView::followTarget)
            .Field("followOffset", &CameraView::followOffset)
            .Field("aimTarget", &CameraView::aimTarget)
            .Field("aimOffset", &CameraView::aimOffset)
            .Field("viewAngle", &CameraView::viewAngle)
            .Field("rank", &CameraView::rank)
            .Field("blendSeconds", &CameraView::blendSeconds)
            .Field("blendEase", &CameraView::blendEase);
    }

private:
    friend class CameraRig;
    friend class CameraStateSet;

    CameraRig* rig = nullptr;    // set while registered
    uint64_t enabledStamp = 0;   // the rig's count when it joined; breaks rank ties
    uint64_t claimedStep = 0;    // the rig's last step in which a state set listed this view
};

} // namespace engine
