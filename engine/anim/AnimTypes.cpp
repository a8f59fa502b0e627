/*
 * Makes the animator component and its state record available to designer data by name.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"

namespace engine {

void RegisterAnimTypes(TypeRegistry& registry)
{
    registry.Record<AnimatorStateDef>("engine.AnimatorState");
    registry.Component<Animator>("engine.Animator");
}

} // namespace engine
