/*
 * Places a view's object from its targets and reports the resulting pose. The rig runs Place on
 * all its views before it reads a Pose, and views join and leave it through the enable hooks.
 */
#include "engine/render/CameraView.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraRig.h"

namespace engine {

void CameraView::Place()
{
    Transform& own = GetTransform();
    if (SceneObject* followed = followTarget.Get())
        own.SetPosition(followed->GetTransform().Position() + followOffset);
    if (SceneObject* aimed = aimTarget.Get())
    {
        // Reads the position after the follow move above, so the aim starts from where the view
        // stands this step.
        Vector3 toward = aimed->GetTransform().Position() + aimOffset - own.Position();
        // Standing on the aim point gives no direction: keep the last one.
        if (toward.SquaredLength() > 1e-10f)
            own.SetRotation(Quaternion::Facing(toward));
    }
}

CameraPose CameraView::Pose() const
{
    const Transform& own = GetTransform();
    return {own.Position(), own.Rotation(), viewAngle};
}

void CameraView::OnEnabled()
{
    CameraRig* found = GetEngine().GetService<CameraRig>();
    if (!found)
    {
        static bool warned = false;
        if (!warned)
            Log::Warning("CameraView on '" + GetObject().Path() + "': the engine has no camera rig; views do nothing");
        warned = true;
        return;
    }
    found->AddView(*this);
}

void CameraView::OnDisabled()
{
    // Null when enabling found no rig to join.
    if (rig)
        rig->RemoveView(*this);
}

} // namespace engine
