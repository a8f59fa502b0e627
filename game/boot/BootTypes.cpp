#include "game/boot/BootTypes.h"

#include "game/boot/BuildNumberContainer.h"
#include "game/boot/OnlyOneInstanceOfThisObject.h"

namespace Ombrix::Lite {

void RegisterBootTypes(engine::TypeRegistry& registry)
{
    registry.Asset<Utils::BuildNumberContainer>("Ombrix.Lite.Utils.BuildNumberContainer");
    registry.Component<AntiPattern::OnlyOneInstanceOfThisObject>("Ombrix.Lite.AntiPattern.OnlyOneInstanceOfThisObject");
}

} // namespace Ombrix::Lite
