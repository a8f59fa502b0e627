#include "game/tools/TriggerEnterCustomEvents.h"

#include "engine/physics/Collider.h"

namespace Qelvo {

void TriggerEnterCustomEvents::OnTriggerEnter(engine::Collider& other)
{
    if (other.CompareTag(compareTag))
        EnteredTrigger.Invoke();
}

void TriggerEnterCustomEvents::OnTriggerExit(engine::Collider& other)
{
    if (other.CompareTag(compareTag))
        ExitedTrigger.Invoke();
}

} // namespace Qelvo
