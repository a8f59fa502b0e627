#pragma once
// Places its object at a random spot and yaw around where it stood at creation, each time it
// is enabled.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"

namespace Velloran {

// Filled from a scene file:
//   "moveRange" : [x, y, z] scatter range per axis, world units ([0, 0, 0])
class MoveOnEnable final : public engine::Component
{
public:
    engine::Vector3 moveRange;
    engine::Vector3 originalPosition;   // world position at creation

    void OnCreate() override;
    // The first time included: always around the creation position, never the last spot.
    void OnEnabled() override;

    static void Describe(engine::TypeBuilder<MoveOnEnable>& type);
};

} // namespace Velloran
