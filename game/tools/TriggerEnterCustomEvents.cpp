/*
 * Checks the tag separately on entry and exit, so a tag changed in between can leave an entry
 * without its exit.
 */
#include "game/tools/TriggerEnterCustomEvents.h"

#include "engine/physics/Collider.h"

void TriggerEnterCustomEvents::OnTriggerEntered(engine::Collider& other)
{
    if (other.HasTag(compareTag))
        EnteredTrigger.Invoke();
}

void TriggerEnterCustomEvents::OnTriggerExited(engine::Collider& other)
{
    if (other.HasTag(compareTag))
        ExitedTrigger.Invoke();
}
