#pragma once
// The objective arrow: setters announce an objective through the scene's one manager, and every
// arrow listening there turns toward it each frame and hides once the player is close to it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class SceneObject;
}

namespace Velloran {

// The scene's one relay of objectives.
class ObjectiveLocatorManager final : public engine::Component
{
public:
    // Raised with the objective's world position when a new objective is set.
    engine::Event<engine::Vector3> LocatedObjective;

    static void Describe(engine::TypeBuilder<ObjectiveLocatorManager>&) {}
};

// Knows one objective; a target for designer events.
//
// Filled from a scene file:
//   "target" : the objective object (null)
class ObjectiveLocationSetter final : public engine::Component
{
public:
    engine::Handle<engine::SceneObject> target;

    // Announces target's current world position through the manager, when anyone listens.
    void SetObjectiveLocation();

    static void Describe(engine::TypeBuilder<ObjectiveLocationSetter>& type);

private:
    engine::Handle<ObjectiveLocatorManager> _objectiveLocatorManager;   // injected
};

// Hidden until the first objective; shown by each new one, and hidden for good once the
// character comes within the hide distance of it. Nothing is saved.
//
// Filled from a scene file:
//   "character"      : the player, whose position is the arrow's origin (null)
//   "arrowRoot"      : the arrow; its world rotation is set here every frame (null)
//   "hideOnDistance" : squared world units; closer than this hides the arrow (0: never)
class ObjectiveLocator final : public engine::Component
{
public:
    engine::Handle<engine::SceneObject> character;
    engine::Handle<engine::SceneObject> arrowRoot;
    float hideOnDistance = 0.0f;

    void OnStart() override;
    void OnTick() override;

    // Handler of the manager's LocatedObjective.
    void OnLocatedObjective(engine::Vector3 position);

    engine::Vector3 TargetPosition() const { return _targetPos; }

    static void Describe(engine::TypeBuilder<ObjectiveLocator>& type);

private:
    engine::Vector3 _targetPos;                                          // the objective's world position
    engine::Vector3 _axis = engine::Vector3::Up();                       // the axis of the arrow's turn
    engine::Handle<ObjectiveLocatorManager> _objectiveLocatorManager;   // injected
};

} // namespace Velloran
