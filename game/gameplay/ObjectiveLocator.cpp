/*
 * Points an arrow at the current objective through an event on a shared manager. The setter raises
 * the event with its target's position; the locator stores that position and shows the arrow. Each
 * tick then turns the arrow from the character toward the stored point and hides it once the
 * character is near. The position is taken at the moment of the call, so a target that moves later
 * is not followed until the setter runs again.
 */
#include "game/gameplay/ObjectiveLocator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/tools/EZMath.h"

namespace Velloran {

// ObjectiveLocationSetter ---------------------------------------------------------------------------

void ObjectiveLocationSetter::SetObjectiveLocation()
{
    engine::SceneObject* objective = target.Get();
    if (!objective)
    {
        engine::Log::Warning("ObjectiveLocationSetter on '" + GetObject().Path() + "' has no target");
        return;
    }
    ObjectiveLocatorManager* manager = _objectiveLocatorManager.Get();
    // Nothing here keeps the position, so a locator that subscribes later does not learn of this
    // objective.
    if (manager && manager->LocatedObjective.HasListeners())
        manager->LocatedObjective.Invoke(objective->GetTransform().Position());
}

void ObjectiveLocationSetter::Describe(engine::TypeBuilder<ObjectiveLocationSetter>& type)
{
    type.Field("target", &ObjectiveLocationSetter::target)
        .Inject("_objectiveLocatorManager", &ObjectiveLocationSetter::_objectiveLocatorManager)
        .Operation("SetObjectiveLocation", &ObjectiveLocationSetter::SetObjectiveLocation);
}

// ObjectiveLocator ------------------------------------------------------------------------------------

void ObjectiveLocator::OnStart()
{
    // Bound to our lifetime, so it goes with us; nothing removes it earlier.
    if (ObjectiveLocatorManager* manager = _objectiveLocatorManager.Get())
        manager->LocatedObjective.Add<&ObjectiveLocator::OnLocatedObjective>(this);
    // No objective is known yet, so the arrow stays hidden until the event arrives.
    if (engine::SceneObject* arrow = arrowRoot.Get())
        arrow->SetSelfActive(false);
}

void ObjectiveLocator::OnLocatedObjective(engine::Vector3 position)
{
    _targetPos = position;
    if (engine::SceneObject* arrow = arrowRoot.Get())
        arrow->SetSelfActive(true);
}

void ObjectiveLocator::OnTick()
{
    // Both handles are read anew each frame; if either is empty, the arrow keeps its last rotation
    // and visibility.
    engine::SceneObject* arrow = arrowRoot.Get();
    engine::SceneObject* player = character.Get();
    if (!arrow || !player)
        return;

    // Turned whether it is shown or not, so it points the right way the moment it shows.
    engine::Vector3 origin = player->GetTransform().Position();
    float yaw = EZMath::XZAngleDeg(_targetPos, origin);
    // The yaw scales the axis into Euler angles: an axis of (0, 1, 0) and a yaw of 90 give (0, 90,
    // 0).
    arrow->GetTransform().SetRotation(engine::Quaternion::Euler(_axis * yaw));

    // Height counts too. Only a new objective shows the arrow again.
    if ((_targetPos - origin).SquaredLength() < hideOnDistance)
        arrow->SetSelfActive(false);
}

void ObjectiveLocator::Describe(engine::TypeBuilder<ObjectiveLocator>& type)
{
    // hideOnDistance is compared with a squared length: 25 hides the arrow closer than 5 units.
    type.Field("character", &ObjectiveLocator::character)
        .Field("arrowRoot", &ObjectiveLocator::arrowRoot)
        .Field("hideOnDistance", &ObjectiveLocator::hideOnDistance)
        .Inject("_objectiveLocatorManager", &ObjectiveLocator::_objectiveLocatorManager);
}

} // namespace Velloran
