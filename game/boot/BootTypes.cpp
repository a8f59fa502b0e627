#include "game/boot/BootTypes.h"

#include "game/boot/BuildNumberContainer.h"
#include "game/boot/GameDataManager.h"
#include "game/boot/GameInitiator.h"
#include "game/boot/LevelCounter.h"
#include "game/boot/OnlyOneInstanceOfThisObject.h"
#include "game/boot/SceneChanger.h"

namespace Ombrix::Lite {

void RegisterBootTypes(engine::TypeRegistry& registry)
{
    registry.Asset<Utils::BuildNumberContainer>("Ombrix.Lite.Utils.BuildNumberContainer");
    registry.Component<AntiPattern::OnlyOneInstanceOfThisObject>("Ombrix.Lite.AntiPattern.OnlyOneInstanceOfThisObject");
    registry.Component<GameDataManager>("GameDataManager");
    registry.Component<LevelCounter>("LevelCounter");
    registry.Component<SceneChanger>("SceneChanger");
    registry.Component<GameInitiator>("GameInitiator");
}

} // namespace Ombrix::Lite
